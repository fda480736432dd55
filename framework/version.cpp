#include "framework/version.hpp"

// XIANLU_VERSION is given to this file alone, so a new version rebuilds one file.
const char* 游戏版本() {
    return XIANLU_VERSION;
}

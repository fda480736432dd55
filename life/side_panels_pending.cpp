// Link stand-ins for the mount methods of 主页 until panels/mounts.cpp lands with the ad glue it
// needs: each fails as a contained error naming the panel. The commit that lands panels/mounts.cpp
// deletes this file.
#include "life/main_page.hpp"

namespace {
[[noreturn]] void 未就绪(const char* 面板名) { throw 面板错误(std::string("主页：") + 面板名 + "尚未就绪"); }
}  // namespace

void 主页::打开坐骑面板() { 未就绪("坐骑面板"); }
void 主页::更新坐骑列表() { 未就绪("坐骑面板"); }
void 主页::解锁坐骑() { 未就绪("坐骑面板"); }

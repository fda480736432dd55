// Every public header compiles on its own and together.
#include "engine/engine.hpp"
#include "engine/frontends.hpp"

#include <gtest/gtest.h>

TEST(EngineHeaders, Compile) { SUCCEED(); }

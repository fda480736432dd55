#include <gtest/gtest.h>

#include <sstream>

#include "data/table_loading.hpp"
#include "data/validator.hpp"

// The tables that ship with the game meet every requirement of the rules.
TEST(ShippedTables, LoadAndPassTheValidator) {
    std::ostringstream 输出;
    EXPECT_EQ(运行数据检查(XIANLU_SOURCE_ASSETS, 输出), 0) << 输出.str();
}

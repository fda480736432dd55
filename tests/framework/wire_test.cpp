#include "framework/wire.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

int 加倍(const std::string& 文, std::unique_ptr<int> 数) {
    return static_cast<int>(文.size()) + 2 * *数;
}

}  // namespace

// A wire not plugged in is a fault of the app's wiring: the call says which wire, and calls nothing.
// Once plugged, it passes its arguments through (also the ones that only move) and returns the result.
TEST(接线Test, UnpluggedNamesItselfPluggedPassesThrough) {
    接线<int(const std::string&, std::unique_ptr<int>)> 线{"测试之线"};
    EXPECT_FALSE(线.接上了());
    try {
        线("ab", std::make_unique<int>(1));
        FAIL() << "an unplugged wire called through";
    } catch (const 未接线错误& e) {
        EXPECT_NE(std::string(e.what()).find("测试之线"), std::string::npos) << e.what();
    }
    线.接上(&加倍);
    EXPECT_TRUE(线.接上了());
    EXPECT_EQ(线("ab", std::make_unique<int>(20)), 42);
}

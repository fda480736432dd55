// The phone's buzz at a battle's end, as the 震动 setting allows (on unless set off).
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.hpp"
#include "tests/life/life_fixture.hpp"

namespace {

struct 震动测试 : 主页测试 {
    // The village bully fought to the end (and beaten); what buzzed.
    std::vector<std::vector<int>> 打一仗() {
        主->_年龄 = 8;
        主->_攻击 += 20;
        打开();
        掷(9);
        d.tap("奋起反抗");
        d.settle();
        EXPECT_TRUE(d.platform().vibrations().empty());  // nothing before the end
        for (int 回合 = 0; 回合 < 100 && 资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗");
             ++回合) {
            d.tap_if("3");
            d.seconds(1);
        }
        EXPECT_FALSE(资源->面板字典.contains("战斗") && 资源->面板字典.at("战斗"));
        return d.platform().vibrations();
    }
};

TEST_F(震动测试, 打赢一仗震两下) {
    EXPECT_EQ(打一仗(), (std::vector<std::vector<int>>{{60, 80, 60}}));
}

TEST_F(震动测试, 设置关了就不震) {
    d.platform().preferences().set_string("震动", "0");
    EXPECT_TRUE(打一仗().empty());
}

}  // namespace

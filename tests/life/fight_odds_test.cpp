// The odds before a fight on the main page: under the fight's button (its label and its key as
// they were), on the battle's header the same figure, in text mode on the button's line; estimating
// draws nothing from the game's stream.
#include <regex>
#include <sstream>

#include "battle/battle.hpp"
#include "engine/button.hpp"
#include "engine/frontends.hpp"
#include "engine/text.hpp"
#include "framework/odds_look.hpp"
#include "framework/text_mode_words.hpp"
#include "tests/life/life_fixture.hpp"

namespace {
struct 胜算显示 : 主页测试 {
    engine::Node* 选项(const std::string& 标签) {
        for (auto* 子 : 页->node().find_descendant("操作按钮列表")->children())
            if (!子->destroy_pending() && 子->get<engine::Button>()->label() == 标签) return 子;
        return nullptr;
    }
    // The bully's year at 9, its roll made now; the draws the game's stream gave until then.
    int 掷恶霸之年() {
        主->_年龄 = 9;
        页->start_routine(页->更新日志(9));
        const int 抽 = 随机.浮点次数 + 随机.整数次数;
        d.settle();
        return 抽;
    }
};

TEST_F(胜算显示, 反抗之钮下写着对阵与胜算_标签键与随机数都不变_战斗开头同一个数) {
    打开();
    const int 抽 = 掷恶霸之年();
    EXPECT_EQ(随机.浮点次数 + 随机.整数次数, 抽) << "the estimate drew from the game's stream";
    ASSERT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    engine::Node* 忍 = 选项("忍气吞声");
    engine::Node* 战 = 选项("奋起反抗");
    EXPECT_FALSE(忍->at("对阵").active_self());
    EXPECT_FALSE(忍->at("胜算").active_self());
    ASSERT_TRUE(战->at("胜算").active_self());
    EXPECT_EQ(战->get<engine::Button>()->key(), "d");
    const std::string 对阵 = 战->at("对阵").get<engine::Text>()->plain_text();
    ASSERT_TRUE(对阵.ends_with("　我" + 主->境界->名称)) << 对阵;
    const auto& 胜算 = *战->at("胜算").get<engine::Text>();
    std::smatch m;
    const std::string 字 = 胜算.plain_text();
    ASSERT_TRUE(std::regex_match(字, m, std::regex("胜算约(\\d+)%"))) << 字;
    const int32_t 百分比 = std::stoi(m[1]);
    EXPECT_EQ(百分比 % 5, 0);
    EXPECT_EQ(胜算.color(), 胜算颜色(百分比));

    // Text mode reads the figure after the label, the label itself as before.
    {
        std::istringstream 无输入;
        std::ostringstream 出;
        engine::run_text_mode(d.scene(), 无输入, 出, 文字模式用语());
        EXPECT_NE(出.str().find("[d] 奋起反抗（" + 对阵 + "）（" + 字 + "）\n"), std::string::npos)
            << 出.str();
    }

    // The battle's header, estimated anew on the same copies and seed, says the same.
    层铺满画布();
    d.tap("奋起反抗");
    d.frames(20);  // 400 runs, 25 a frame
    ASSERT_TRUE(资源->面板字典.contains("战斗"));
    EXPECT_EQ(d.text("战斗/胜算"), 对阵 + "　" + 字);
    auto& z = dynamic_cast<战斗&>(*资源->面板字典.at("战斗"));
    EXPECT_EQ(对阵, "敌" + z.队伍[0][1]->境界->名称 + "　我" + 主->境界->名称);
}
}  // namespace

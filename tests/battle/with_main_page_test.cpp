// A battle entered from the main page: the village bully at 9, fought to the end with the buttons.
#include <fmt/format.h>

#include "battle/battle.hpp"
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "tests/life/life_fixture.hpp"

namespace {
bool 在战斗(资源脚本& 资源) {
    auto it = 资源.面板字典.find("战斗");
    return it != 资源.面板字典.end() && it->second;
}
}  // namespace

// true: a strong protagonist who wins; false: one at health 1 who falls in the second turn.
class 恶霸之战 : public 主页测试, public ::testing::WithParamInterface<bool> {};

TEST_P(恶霸之战, 奋起反抗打到分出胜负_倒下的亲人有复活按钮) {
    const bool 应赢 = GetParam();
    打开();
    auto 叔 = std::make_shared<角色>(资源脚本::单例(), 0, 1, 0);
    叔->名称 = "李叔";
    叔->_血量 = 1;  // falls to the first blow: the bully's nearest target stands in cell 1
    主->亲人列表 = {叔};
    if (应赢) {
        主->_攻击 += 20;  // a short fight
    } else {
        主->_血量 = 1;
        主->_攻击 = 0;
    }
    掷(9);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    层铺满画布();
    d.tap("奋起反抗");
    d.settle();
    ASSERT_TRUE(在战斗(*资源));
    auto& z = dynamic_cast<战斗&>(*资源->面板字典.at("战斗"));
    d.frames(3);
    EXPECT_EQ(z.队伍[0][1]->名称, "乡村恶霸");
    EXPECT_EQ(z.队伍[1][1], 叔);
    EXPECT_EQ(d.text("队伍0/1/单位/蓝/名称"), "乡村恶霸");

    bool 见过标记 = false;  // the uncle's cell keeps a greyed mark once he falls
    for (int 回合 = 0; 回合 < 100 && 在战斗(*资源); ++回合) {
        d.tap("3");
        for (int f = 0; f < 120 && 在战斗(*资源) && z.战斗开始; ++f) d.frames(1);
        d.frames(1);
        if (在战斗(*资源) && 叔->血量() == 0 && !见过标记) {
            EXPECT_EQ(d.text("队伍1/1/阵亡标记/名称"), "李叔");
            EXPECT_EQ(z.对象[叔].get(), nullptr);  // the unit itself is gone as before
            见过标记 = true;
        }
    }
    ASSERT_FALSE(在战斗(*资源));
    // The result is shown over the page for a moment, with the fallen; the year has its answer
    // already (the year's buttons are there) and a tap takes the banner away.
    d.frames(2);
    ASSERT_NE(d.find_visible("战果"), nullptr);
    EXPECT_EQ(d.text("战果/战果标题"), 应赢 ? "胜利" : "败北");
    EXPECT_NE(d.text("战果/战果内容").find("李叔"), std::string::npos) << d.text("战果/战果内容");
    EXPECT_FALSE(按钮().empty());
    d.tap("战果");
    d.frames(1);
    EXPECT_EQ(d.find_visible("战果"), nullptr);
    d.settle();
    const bool 赢 = 主->血量() > 0;
    EXPECT_EQ(赢, 应赢);
    EXPECT_EQ(末行(), std::string("9岁：村里恶霸欺负你,你决定奋起反抗") + (赢 ? ",你赢了" : ",你输了"));
    const std::vector<std::string> 应有 =
        赢 ? std::vector<std::string>{"下一年"} : std::vector<std::string>{"结束吧", "广告复活"};
    EXPECT_EQ(按钮(), 应有);
    const auto 身边 = 相关();
    EXPECT_NE(std::find(身边.begin(), 身边.end(), "李叔(父亲)阵亡,节哀!"), 身边.end());
    auto* 列 = 页->node().find_descendant("相关列表");
    bool 有复活 = false;
    for (auto* 行 : 列->children())
        if (auto* 钮 = 行->find("复活按钮"); 钮 && 钮->active_self()) 有复活 = true;
    EXPECT_TRUE(有复活);
}

INSTANTIATE_TEST_SUITE_P(村里恶霸, 恶霸之战, ::testing::Values(true, false),
                         [](const auto& 参数) { return 参数.param ? "win" : "loss"; });

// A second press of "奋起反抗" before the battle has arrived opens no second battle (two panels of
// one name clash in the registry) and does not answer twice.
TEST_F(主页测试, 奋起反抗连按两次只开一场战斗) {
    打开();
    掷(9);
    ASSERT_EQ(按钮(), (std::vector<std::string>{"忍气吞声", "奋起反抗"}));
    auto* 钮 = d.find_button("奋起反抗", true);
    ASSERT_TRUE(钮);
    钮->press();
    钮->press();
    d.settle();
    EXPECT_TRUE(在战斗(*资源));
    EXPECT_EQ(std::count_if(资源->面板字典.begin(), 资源->面板字典.end(),
                            [](const auto& 项) { return 项.first == "战斗"; }),
              1);
    EXPECT_EQ(末行(), "9岁：村里恶霸欺负你,你决定奋起反抗");
    const auto 身边 = 相关();
    EXPECT_EQ(std::count(身边.begin(), 身边.end(), "你决定奋起反抗"), 1);
}

// A flee from a fight the player chose: the choice is gone, the year goes on with "下一年", and the
// bars show what the fight left.
TEST_F(主页测试, 逃出恶霸之战后有下一年) {
    打开();
    掷(9);
    槽->坐骑 = {"仙鹤", 1.0f};
    d.tap("奋起反抗");
    d.settle();
    ASSERT_TRUE(在战斗(*资源));
    主->_血量 = 7;  // what the fight took
    资源->面板字典.at("战斗")->点击("0");
    d.settle();
    ASSERT_FALSE(在战斗(*资源));
    EXPECT_EQ(按钮(), std::vector<std::string>{"下一年"});
    EXPECT_EQ(末行(), "9岁：村里恶霸欺负你,你决定奋起反抗");
    EXPECT_EQ(d.text("人物/属性/血量文本"), fmt::format("7/{0}", 主->血量上限()));
    d.scene().push({engine::InputEvent::Kind::key, {}, 0, engine::Key::enter});
    d.settle();
    EXPECT_EQ(主->_年龄, 10);
    EXPECT_EQ(日志()[日志().size() - 2], "9岁：村里恶霸欺负你,你决定奋起反抗");
}

// The village bully's fight played in text mode from the real main page: the sides as tables (cell,
// row, name, realm), the turns as lines, keys that stay put as units fall, "swap", and the main page
// right after the end, under the last turn's lines.
#include <sstream>

#include "battle/battle.hpp"
#include "engine/frontends.hpp"
#include "engine/text_lines.hpp"
#include "framework/text_mode_words.hpp"
#include "tests/life/life_fixture.hpp"

namespace {
// What text mode printed before its first prompt and after each answer: the lines told, then the
// screen.
std::vector<std::string> 各屏(const std::string& 全) {
    std::vector<std::string> 屏;
    const std::string 提示 = "\n> ";
    size_t 起 = 0;
    for (size_t 处; (处 = 全.find(提示, 起)) != std::string::npos; 起 = 处 + 提示.size())
        屏.push_back(全.substr(起, 处 + 1 - 起));
    屏.push_back(全.substr(起));
    return 屏;
}
bool 含(const std::string& s, const std::string& 子) {
    return s.find(子) != std::string::npos;
}
}  // namespace

// Both fights end in a turn that floats no number (every blow that lands fells its target), so
// the frame of the last landing leaves nothing waiting: the battle must end there, not offer its
// buttons again. true: the bully fells the two relatives in turn, the protagonist the bully with a
// second blow; false: the bully fells the one relative, then the protagonist, whose second blow fells
// the bully in the same frame (a defeat).
class 文字模式恶霸之战 : public 主页测试, public ::testing::WithParamInterface<bool> {};

TEST_P(文字模式恶霸之战, 双方成表_回合成行_键不随阵亡变_swap_结束即回主页) {
    const bool 应赢 = GetParam();
    打开();
    资源->发言["敌人"] = {"小辈，纳命来！"};
    auto 叔 = std::make_shared<角色>(资源脚本::单例(), 0, 1, 0);
    叔->名称 = "李叔";
    叔->_血量 = 1;
    auto 婶 = std::make_shared<角色>(资源脚本::单例(), 1, 1, 1);
    婶->名称 = "李婶";
    婶->_血量 = 1;
    主->亲人列表 = 应赢 ? std::vector{叔, 婶} : std::vector{叔};
    if (!应赢) 主->_血量 = 1;
    掷(9);
    层铺满画布();
    engine::TextReader 开场;  // text mode listens from the start; here it begins after the setup below
    d.tap("奋起反抗");
    d.frames(3);
    EXPECT_EQ(开场.take(), std::vector<std::string>{"乡村恶霸：小辈，纳命来！"});
    auto& z = dynamic_cast<战斗&>(*资源->面板字典.at("战斗"));
    const auto 霸 = z.队伍[0][1];
    ASSERT_EQ(霸->名称, "乡村恶霸");
    主->_攻击 += 霸->防御() + (霸->血量() + 1) / 2 - 主->攻击();  // two blows fell the bully

    // The protagonist steps back to cell 5 (out of the bully's reach while a relative stands).
    std::string 输入 = "swap 3 6\nswap 0 5\nswap 0\n";
    for (int i = 0; i < 6; ++i) 输入 += "4\n";
    std::istringstream in(输入);
    std::ostringstream out;
    EXPECT_EQ(engine::run_text_mode(d.scene(), in, out, 文字模式用语()), 0);
    const auto 屏 = 各屏(out.str());

    // The first battle screen: every unit in its side's table.
    ASSERT_GT(屏.size(), 4u);
    const std::string& 首 = 屏[0];
    EXPECT_TRUE(含(首, "敌方单位\n格  排    名称              境界        血量")) << 首;
    EXPECT_TRUE(含(首, "\n1   前排  乡村恶霸 ")) << 首;
    EXPECT_TRUE(含(首, "我方单位\n格  排    名称")) << 首;
    EXPECT_TRUE(含(首, "\n0   前排  李青 ")) << 首;
    EXPECT_TRUE(含(首, "\n1   前排  李叔 ")) << 首;
    EXPECT_TRUE(含(首, "[4] 攻击\n")) << 首;
    // Each unit's realm beside its name.
    EXPECT_TRUE(含(首, "乡村恶霸          " + 霸->境界->名称 + " ")) << 首;
    EXPECT_TRUE(含(首, "李青              " + 主->境界->名称 + " ")) << 首;
    // swap: an empty pair says so; the protagonist moves into the empty cell 5 as a drop would.
    EXPECT_TRUE(含(屏[1], "格子3和格子6都没有我方单位")) << 屏[1];
    EXPECT_TRUE(含(屏[2], "\n1   前排  李叔 ")) << 屏[2];
    EXPECT_TRUE(含(屏[2], "\n5   中排  李青 ")) << 屏[2];
    EXPECT_TRUE(含(屏[3], "用法：swap 格 格")) << 屏[3];
    EXPECT_EQ(主->位置, 5);

    // Every battle screen offers the attack under the same key, before the uncle falls and after.
    size_t 战斗屏 = 0, 末战斗屏 = 0;
    bool 叔已倒 = false;
    for (size_t i = 0; i < 屏.size(); ++i) {
        if (!含(屏[i], "我方单位\n")) continue;
        ++战斗屏;
        末战斗屏 = i;
        EXPECT_TRUE(含(屏[i], "[4] 攻击\n") || 含(屏[i], "[-] 攻击\n")) << 屏[i];
        if (含(屏[i], "李叔") && 含(屏[i], "  阵亡")) 叔已倒 = true;
    }
    EXPECT_GE(战斗屏, 5u);
    EXPECT_TRUE(叔已倒);

    // The turns as lines, the end as one line, then straight on to the main page: no battle screen
    // is offered once the battle is over.
    ASSERT_LT(末战斗屏 + 1, 屏.size());
    const std::string& 之后 = 屏[末战斗屏 + 1];
    EXPECT_TRUE(含(out.str(), "第1回合\n"));
    EXPECT_TRUE(含(out.str(), " → 李叔 −")) << out.str();
    EXPECT_TRUE(含(之后, "第2回合\n")) << 之后;
    EXPECT_TRUE(含(之后, "李青 拳 → 乡村恶霸 −")) << 之后;
    if (应赢) {
        EXPECT_TRUE(含(之后, "乡村恶霸 → 李婶 −")) << 之后;
        EXPECT_TRUE(含(之后, "\n胜利　获得灵石")) << 之后;
        EXPECT_TRUE(含(之后, "阵亡：李叔、李婶\n")) << 之后;
        EXPECT_TRUE(含(之后, "] 下一年")) << 之后;
    } else {
        EXPECT_TRUE(含(之后, "乡村恶霸 → 李青 −")) << 之后;
        EXPECT_TRUE(含(之后, "\n败北　阵亡：李青、李叔\n")) << 之后;
        EXPECT_TRUE(含(之后, "] 结束吧")) << 之后;
    }
    for (size_t i = 末战斗屏 + 1; i < 屏.size(); ++i) EXPECT_FALSE(含(屏[i], "我方单位\n")) << 屏[i];
    EXPECT_EQ(主->血量() > 0, 应赢);
}

INSTANTIATE_TEST_SUITE_P(村里恶霸, 文字模式恶霸之战, ::testing::Values(true, false),
                         [](const auto& 参数) { return 参数.param ? "win" : "loss"; });

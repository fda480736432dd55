// Entry cards hold their text: a long line wraps between its fields, never inside one, and the
// card grows to fit what wrapped.
#include <gtest/gtest.h>

#include <set>

#include "framework/settings.hpp"
#include "panel_fixture.hpp"

namespace {

struct 卡片 : ::testing::Test, 侧板夹具 {
    // Each shown entry of the list: its text's lines fit inside the entry, and every line is made
    // of whole fields of the text (U+3000 separates them).
    void 检查(const std::string& 名) {
        d.frames(1);
        for (engine::Node* 条 : 条目(名)) {
            engine::Node& 介 = 条->at("介绍");
            auto* t = 介.get<engine::Text>();
            const auto& 行 = t->lines(介.rect_size().x);
            const engine::Rect 框 = 条->world_rect(), 字 = 介.world_rect();
            SCOPED_TRACE(t->plain_text());
            EXPECT_GE(字.h + 0.5f, static_cast<float>(行.size()) * t->line_height());
            EXPECT_GE(字.y, 框.y);
            EXPECT_LE(字.y + 字.h, 框.y + 框.h + 0.5f);
            std::set<std::string> 字段;
            for (const auto& 段 : 分开(t->plain_text(), "\n"))
                for (const auto& f : 分开(段, "\u3000")) 字段.insert(f);
            for (const auto& l : 行) {
                std::string s;
                for (const auto& run : l.runs) s += run.text;
                for (const auto& f : 分开(s, "\u3000"))
                    EXPECT_TRUE(字段.count(f)) << "「" << f << "」 in 「" << s << "」";
            }
        }
    }
    static std::vector<std::string> 分开(const std::string& s, const std::string& 隔) {
        std::vector<std::string> out;
        size_t i = 0;
        for (size_t at; (at = s.find(隔, i)) != std::string::npos; i = at + 隔.size())
            out.push_back(s.substr(i, at - i));
        out.push_back(s.substr(i));
        return out;
    }
};

}  // namespace

TEST_F(卡片, 宠物卡首行折行_卡片长高_字段不拆开) {
    auto 宠 = std::make_shared<角色>();
    宠->名称 = "九尾天狐王";
    宠->关系1 = 4;
    宠->关系2 = 6;
    宠->性别 = 0;  // 雌雄共体: the first line no longer fits
    宠->_天赋 = 100;
    宠->_血量上限 = 宠->_血量 = 123456;
    宠->_年龄上限 = 999;
    宠->境界 = 造境界(1, 2);
    宠->境界->名称 = "元婴后期大圆满";
    主->宠物列表 = {宠};
    页->打开财富面板();
    d.tap("财富_3");
    检查("物品列表");
    EXPECT_GT(条目("物品列表").at(0)->rect_size().y, 250.0f);  // taller than the card's own height
}

TEST_F(卡片, 功法一行放不下_在字段之间折行) {
    auto 功 = 物品(4, 7, "太上忘情九转玄功", 50);
    功->功法品质 = "天阶上品";
    功->消耗 = 1200;
    功->伤害 = 110;
    主->功法背包 = {功, 物品(4, 7, "烈火掌", 50)};
    页->打开财富面板();
    d.tap("财富_4");
    检查("物品列表");
    // The short one keeps the entry's own height for its buttons.
    EXPECT_NEAR(条目("物品列表").at(1)->rect_size().y, 200.0f, 0.5f);
}

TEST_F(卡片, 人物卡天赋不和它的值分开) {
    主->名称 = "慕容长生不老";
    主->性别 = 0;
    主->_天赋 = 9999;
    主->境界->名称 = "大乘期巅峰";
    页->打开角色面板();
    检查("角色列表");
}

// The entries follow the player's text size: larger text, taller cards, still holding every line.
TEST_F(卡片, 字号变大时卡片的字跟着变大_卡片长高装得下) {
    主->名称 = "慕容长生不老";
    主->功法背包 = {物品(4, 7, "太上忘情九转玄功", 50)};
    float 上一个高 = 0, 标准高 = 0;
    for (const char* 字号 : {"标准", "大", "特大"}) {
        SCOPED_TRACE(字号);
        d.scene().text_scale(字号倍数(字号));
        页->打开财富面板();
        d.tap("财富_4");
        检查("物品列表");
        auto* 功法字 = 条目("物品列表").at(0)->at("介绍").get<engine::Text>();
        EXPECT_FLOAT_EQ(功法字->font_size(), 34 * 字号倍数(字号));
        d.tap("财富_0");
        页->打开角色面板();
        检查("角色列表");
        EXPECT_FLOAT_EQ(条目("角色列表").at(0)->at("介绍").get<engine::Text>()->font_size(),
                        32 * 字号倍数(字号));
        // The person's five lines outgrow the card's own height as the text grows.
        EXPECT_GE(条目("角色列表").at(0)->rect_size().y, 上一个高);
        上一个高 = 条目("角色列表").at(0)->rect_size().y;
        if (标准高 == 0) 标准高 = 上一个高;
        d.tap("角色_0");
    }
    EXPECT_GT(上一个高, 标准高);
    d.scene().text_scale(1);
}

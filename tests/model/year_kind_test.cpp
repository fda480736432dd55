// The kind of a year, from the shape of what the rules rolled: a beast or a person, an ambush or a
// threat answered, a prize or none.
#include "model/year_kind.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/year_roll.hpp"

namespace {

std::shared_ptr<角色> 人(int32_t 关系1) {
    auto j = std::make_shared<角色>();
    j->关系1 = 关系1;
    return j;
}

}  // namespace

TEST(年事种类, 由一年之果的样子而定) {
    const auto 兽 = 人(4), 修士 = 人(2);
    auto 果 = [](int32_t 年龄) {
        年结果 r;
        r.年龄 = 年龄;
        return r;
    };
    struct 例 {
        年结果 r;
        std::string_view 种;
    };
    std::vector<例> 表;
    表.push_back({果(10), "童年"});
    表.push_back({果(11), "无事发生"});
    {
        auto r = 果(60);
        r.抉择 = {{"结束吧", 抉择种类::结束, {}}, {"广告延寿", 抉择种类::广告延寿, {}}};
        表.push_back({r, "寿命已不足"});
    }
    {
        auto r = 果(30);
        r.效果 = {苦练效果{}};
        表.push_back({r, "勤学苦练"});
        r.效果 = {装上效果{装上效果::功法, nullptr}, 得道具效果{}, 学成效果{}};
        表.push_back({r, "学成功法"});  // before the item it also gains
        r.效果 = {闲下效果{}, 结识效果{修士}};
        表.push_back({r, "结交朋友"});
        r.效果 = {得宠物效果{兽}};
        表.push_back({r, "驯服宠物"});
        r.效果 = {得道具效果{}};
        表.push_back({r, "偶得宝物"});
    }
    {
        auto r = 果(30);
        r.求婚者 = 修士;
        表.push_back({r, "求婚"});
    }
    for (auto [种, 名] : {std::pair{抉择种类::学习, "学功法机会"}, std::pair{抉择种类::看货, "商人路过"}}) {
        auto r = 果(30);
        r.抉择 = {{"", 抉择种类::下一年, {}}, {"", 种, {}}};
        表.push_back({r, 名});
    }
    for (auto [敌, 名] : {std::pair{兽, "野兽袭击"}, std::pair{修士, "遇刺"}}) {
        auto r = 果(30);
        r.突袭 = 战斗请求{敌, 0, nullptr};
        表.push_back({r, 名});
    }
    const std::tuple<std::shared_ptr<角色>, int32_t, std::string_view> 应战[] = {
        {兽, 0, "发现野兽"}, {修士, 0, "遭人挑衅"}, {兽, 1, "稀有灵兽护宝"}, {修士, 1, "修士走火入魔"}};
    for (const auto& [敌, 种类, 名] : 应战) {
        auto r = 果(30);
        r.应战 = 战斗请求{敌, 种类, nullptr};
        表.push_back({r, 名});
    }
    for (const auto& e : 表) EXPECT_EQ(年事种类(e.r), e.种) << e.种;
    // Every kind is one of the table's, and the table names each once.
    for (const auto& e : 表)
        EXPECT_NE(std::find(年事种类表.begin(), 年事种类表.end(), e.种), 年事种类表.end());
    EXPECT_EQ(表.size(), 年事种类表.size());
}

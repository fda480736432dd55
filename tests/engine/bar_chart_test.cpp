// A bar chart: one row per entry in the order given, each strip filled to its share of the largest
// value, rows at 0 shown empty, the same rows as a table in text mode.
#include "engine/bar_chart.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {

std::unique_ptr<Node> 行() {
    auto n = std::make_unique<Node>("行");
    n->create_child("label").add<Text>();
    n->create_child("bar").add<Image>();
    n->create_child("value").add<Text>();
    return n;
}

}  // namespace

TEST(BarChart, EachRowIsFilledToItsShareOfTheLargest) {
    struct Case {
        int64_t value, largest;
        float share;
    };
    const Case cases[] = {
        {3, 6, 0.5f}, {6, 6, 1},
        {0, 6, 0},    {0, 0, 0},  // every row at 0: empty strips, not a division by zero
        {-2, 6, 0},               // below 0 reads as an empty strip
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BarChart::share(c.value, c.largest), c.share) << c.value << "/" << c.largest;
}

TEST(BarChart, RowsAreNodesInOrderAndATableInTextMode) {
    Scene scene{SceneOptions{.strict = true}};
    auto& 图 = scene.root().create_child("图").add<BarChart>(行);
    图.header("境界", "世数");
    图.rows({{"凡人", 1}, {"炼气", 4}, {"筑基", 0}});
    const auto 子 = 图.node().children();
    ASSERT_EQ(子.size(), 3u);
    EXPECT_EQ(子[1]->at("label").get<Text>()->plain_text(), "炼气");
    EXPECT_EQ(子[1]->at("value").get<Text>()->plain_text(), "4");
    EXPECT_FLOAT_EQ(子[0]->at("bar").get<Image>()->fill_amount(), 0.25f);
    EXPECT_FLOAT_EQ(子[2]->at("bar").get<Image>()->fill_amount(), 0);
    std::vector<std::string> 表;
    for (const auto& l : 图.text_lines()) 表.push_back(l.text);
    EXPECT_EQ(表, (std::vector<std::string>{"境界　世数", "凡人　1", "炼气　4", "筑基　0"}));

    // New rows replace the old at once: the old are no longer laid out beside them.
    图.rows({{"金丹", 2}});
    int 活 = 0;
    for (auto* n : 图.node().children()) 活 += n->active_self() ? 1 : 0;
    EXPECT_EQ(活, 1);
}

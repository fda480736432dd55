// 一命: the first end is final, whichever way the life ends, and the videos that would undo an end
// are not offered.
#include "tests/life/life_fixture.hpp"

#include "save/save_file.hpp"
#include "screens/life_story.hpp"
#include "screens/summary.hpp"

namespace {

enum class 终法 { 寿终, 战死, 飞升 };

struct 一命测试 : 主页测试, ::testing::WithParamInterface<终法> {};

std::string 名(const ::testing::TestParamInfo<终法>& i) {
    return i.param == 终法::寿终 ? "old_age" : i.param == 终法::战死 ? "defeat" : "ascension";
}

}  // namespace

TEST_P(一命测试, 第一次终了即是终局_不给广告复活与延寿) {
    const 终法 法 = GetParam();
    槽->经历.一命 = true;
    if (法 == 终法::寿终) {
        主->_年龄 = 30;
        主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
        打开();
        EXPECT_EQ(末行(), "30岁：你的寿命已不足");
        EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧"}));  // no 广告延寿
        d.tap("结束吧");
    } else if (法 == 终法::战死) {
        主->_年龄 = 20;
        打开();
        页->反抗结果(0);
        主->_血量 = 0;
        d.settle();
        EXPECT_EQ(按钮(), (std::vector<std::string>{"结束吧"}));  // no 广告复活
        d.tap("结束吧");
    } else {
        主->_年龄 = 500;
        主->_年龄上限 = 1000;
        打开();
        页->节点("飞升面板").set_active(true);
        d.frames(1);
        d.tap("飞升1");
    }
    d.settle();
    ASSERT_TRUE(资源->面板字典.contains("此生"));
    EXPECT_EQ(d.text("此生/标题"), "此生");  // never "此生至今": it does not go on
    const std::string 详情 = d.text("此生/内容/内容列表/详情");
    EXPECT_NE(详情.find("享年："), std::string::npos) << 详情;
    EXPECT_NE(详情.find("一命：只此一生\n"), std::string::npos) << 详情;

    const auto 根 = 读档(存档文件()).存档;
    ASSERT_EQ(根->往生.记录.size(), 1u);
    const auto& r = 根->往生.记录[0];
    EXPECT_TRUE(r.一命);
    EXPECT_EQ(r.结局, 法 == 终法::寿终 ? "寿终" : 法 == 终法::战死 ? "战死" : "飞升");
    if (法 == 终法::飞升) {
        EXPECT_FALSE(根->存档数组[0]);  // as any ascension: the slot is free
    } else {
        // The slot keeps the life, marked as ended, with its record's id: its story stays readable.
        ASSERT_TRUE(根->存档数组[0]);
        EXPECT_TRUE(根->存档数组[0]->经历.已了);
        EXPECT_EQ(根->存档数组[0]->经历.编号, r.编号);
        EXPECT_TRUE(槽->经历.已了);
    }
}

INSTANTIATE_TEST_SUITE_P(每种终了, 一命测试, ::testing::Values(终法::寿终, 终法::战死, 终法::飞升), 名);

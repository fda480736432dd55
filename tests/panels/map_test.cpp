// The map panel: open and locked places, "(选中)", the move and the main page's place label.
#include "panels/map.hpp"

#include <gtest/gtest.h>

#include "framework/events.hpp"
#include "panel_fixture.hpp"

namespace {

// Places 0 青石村 (level 0), 1 万妖山 (level 0) from the fixture, plus 2 落霞镇 at the protagonist's
// level 3 and 3 天阙 one level above.
struct 地图测试 : ::testing::Test, 侧板夹具 {
    地图* 图 = nullptr;
    地图测试() {
        资源.添加地点(2, "落霞镇", "1-2")->解锁等级 = 3;
        资源.添加地点(3, "天阙", "1-2")->解锁等级 = 4;
        资源.事件->添加监听事件("更新地图", static_cast<主页*>(页), &主页::更新地图);
        页->更新地图();
        engine::Node& n = d.show("面板/地图");
        图 = &n.add<地图>();
        资源.资源->层级.at(3)->set_as_last_sibling();  // the question goes over the map, as in the game
        d.frames(1);
    }
    engine::Node& 地点(size_t i) { return 图->节点("地图列表").child(i); }
    std::string 名(size_t i) { return 地点(i).get<engine::Text>()->plain_text(); }
    std::string 解锁(size_t i) { return 地点(i).at("解锁等级").get<engine::Text>()->plain_text(); }
    engine::Button& 钮(size_t i) { return *地点(i).get<engine::Button>(); }
};

}  // namespace

TEST_F(地图测试, 同级开放高一级锁住) {
    ASSERT_EQ(图->节点("地图列表").child_count(), 4u);
    EXPECT_EQ(名(2), "落霞镇");
    EXPECT_EQ(解锁(2), "");
    EXPECT_TRUE(钮(2).interactable());
    EXPECT_EQ(名(3), "天阙");
    EXPECT_EQ(解锁(3), "(境界3)");  // the rule with key 解锁等级 − 1
    EXPECT_FALSE(钮(3).interactable());
    EXPECT_EQ(名(0), "青石村");  // the current place is not marked
}

TEST_F(地图测试, 选中随点击移动地名跟随) {
    EXPECT_EQ(文字("地图名称"), "青石村");
    d.tap("落霞镇");
    EXPECT_EQ(名(2), "落霞镇(选中)");
    EXPECT_EQ(槽->地点, 资源.资源->地点.at(2));
    EXPECT_EQ(文字("地图名称"), "落霞镇");
    d.tap("万妖山");
    d.frames(1);
    EXPECT_TRUE(回答确认("确定"));  // every being there outranks the protagonist
    EXPECT_EQ(名(2), "落霞镇");
    EXPECT_EQ(名(1), "万妖山(选中)");
    EXPECT_EQ(槽->地点->名称, "万妖山");
    EXPECT_EQ(文字("地图名称"), "万妖山");
    EXPECT_FALSE(d.tap_if("天阙"));
    d.tap("0");
    d.frames(1);
    EXPECT_EQ(d.find_visible("地图列表"), nullptr);
    EXPECT_EQ(槽->地点->名称, "万妖山");
    EXPECT_EQ(文字("地图名称"), "万妖山");
}

TEST(地图显示, 连按两次只开一张) {
    侧板夹具 f;
    engine::Node& 层 = f.d.scene().root().create_child("上层");
    层.anchors({0, 0}, {1, 1});
    层.offset_min({0, 0});
    层.offset_max({0, 0});
    f.资源.资源->层级.insert(2, engine::Ref<engine::Node>(层));
    f.d.tap("3");
    f.d.tap("3");  // before the first copy has arrived
    f.d.settle();
    EXPECT_EQ(层.child_count(), 1u);
    EXPECT_TRUE(f.资源.资源->面板字典.contains("地图"));
    EXPECT_FALSE(f.d.tap_if("3"));  // covered by the open map
    f.d.tap("0");
    f.d.settle();
    EXPECT_EQ(层.child_count(), 0u);
    f.d.tap("3");  // closed: opens again
    f.d.settle();
    EXPECT_EQ(层.child_count(), 1u);
}

// The place the protagonist is in carries the "当前" mark, and only it; a move takes the mark along.
TEST_F(地图测试, 当前所在标出_动身后跟着走) {
    auto 标着 = [&] {
        std::vector<size_t> 有;
        for (size_t i = 0; i < 4; ++i)
            if (地点(i).at("当前").active_self()) 有.push_back(i);
        return 有;
    };
    EXPECT_EQ(标着(), (std::vector<size_t>{0}));
    EXPECT_EQ(名(0), "青石村");  // the mark is beside the name, not in it
    d.tap("落霞镇");
    EXPECT_EQ(标着(), (std::vector<size_t>{2}));
    d.tap("万妖山");
    d.frames(1);
    EXPECT_TRUE(回答确认("确定"));
    EXPECT_EQ(标着(), (std::vector<size_t>{1}));
}

// Each place says whom it holds and how a fight with one of them goes, worked out a few runs a frame;
// a deadly place asks before the move, and 取消 stays.
TEST_F(地图测试, 各地写明所遇境界与胜算_凶险之地先问) {
    auto 危险 = [&](size_t i) { return 地点(i).at("危险").get<engine::Text>()->plain_text(); };
    EXPECT_EQ(危险(1), "遇见：境界39–境界45　胜算估算中\n寻宝0%　驯兽0%　功法0%　遇兽0%　兽袭0%");
    d.tap("万妖山");  // asked by realm while its odds are still being worked out
    d.frames(1);
    EXPECT_TRUE(回答确认("取消"));
    EXPECT_EQ(槽->地点->名称, "青石村");
    EXPECT_EQ(名(1), "万妖山");
    d.frames(2 * 8 + 2);  // 400 runs of 50 a frame for each place where someone is met
    EXPECT_EQ(危险(2), "遇见：无人\n寻宝0%　驯兽0%　功法0%　遇兽0%　兽袭0%");
    EXPECT_NE(危险(0).find("遇见：境界0–境界5　胜算约"), std::string::npos) << 危险(0);
    EXPECT_NE(危险(1).find("胜算约0%"), std::string::npos) << 危险(1);
    d.tap("万妖山");
    d.frames(1);
    EXPECT_TRUE(回答确认("取消"));
    EXPECT_EQ(槽->地点->名称, "青石村");
    d.tap("落霞镇");
    d.frames(1);
    EXPECT_FALSE(回答确认("确定"));  // the protagonist's own realm band: no question
    EXPECT_EQ(槽->地点->名称, "落霞镇");
}

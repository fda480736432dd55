// The panel base, 显示面板/加载/异步加载/清理 and the component singleton.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/registry.hpp"
#include "engine/engine.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/panel.hpp"

namespace fs = std::filesystem;

namespace {

// Keeps the names that clicks deliver, in order, so a test can see which buttons were routed to
// the panel.
class 记录面板 : public 面板 {
  public:
    std::vector<std::string> 点击记录;
    void 点击(const std::string& 名称) override { 点击记录.push_back(名称); }
};

// A scratch assets folder with the templates a test writes into it.
struct 临时资源 {
    // The process id and the object's address keep the folders of test processes running side by
    // side, and of objects alive together, apart.
    fs::path 根 = fs::temp_directory_path() / ("xianlu_panel_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(reinterpret_cast<uintptr_t>(this)));
    临时资源() { fs::create_directories(根); }
    ~临时资源() { fs::remove_all(根); }
    void 写(const std::string& 路径, const std::string& xml) const {
        // Template names such as "面板/测试" contain a folder, and an ofstream does not create missing
        // folders.
        fs::create_directories((根 / 路径).parent_path());
        std::ofstream(根 / (路径 + ".xml")) << xml;
    }
};

// Gives each test fresh singletons, a scratch assets folder and a running scene with four layers.
// Members are destroyed in reverse order, so the driver d goes first, while the folder and both
// singletons still exist.
class 面板测试 : public ::testing::Test {
  protected:
    单例替换<资源脚本> 资源;
    单例替换<事件脚本> 事件;
    临时资源 资产;
    std::unique_ptr<engine::TestDriver> d;

    void SetUp() override {
        资产.写(
            "面板/测试",
            R"(<node name="测试" anchor="stretch"><node name="2" size="200,80"><button/><text>二</text></node></node>)");
        资产.写("UI/条目", R"(<node name="条目" size="400,60"><text>条目</text></node>)");
        d = std::make_unique<engine::TestDriver>(engine::TestDriverOptions{.assets_root = 资产.根});
        auto 根 = std::make_unique<engine::Node>("根");
        for (const char* 名 : {"底层", "中层", "上层", "顶层"}) {
            auto& 层 = 根->create_child(名);
            // Corner-to-corner anchors with zero offsets make each layer as large as the root,
            // which the world_rect comparison below builds on.
            层.anchors({0, 0}, {1, 1});
            层.offset_min({0, 0});
            层.offset_max({0, 0});
        }
        // The driver takes ownership of the tree, so the layers are looked up through the
        // reference it returns.
        engine::Node& 场景根 = d->show(std::move(根));
        int32_t i = 0;
        // The layers get the keys 0 to 3 from the bottom up; a panel asked for on layer 7
        // therefore has nowhere to go.
        for (const char* 名 : {"底层", "中层", "上层", "顶层"}) 资源->层级.insert(i++, *场景根.find(名));
    }
};

TEST_F(面板测试, 同名节点与元素按树序索引) {
    engine::Node 根("面板");
    engine::Node& 甲 = 根.create_child("文本");
    甲.add<engine::Text>().text("甲");
    engine::Node& 乙 = 根.create_child("容器").create_child("文本");
    乙.add<engine::Image>();
    auto& p = 根.add<记录面板>();

    // The index reaches below direct children: the second "文本" sits inside "容器".
    ASSERT_EQ(p.UI.at("文本").size(), 2u);
    // The type picks among nodes of the same name: the Text is found on the first node and the
    // Image on the second, while a Button, which neither has, gives null.
    EXPECT_EQ(p.获取UI<engine::Text>("文本"), 甲.get<engine::Text>());
    EXPECT_EQ(p.获取UI<engine::Image>("文本"), 乙.get<engine::Image>());
    EXPECT_EQ(p.获取UI<engine::Button>("文本"), nullptr);
    EXPECT_EQ(p.获取UI<engine::Text>("没有"), nullptr);
    // With duplicate names, ts holds the first node in tree order.
    EXPECT_EQ(p.ts.at("文本").get(), &甲);
    EXPECT_EQ(p.t.get(), &根);
    EXPECT_EQ(p.资源, &资源脚本::单例());
    // Unlike 获取UI, which returns null, these two throw when there is no match.
    EXPECT_THROW(p.必取UI<engine::Button>("文本"), 面板错误);
    EXPECT_THROW(p.节点("没有"), 面板错误);
}

TEST_F(面板测试, 按钮以节点名路由_未激活子树不路由) {
    engine::Node 根("面板");
    根.create_child("1").add<engine::Button>();
    engine::Node& 隐藏 = 根.create_child("隐藏");
    隐藏.set_active(false);
    engine::Node& 二 = 隐藏.create_child("2");
    二.add<engine::Button>();
    // The index and the button routes are built when the panel is added, so the subtree must
    // already be inactive here.
    auto& p = 根.add<记录面板>();

    EXPECT_FALSE(p.ts.contains("隐藏"));
    EXPECT_FALSE(p.ts.contains("2"));
    EXPECT_FALSE(p.UI.contains("2"));
    根.find("1")->get<engine::Button>()->press();
    隐藏.set_active(true);
    二.get<engine::Button>()->press();
    // Activating the subtree later does not route its buttons: the press on "2" leaves no record.
    EXPECT_EQ(p.点击记录, std::vector<std::string>{"1"});
}

TEST_F(面板测试, 同名面板被拒_关闭后可再显示) {
    auto& 方法 = 方法脚本::单例();
    记录面板* 第一个 = nullptr;
    方法.显示面板<记录面板>("测试", 0, [&](记录面板& p) { 第一个 = &p; });
    d->frames(2);
    ASSERT_NE(第一个, nullptr);
    EXPECT_EQ(资源->面板字典.at("测试").get(), 第一个);
    EXPECT_EQ(第一个->node().parent(), 资源->层级.at(0).get());
    EXPECT_EQ(第一个->node().world_rect(), 资源->层级.at(0)->world_rect());  // fills its layer

    方法.显示面板<记录面板>("测试", 0, nullptr);
    // The request itself does not throw. The clash with the open panel shows only when the copy
    // arrives during these frames.
    EXPECT_THROW(d->frames(2), engine::ContainedError);

    第一个->关闭面板();
    d->frames(1);
    EXPECT_FALSE(资源->面板字典.contains("测试"));
    记录面板* 第二个 = nullptr;
    方法.显示面板<记录面板>("测试", 2, [&](记录面板& p) { 第二个 = &p; });
    d->frames(2);
    ASSERT_NE(第二个, nullptr);
    EXPECT_EQ(第二个->node().parent(), 资源->层级.at(2).get());
    // The tap goes by the label "二", while the click reports the node's name, "2".
    d->tap("二");
    EXPECT_EQ(第二个->点击记录, std::vector<std::string>{"2"});
}

// A button pressed twice before its panel arrives: one panel, no clash.
TEST_F(面板测试, 显示一次_途中或已显示时不再请求) {
    auto& 方法 = 方法脚本::单例();
    int 到达 = 0;
    方法.显示一次<记录面板>("测试", 0, [&](记录面板&) { ++到达; });
    // The first request is still on its way here, so this one is dropped and its callback never
    // runs.
    方法.显示一次<记录面板>("测试", 0, [&](记录面板&) { ++到达; });
    d->frames(2);
    EXPECT_EQ(到达, 1);
    // Now the panel is already up, which also turns the request into nothing.
    方法.显示一次<记录面板>("测试", 0, [&](记录面板&) { ++到达; });
    d->frames(2);
    EXPECT_EQ(到达, 1);
    EXPECT_EQ(资源->层级.at(0)->child_count(), 1u);

    资源->面板字典.at("测试")->关闭面板();
    d->frames(1);
    方法.显示一次<记录面板>("测试", 0, [&](记录面板&) { ++到达; });
    d->frames(2);
    EXPECT_EQ(到达, 2);

    // A request whose copy never came (no template) does not block the next one.
    方法.显示一次<记录面板>("没有这个面板", 0, nullptr);
    EXPECT_THROW(d->frames(2), engine::ContainedError);
    // The template is written only after the failure, so the same name can succeed on the second
    // try, provided the failed request no longer counts as pending.
    资产.写("面板/没有这个面板", R"(<node name="没有这个面板" anchor="stretch"/>)");
    int 后来 = 0;
    方法.显示一次<记录面板>("没有这个面板", 0, [&](记录面板&) { ++后来; });
    d->frames(2);
    EXPECT_EQ(后来, 1);
}

TEST_F(面板测试, 缺模板或缺层级在到达时失败) {
    方法脚本::单例().显示面板<记录面板>("没有这个面板", 0, nullptr);
    EXPECT_THROW(d->frames(2), engine::ContainedError);
    // This template exists, so the copy is made and fails only for want of a layer. It must then
    // leave neither a dictionary entry nor a node in the scene.
    方法脚本::单例().显示面板<记录面板>("测试", 7, nullptr);
    EXPECT_THROW(d->frames(2), engine::ContainedError);
    d->frames(1);
    EXPECT_FALSE(资源->面板字典.contains("测试"));
    EXPECT_EQ(d->scene().root().find_descendant("测试"), nullptr);  // the copy was dropped
}

TEST_F(面板测试, 清理两种方式) {
    auto 列表 = [] {
        auto n = std::make_unique<engine::Node>("列表");
        for (int i = 0; i < 3; ++i) {
            auto& 条 = n->create_child("条" + std::to_string(i));
            条.create_child("a");
            条.create_child("b");
        }
        return n;
    };
    engine::Node& 留 = d->scene().root().add_child(列表());
    engine::Node& 去 = d->scene().root().add_child(列表());
    // Mode 1 keeps the three rows and empties each of them; mode 0 removes the rows themselves.
    方法脚本::单例().清理(留, 1);
    方法脚本::单例().清理(去, 0);
    EXPECT_EQ(去.child_count(), 3u);  // destruction waits for the end of the frame
    d->frames(1);
    ASSERT_EQ(留.child_count(), 3u);
    for (auto* 条 : 留.children()) EXPECT_EQ(条->child_count(), 0u);
    EXPECT_EQ(去.child_count(), 0u);
}

TEST_F(面板测试, 异步加载_请求者已去则丢弃副本) {
    auto& 方法 = 方法脚本::单例();
    engine::Node& 容器 = d->scene().root().create_child("容器");
    auto& 请求者 = 容器.add<记录面板>();
    int 到达 = 0;
    // Passing the requester ties the callback to that component's life. Its node is destroyed
    // below, so this callback is dropped and only the request without a requester counts, leaving
    // 到达 at 1.
    方法.异步加载<engine::Node>(
        "UI/条目", [&](engine::Node&) { ++到达; }, &请求者);
    方法.异步加载<engine::Node>("UI/条目", [&](engine::Node& n) {
        ++到达;
        n.set_parent(容器);
    });
    容器.destroy();
    d->frames(1);  // the requester goes at the end of this frame
    d->frames(2);
    EXPECT_EQ(到达, 1);
    EXPECT_EQ(d->scene().root().find_descendant("条目"), nullptr);
    // The direct load returns its copy at once, with no frame in between, and places it under the
    // scene root.
    engine::Node& 立即 = 方法.加载<engine::Node>("UI/条目");
    EXPECT_EQ(立即.parent(), &d->scene().root());
}

TEST_F(面板测试, 组件单例在节点销毁后重建) {
    auto& 一 = 方法脚本::单例();
    EXPECT_EQ(一.node().name(), "方法脚本");
    EXPECT_EQ(&方法脚本::单例(), &一);
    一.node().destroy();
    // Destruction waits for the end of the frame, so the singleton can be rebuilt only after this;
    // the reference 一 must not be used from here on.
    d->frames(1);
    auto& 二 = 方法脚本::单例();
    // Name and parent are what can be checked: a new object may be allocated at the old address,
    // so comparing addresses would prove nothing.
    EXPECT_EQ(二.node().name(), "方法脚本");
    EXPECT_NE(二.node().parent(), nullptr);
}

}  // namespace

// The screen that replaces the game when its tables or templates are broken.
#include "tests/screens/front_fixture.hpp"

#include <unistd.h>

#include <functional>

#include "engine/template_check.hpp"
#include "framework/checked_assets.hpp"

namespace {

// Boots the start scene over a private copy of the assets that a test has damaged, then checks the
// error screen that results. 损坏后启动 copies, damages, builds the scene and runs it until the
// expected error is thrown; the driver it leaves in d still answers for texts, rects and exit
// status. 改写 edits one spot in a copied file, and TearDown drops the driver before deleting the
// copy.
class 启动错误测试 : public 前台测试 {
  protected:
    // Starts over a copy of the assets that 改 has damaged.
    void 损坏后启动(const std::function<void(const std::filesystem::path&)>& 改,
                    engine::Vec2 窗口 = {540, 1080}) {
        // The process id keeps test processes running side by side out of each other's copy.
        副本 = std::filesystem::temp_directory_path() / ("xianlu_damaged_" + std::to_string(::getpid()));
        // A leftover copy must go first, since copying without an overwrite option fails on files
        // that already exist.
        std::filesystem::remove_all(副本);
        std::filesystem::copy(XIANLU_SOURCE_ASSETS, 副本, std::filesystem::copy_options::recursive);
        改(副本);
        注册广告指令();
        d = std::make_unique<engine::TestDriver>(
            engine::TestDriverOptions{.assets_root = 副本, .window_size = 窗口});
        构建启动场景(d->scene().root(), 视频);
        EXPECT_THROW(d->settle(), engine::ContainedError);
    }
    void TearDown() override {
        d.reset();
        if (!副本.empty()) std::filesystem::remove_all(副本);
    }
    static void 改写(const std::filesystem::path& 文件, const std::string& 原文, const std::string& 新文) {
        std::ifstream 输入(文件, std::ios::binary);
        std::string 文本{std::istreambuf_iterator<char>(输入), {}};
        const auto 位置 = 文本.find(原文);
        // A failed assert leaves only this helper: the test is marked failed, but its caller still
        // starts the scene.
        ASSERT_NE(位置, std::string::npos) << 原文;
        文本.replace(位置, 原文.size(), 新文);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the driver starts.
        std::ofstream(文件, std::ios::binary | std::ios::trunc) << 文本;
    }

    std::filesystem::path 副本;
};

TEST_F(启动错误测试, 首页模板损坏时显示说明而非空白) {
    损坏后启动([](const auto& 目录) {
        改写(目录 / "面板" / "首页.xml", "<vertical spacing=\"34\"/>",
             "<vertical spacing=\"34\" 间距=\"1\"/>");
    });
    EXPECT_EQ(d->text("错误标题"), "界面模板有误，游戏无法开始");
    const auto 说明 = d->text("错误说明");
    // The edit adds no line break, so 11 is the element's line in the shipped template and moves
    // if lines are added above it.
    EXPECT_NE(说明.find("面板/首页.xml:11"), std::string::npos) << 说明;
    EXPECT_NE(说明.find("间距"), std::string::npos) << 说明;
    EXPECT_FALSE(资源->面板字典.contains("首页"));
    EXPECT_EQ(d->platform().exit_status(), 1);
}

// The build's list of checked files vouches for those files only: one damaged since is still caught.
TEST_F(启动错误测试, 清单之后损坏的模板照样说明) {
    损坏后启动([](const auto& 目录) {
        std::vector<std::string> 文件;
        for (const auto& p : engine::template_files(目录, 模板目录)) 文件.push_back(p + ".xml");
        for (const char* 表 : {"修炼阶段", "地点", "道具", "发言", "坐骑"})
            文件.push_back(std::string("xml/") + 表 + ".xml");
        // Recorded while the copy is still intact; the damage below has to come after it.
        设置已检查资源(已检查资源::解析(已检查资源::记录(目录, 文件)));
        改写(目录 / "面板" / "首页.xml", "<vertical spacing=\"34\"/>",
             "<vertical spacing=\"34\" 间距=\"1\"/>");
    });
    // Emptied again so the list does not carry over into later tests.
    设置已检查资源({});
    EXPECT_EQ(d->text("错误标题"), "界面模板有误，游戏无法开始");
    EXPECT_NE(d->text("错误说明").find("面板/首页.xml:11"), std::string::npos) << d->text("错误说明");
}

TEST_F(启动错误测试, 主页模板损坏或缺失也在开局前说明) {
    损坏后启动([](const auto& 目录) {
        std::ofstream(目录 / "面板" / "主页.xml", std::ios::trunc)
            << "<node name=\"主页\">\n  <node name=\"日志\">\n</node>\n";
        std::filesystem::remove(目录 / "面板" / "战斗.xml");
    });
    EXPECT_EQ(d->text("错误标题"), "界面模板有误，游戏无法开始");
    const auto 说明 = d->text("错误说明");
    // One problem is the unclosed outer node in 主页, the other the deleted 战斗.
    EXPECT_NE(说明.find("界面模板有 2 处问题"), std::string::npos) << 说明;
    EXPECT_NE(说明.find("面板/主页.xml:"), std::string::npos) << 说明;
    EXPECT_NE(说明.find("面板/战斗"), std::string::npos) << 说明;
    EXPECT_FALSE(资源->面板字典.contains("首页"));
}

struct 窗口尺寸 {
    const char* 名;
    engine::Vec2 大小;
};
// GoogleTest finds this by argument type and prints the name instead of raw bytes.
void PrintTo(const 窗口尺寸& c, std::ostream* os) {
    *os << c.名;
}

class 启动错误排布 : public 启动错误测试, public ::testing::WithParamInterface<窗口尺寸> {};

TEST_P(启动错误排布, 标题与说明分开排布) {
    损坏后启动([](const auto& 目录) { 改写(目录 / "xml" / "坐骑.xml", "名称=\"马匹\"", "名称=\"马\""); },
               GetParam().大小);
    auto* 题 = d->find_visible("错误标题");
    auto* 文 = d->find_visible("错误说明");
    ASSERT_TRUE(题 && 文);
    EXPECT_FALSE(题->world_rect().intersects(文->world_rect()));
    EXPECT_GT(文->world_rect().h, 题->world_rect().h);  // room for a long list of problems
}

// The names become part of the test names, where GoogleTest accepts only ASCII letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(窗口, 启动错误排布,
                         ::testing::Values(窗口尺寸{"Tall", {540, 1080}}, 窗口尺寸{"Wide", {900, 1200}}),
                         [](const auto& info) { return std::string(info.param.名); });

}  // namespace

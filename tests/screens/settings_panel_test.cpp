// The settings panel: opened from the home page and the main page, each press kept in the store.
#include "tests/screens/front_fixture.hpp"

#include <stdlib.h>

#include <optional>

#include "engine/button.hpp"
#include "framework/settings.hpp"
#include "save/data_set.hpp"
#include "save/save_json.hpp"
#include "framework/confirm.hpp"
#include "screens/settings.hpp"

namespace {

// Adds two ways to look at a setting: what the panel shows as chosen and what the store holds. The
// tests check both, since a press has to change the two together.
class 设置测试 : public 前台测试 {
  protected:
    // A missing option fails here under its own name and then counts as not chosen, so
    // EXPECT_FALSE(选中(...)) can't pass just because the node is gone.
    bool 选中(const std::string& 名) {
        auto* 节点 = d->find_visible(名);
        EXPECT_NE(节点, nullptr) << 名;
        return 节点 && 节点->get<engine::Button>() && 节点->get<engine::Button>()->selected();
    }
    设置 存下的() { return 读取设置(d->platform().preferences()).值; }
};

TEST_F(设置测试, 首页打开设置每项即存关闭后仍在) {
    启动();
    d->tap("设置");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("设置"));
    EXPECT_EQ(资源->面板字典.at("设置")->node().parent(), 资源->层级.at(3).get());
    // Today's game is the default, and the panel shows it chosen.
    for (const char* 名 : {"字号_标准", "自动速度_1", "战斗节奏_标准", "减少动画_0", "主题_墨", "全屏_0"})
        EXPECT_TRUE(选中(名)) << 名;
    EXPECT_FALSE(选中("字号_大"));
    // The text page in the picture's place is the browser's: offered nowhere else.
    EXPECT_EQ(d->find_visible("读屏模式_1"), nullptr);

    // Each of these differs from the default checked above, so a press that did nothing would
    // fail.
    for (const char* 名 : {"字号_特大", "自动速度_8", "战斗节奏_慢", "减少动画_1", "主题_纸", "全屏_1"}) {
        d->tap(名);
        EXPECT_TRUE(选中(名)) << 名;
    }
    // Choosing 特大 has to release the option chosen before it in the same group.
    EXPECT_FALSE(选中("字号_标准"));
    // The look follows at once: the text scale, and the paper palette.
    EXPECT_FLOAT_EQ(d->scene().text_scale(), 字号倍数("特大"));
    ASSERT_TRUE(d->scene().palette());
    // Read while the panel is still open: the values must be kept at the press, not at 关闭.
    const 设置 值 = 存下的();
    EXPECT_EQ(值.字号, "特大");
    EXPECT_EQ(值.自动速度, 8);
    EXPECT_EQ(值.战斗节奏, "慢");
    EXPECT_TRUE(值.减少动画);
    EXPECT_EQ(值.主题, "纸");
    EXPECT_TRUE(值.全屏);

    d->tap("关闭");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("设置"));
    EXPECT_TRUE(资源->面板字典.contains("首页"));
    // Opened again, it shows what was kept.
    d->tap("设置");
    d->settle();
    EXPECT_TRUE(选中("字号_特大"));
    EXPECT_TRUE(选中("主题_纸"));
}

TEST_F(设置测试, 主页也能打开设置) {
    启动();
    写存档(一条命的存档());
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));
    d->tap("顶栏/设置");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("设置"));
    d->tap("自动速度_2");
    d->tap("关闭");
    d->settle();
    EXPECT_FALSE(资源->面板字典.contains("设置"));
    EXPECT_TRUE(资源->面板字典.contains("主页"));
    EXPECT_EQ(存下的().自动速度, 2);
}

TEST_F(设置测试, 损坏的设置文件回到默认并告知且被重写) {
    // mkdtemp writes the real name over the X's in this buffer, so 目录 must be a mutable string and
    // names the folder only after the call.
    std::string 目录 = (std::filesystem::temp_directory_path() / "xianlu-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(目录.data()), nullptr);
    // Written before 启动 so that the start itself meets it: one value that is refused (超大) beside
    // one that is accepted (纸).
    std::ofstream(std::filesystem::path(目录) / "prefs.txt") << "字号=超大\n主题=纸\n";
    启动({540, 1080}, 目录);
    EXPECT_EQ(d->scene().visible_toasts(), std::vector<std::string>{std::string(设置损坏提示)});
    EXPECT_EQ(存下的().字号, "标准");
    EXPECT_EQ(存下的().主题, "纸");  // what was sound is kept, and applied from the start
    EXPECT_TRUE(d->scene().palette());
    EXPECT_FLOAT_EQ(d->scene().text_scale(), 1);
    // A second reader takes the file from disk, not the driver's copy. Were 超大 still in it, 已恢复默认
    // would be set again.
    engine::Preferences 再读(std::filesystem::path(目录) / "prefs.txt");
    EXPECT_FALSE(读取设置(再读).已恢复默认);
    d.reset();
    std::filesystem::remove_all(目录);
}

// 导出存档 and 导入存档: the desktop's export folder and import file stand for the browser's download
// and file picker.
class 存档文件测试 : public 设置测试 {
  protected:
    void 打开设置() {
        d->seconds(2.5);  // toasts of the start gone
        d->tap("设置");
        d->settle();
    }
    std::vector<std::string> 提示() { return d->scene().visible_toasts(); }
    // An ofstream doesn't create folders, hence the first line. A file of the same name is
    // replaced.
    void 放入导入文件(const std::string& 文本, const std::string& 名 = "cd.txt") {
        std::filesystem::create_directories(d->platform().import_dir());
        std::ofstream(d->platform().import_dir() / 名, std::ios::binary) << 文本;
    }
    // Binary, so that comparisons are byte for byte. A file that can't be opened reads as an empty
    // string.
    static std::string 读文本(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(存档文件测试, 导出把存档交给玩家且不覆盖上一份) {
    启动();
    打开设置();
    d->tap("导出存档");
    EXPECT_EQ(提示(), std::vector<std::string>{"还没有存档可以导出"});

    写存档(一条命的存档());
    std::vector<std::filesystem::path> 导出的;
    // Two exports of the same save: the second must get a path of its own, and each pass gives the
    // folder question a different answer.
    for (int i = 0; i < 2; ++i) {
        // Lets the previous toast go, or the count of one below would fail.
        d->seconds(2.5);
        d->tap("导出存档");
        ASSERT_EQ(提示().size(), 1u);
        const std::string 前缀 = "存档已导出到 ";
        ASSERT_TRUE(提示()[0].starts_with(前缀)) << 提示()[0];
        导出的.push_back(提示()[0].substr(前缀.size()));
        const auto 成员 = 读数据集(读文本(导出的.back()));
        ASSERT_TRUE(成员);
        EXPECT_EQ(成员->at(0), std::make_pair(std::string("cd.txt"), 读文本(存档文件())));
        EXPECT_EQ(std::filesystem::path(导出的.back()).extension(), ".json");
        EXPECT_TRUE(std::filesystem::path(导出的.back()).filename().string().starts_with("仙路-存档-"));
        // Then it offers the folder: 确定 opens it, 取消 leaves it.
        ASSERT_TRUE(确认框打开());
        d->tap(i == 0 ? "确定" : "取消");
        d->frames(1);
    }
    EXPECT_NE(导出的[0], 导出的[1]);
    // One entry only: the first pass pressed 确定, the second 取消.
    EXPECT_EQ(d->platform().opened_folders(),
              std::vector<std::filesystem::path>{std::filesystem::path(导出的[0]).parent_path()});
}

TEST_F(存档文件测试, 导入完好的存档换下当前存档并留存原存档) {
    启动();
    写存档(一条命的存档());
    auto 带来的 = 一条命的存档(40);
    带来的.存档数组[0]->角色->名称 = "远客";
    放入导入文件(序列化存档(带来的));
    打开设置();
    d->tap("导入存档");
    ASSERT_EQ(提示().size(), 1u);
    EXPECT_TRUE(提示()[0].starts_with("存档已导入，原存档留存为 cd.txt.before-import-")) << 提示()[0];
    EXPECT_EQ(资源->存档->存档数组[0]->角色->名称, "远客");
    // Memory and disk must both change; otherwise the next save could write the old life back.
    EXPECT_EQ(读存档()->存档数组[0]->角色->名称, "远客");
    d->tap("关闭");
    d->settle();
    打开存档面板();  // the slot panel reads the imported file: the life of 40, not the one of 12
    ASSERT_FALSE(存档列表().empty());
    EXPECT_EQ(存档列表()[0].rfind("40岁　", 0), 0u) << 存档列表()[0];
}

TEST_F(存档文件测试, 损坏的或更新版本的或不在的文件都不导入并说明) {
    启动();
    写存档(一条命的存档());
    const std::string 原来 = 读文本(存档文件());
    const std::string 完好 = 序列化存档(一条命的存档());
    struct 例 {
        const char* 名;
        std::optional<std::string> 文本;
        std::string 提示开头;
    };
    for (const auto& [名, 文本, 提示开头] : std::vector<例>{
             {"damaged", 完好.substr(0, 完好.size() - 40), "无法导入：文件不是完好的存档"},
             {"newer", R"({"格式版本":99,"存档数据":{}})", "无法导入：这个存档来自更新版本的游戏"},
             {"missing", std::nullopt,
              "没有找到要导入的文件：请把它放到 " +
                  (d->platform().import_dir() / "xianlu-save.json").string()},
         }) {
        SCOPED_TRACE(名);
        // Takes away the previous case's file, so that "missing" really finds none. Removing a
        // file that isn't there is no error.
        std::filesystem::remove(d->platform().import_dir() / "cd.txt");
        if (文本) 放入导入文件(*文本);
        打开设置();
        d->tap("导入存档");
        ASSERT_EQ(提示().size(), 1u);
        EXPECT_TRUE(提示()[0].starts_with(提示开头)) << 提示()[0];
        EXPECT_EQ(读文本(存档文件()), 原来);
        d->tap("关闭");
        d->settle();
    }
}

TEST_F(存档文件测试, 此生未了时不导入) {
    启动();
    写存档(一条命的存档());
    // Text the game serialised itself, so the refusal comes from the life in play and not from a
    // damaged file.
    放入导入文件(序列化存档(存档数据(5)));
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("踏上仙路");
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));
    // 打开设置 presses the home page's button, so the wait for old toasts is repeated here.
    d->seconds(2.5);
    d->tap("顶栏/设置");
    d->settle();
    // Read only now because entering the life saves, which may change the file.
    const std::string 原来 = 读文本(存档文件());
    d->tap("导入存档");
    EXPECT_EQ(提示(), std::vector<std::string>{"请回到首页再导入存档"});
    EXPECT_EQ(读文本(存档文件()), 原来);
}

TEST(设置面板选项, 只认模板里的选项) {
    设置 值;
    EXPECT_TRUE(设置面板::选择(值, "字号_大"));
    EXPECT_EQ(值.字号, "大");
    // In turn: unknown values, an empty value, no separator, an unknown group, and a separator
    // alone.
    for (const char* 名 : {"字号_巨", "自动速度_3", "减少动画_2", "主题_", "设置", "未知_1", "_"}) {
        // 字号 is already 大 here, so a refusal that reset the settings to their defaults would show
        // as a difference.
        设置 前 = 值;
        EXPECT_FALSE(设置面板::选择(值, 名)) << 名;
        EXPECT_EQ(值, 前);
    }
}

}  // namespace

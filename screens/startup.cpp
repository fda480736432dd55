#include "screens/startup.hpp"

#include <fmt/format.h>
#include "screens/texts.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <iostream>

#include "framework/checked_assets.hpp"
#include "framework/config.hpp"
#include "framework/ad_player.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "data/xml_reader.hpp"
#include "engine/image.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "framework/panel.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "save/save_writer.hpp"
#include "screens/home.hpp"
#include "screens/save_slots.hpp"
#include "framework/theme.hpp"
#include "screens/settings.hpp"

using namespace fmt::literals;

namespace {
constexpr const char* 层名[] = {"底层", "中层", "上层", "顶层"};
// The panels the game shows; each must be there, whether or not a file lies in 面板/.
const std::vector<std::string> 面板模板 = {"面板/首页", "面板/存档", "面板/主页",
                                           "面板/地图", "面板/战斗", "面板/设置"};

// A save folder that can't be made or written stops nothing: the lives on disk can still be looked
// at, and the slot panel says that nothing can be saved, and why.
void 准备存档目录(const std::filesystem::path& 目录) {
    std::error_code ec;
    std::filesystem::create_directories(目录, ec);
    if (ec) {
        存档写入器::单例().记下失败(
            fmt::format(页面文本::无法创建存档目录, "dir"_a = 目录.string(), "why"_a = ec.message()));
    } else if (::access(目录.c_str(), W_OK | X_OK) != 0) {
        存档写入器::单例().记下失败(
            fmt::format(页面文本::存档目录无法写入, "dir"_a = 目录.string(), "why"_a = std::strerror(errno)));
    }
}
}  // namespace

engine::Node& 构建启动节点(engine::Node& 画布) {
    engine::Node& 根 = 画布.create_child("运行游戏");
    方法脚本::铺满(根);
    for (const char* 名 : 层名) {
        engine::Node& 层 = 根.create_child(名);
        方法脚本::铺满(层);
    }
    return 根;
}

void 声明前台模板名称() {
    首页::声明模板名称();
    存档::声明模板名称();
    设置面板::声明模板名称();
}

void 运行游戏::不能启动(std::string 标题, std::string 说明) {
    不能启动标题_ = std::move(标题);
    不能启动说明_ = std::move(说明);
}

void 运行游戏::start() {
    if (!不能启动标题_.empty()) {
        显示启动错误(不能启动标题_, 不能启动说明_);
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (!资源->层级.insert(i, 节点(层名[i])))
            throw 面板错误("显示层 " + std::to_string(i) + " 已经登记过");
    }
    auto* 胶水 = get<广告播放器>();
    if (!胶水) throw 面板错误("启动面板上没有广告脚本");
    资源->gg = *胶水;

    auto& 平台 = engine::platform();
    准备存档目录(平台.data_dir() / "cd");

    // A template that does not parse would leave a blank screen when its panel is shown, so every one
    // is parsed now (and kept, so showing it later costs nothing more), unless they are the very files
    // the build checked: each is then parsed when first shown.
    auto& 资源库 = engine::scene().assets();
    if (const auto 问题 = 当前已检查资源().模板都原样(资源库, 模板目录, 面板模板)
                              ? std::vector<std::string>{}
                              : engine::parse_templates(资源库, 模板目录, 面板模板);
        !问题.empty()) {
        std::string 说明 = fmt::format(页面文本::模板问题, "count"_a = 问题.size());
        for (const auto& 行 : 问题) 说明 += 行 + "\n";
        显示启动错误(std::string(页面文本::模板有误), 说明);
        throw 面板错误(说明);
    }

    const engine::Vec2 屏幕 = 平台.screen_size();
    宽度 = 屏幕.y * 0.5f;
    高度 = 屏幕.y;
    宽度缩放 = 屏幕.x / (高度 * 0.5f);
    try {
        平台.preferences().set_float("宽度缩放", 宽度缩放);
    } catch (const std::exception& e) {
        // Nothing reads it back: not worth stopping, nor troubling the player with.
        std::cerr << "warning: " << e.what() << "\n";
    }

    // A preference written later (off the frame) that fails is told as a choice that was not kept.
    平台.preferences().on_write_failed(
        [](const std::string&) { engine::platform().toast(std::string(页面文本::设置未能保存)); });

    // Damaged settings have already fallen back to the defaults (and the file is healed); say so once.
    const auto 设置 = 读取设置(平台.preferences());
    if (设置.已恢复默认) 平台.toast(std::string(设置损坏提示));
    应用主题(设置.值.主题);
    应用字号(设置.值.字号);
    平台.text_page_in_place(设置.值.读屏模式);
    设音量(设置.值.音乐, 设置.值.音效, 设置.值.静音);

    胶水->初始化广告(std::string(配置::广告SDK类名));

    // The home page needs no table: they are read once its first frame is drawn, in the next
    // frame's input step, before any press of that frame (a press that comes sooner loads them first).
    方法->显示面板<首页>("首页", 0,
                         [this](首页&) { engine::scene().post("数据表", [this] { 备好数据表(); }); });
    来到(场合::首页);
}

bool 运行游戏::备好数据表() {
    if (表_ != 表状态::未载) return 表_ == 表状态::已载;
    表_ = 表状态::有误;
    try {
        设置资源目录(engine::scene().assets().root());  // the tables of --assets
        初始化资源();
    } catch (const std::exception& e) {
        if (auto it = 资源->面板字典.find("首页"); it != 资源->面板字典.end() && it->second)
            it->second->关闭面板();
        显示启动错误(std::string(页面文本::数据表有误), e.what());
        throw;
    }
    表_ = 表状态::已载;
    return true;
}

bool 数据表已备好() {
    auto& 字典 = 资源脚本::单例().面板字典;
    auto it = 字典.find("运行游戏");
    auto* 启动 = it != 字典.end() ? dynamic_cast<运行游戏*>(it->second.get()) : nullptr;
    return !启动 || 启动->备好数据表();
}

void 运行游戏::显示启动错误(const std::string& 标题, const std::string& 说明) {
    // Built in code, not from a template (a template may be what is broken). Shown on the top layer (so
    // also in text mode); the error itself goes on to the engine's log, and the run ends non-zero once
    // the player closes it.
    engine::platform().exit_status(1);
    engine::Node& 层 = 节点("顶层");
    engine::Node& 幕 = 层.create_child("启动错误");
    方法脚本::铺满(幕);
    幕.add<engine::Image>().color({0x12, 0x16, 0x1c, 0xff});
    // The title sits in a band at the top, the explanation fills what is below it, with a gap between.
    constexpr float 边距 = 80, 题顶 = 300, 题高 = 120, 间隔 = 60;
    engine::Node& 题 = 幕.create_child("错误标题");
    题.anchors({0, 1}, {1, 1});
    题.pivot({0.5f, 1});
    题.offset_min({边距, -(题顶 + 题高)});
    题.offset_max({-边距, -题顶});
    auto& 题字 = 题.add<engine::Text>();
    题字.plain(标题);
    题字.font_size(52);
    题字.color({0xe0, 0xa0, 0x60, 0xff});
    题字.align(engine::Align::center);
    engine::Node& 文 = 幕.create_child("错误说明");
    文.anchors({0, 0}, {1, 1});
    文.offset_min({边距, 边距});
    文.offset_max({-边距, -(题顶 + 题高 + 间隔)});
    auto& 文字 = 文.add<engine::Text>();
    文字.plain(说明);
    文字.font_size(34);
    文字.align(engine::Align::top_left);
}

/*
 * Tells the player when saving fails, through a banner that follows the save writer's state and a
 * question that holds up leaving while the file lags behind. The update compares the writer's
 * change count and reads the full state only when that has moved. 拦下离开 stores the way out, and the
 * question's two buttons either run it or drop it. Agreeing once lets later departures through
 * unasked.
 */
#include "framework/save_notice.hpp"

#include <fmt/format.h>
#include "framework/texts.hpp"

#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"
#include "save/save_writer.hpp"

using namespace fmt::literals;

namespace {

engine::Text& 文字(engine::Node& 节点, const std::string& 内容, float 字号, engine::Align 对齐) {
    auto& t = 节点.add<engine::Text>();
    t.plain(内容);  // the reason carries paths: never read as markup
    t.font_size(字号);
    t.align(对齐);
    return t;
}

engine::Node& 铺满子节点(engine::Node& 父, const std::string& 名) {
    engine::Node& n = 父.create_child(名);
    n.anchors({0, 0}, {1, 1});
    n.offset_min({0, 0});
    n.offset_max({0, 0});
    return n;
}

// 名 is both the node's name and the label; 位置 counts from the middle of the parent's bottom edge.
engine::Button& 按钮(engine::Node& 父, const std::string& 名, engine::Vec2 位置, std::function<void()> 按下) {
    engine::Node& n = 父.create_child(名);
    n.anchors({0.5f, 0}, {0.5f, 0});
    n.anchored_position(位置);
    n.size({360, 110});
    auto& b = n.add<engine::Button>();
    b.on_press(std::move(按下));
    engine::Node& 标签 = 铺满子节点(n, "文字");
    文字(标签, 名, engine::look::font_size, engine::Align::center);
    return b;
}

}  // namespace

std::string 存档失败说明() {
    const 存档状况 s = 存档写入器::单例().状况();
    if (!s.落后) return "";
    return fmt::format(框架文本::存档无法写入, "why"_a = s.原因);
}

void 存档警告::update() {
    rest();  // the writer wakes the window when a save's outcome is known
    auto& 写入器 = 存档写入器::单例();
    // The count is read before the state, so a change landing between the two reads still shows as
    // a new count next time.
    const uint64_t 变化 = 写入器.变化次数();
    if (变化 == 已见变化_) return;  // one atomic read a frame while nothing happens
    已见变化_ = 变化;
    const 存档状况 s = 写入器.状况();
    if (s.落后)
        显示横幅(s.原因);
    else if (auto* 横幅 = 横幅_.get())
        横幅->set_active(false);  // a save went through again
}

// The banner is built on the first failure and then reused: later calls show it again with the new
// reason.
void 存档警告::显示横幅(const std::string& 原因) {
    if (!横幅_) {
        // Over the foot of the life log, clear of the top bar's buttons; it lets presses through.
        engine::Node& n = node().create_child("存档警告");
        n.anchors({0.5f, 1}, {0.5f, 1});
        n.anchored_position({0, -1360});
        n.size({1010, 170});
        auto& 底 = n.add<engine::Image>();
        底.color({0x5a, 0x22, 0x22, 0xf0});
        底.catches_hits(false);
        engine::Node& 字 = n.create_child("存档警告文字");
        字.anchors({0, 0}, {1, 1});
        字.offset_min({24, 12});
        字.offset_max({-24, -12});
        文字(字, "", 30, engine::Align::left).color({0xff, 0xe0, 0xc8, 0xff});
        横幅_ = n;
    }
    横幅_->set_active(true);
    横幅_->at("存档警告文字").get<engine::Text>()->plain(fmt::format(框架文本::存档失败, "why"_a = 原因));
}

// True means the departure is held: the caller must stay, and 离开 runs later if the player agrees.
// On false 离开 is not called, and the caller leaves by itself.
bool 存档警告::拦下离开(std::function<void()> 离开) {
    if (已同意离开_) return false;
    const 存档状况 s = 存档写入器::单例().状况();
    if (!s.落后) return false;
    离开_ = std::move(离开);
    询问离开(s.原因);
    return true;
}

void 存档警告::询问离开(const std::string& 原因) {
    // Asking again replaces the open question; 离开_ already holds the newer way out.
    if (auto* 旧 = 询问_.get()) 旧->destroy();
    // A veil over the whole page, so nothing behind it takes a press while the question is open.
    engine::Node& 幕 = 铺满子节点(node(), "离开询问");
    幕.add<engine::Image>().color({0x05, 0x07, 0x0a, 0xd8});
    engine::Node& 框 = 幕.create_child("离开询问框");
    框.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    框.size({960, 560});
    框.add<engine::Image>().color(engine::look::panel);
    engine::Node& 题 = 框.create_child("离开询问标题");
    题.anchors({0, 1}, {1, 1});
    题.anchored_position({0, -80});
    题.size({-80, 90});
    文字(题, std::string(框架文本::离开询问标题), 44, engine::Align::center).color(engine::look::accent);
    engine::Node& 文 = 框.create_child("离开询问说明");
    文.anchors({0, 0}, {1, 1});
    文.offset_min({48, 190});
    文.offset_max({-48, -150});
    文字(文, fmt::format(框架文本::离开询问说明, "why"_a = 原因), 32, engine::Align::top_left);
    engine::Ref<engine::Node> 幕柄 = 幕;
    按钮(框, std::string(框架文本::仍然离开), {-200, 110}, [this, 幕柄] {
        if (幕柄) 幕柄->destroy();
        // Set before 离开 runs, so a 拦下离开 reached from within it does not ask again. The callback is
        // moved to a local first and no longer depends on the member while it runs.
        已同意离开_ = true;
        if (auto 离开 = std::move(离开_)) 离开();
    });
    按钮(框, std::string(框架文本::留下), {200, 110}, [this, 幕柄] {
        if (幕柄) 幕柄->destroy();
        离开_ = nullptr;
    });
    询问_ = 幕;
}

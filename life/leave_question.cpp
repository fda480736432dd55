// Escape on the main page with nothing open: "返回" after a small question, so a stray key never
// ends the session of play.
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"
#include "life/main_page.hpp"
#include "life/texts.hpp"
#include "save/save_writer.hpp"

namespace {

engine::Node& 铺满(engine::Node& 父, const std::string& 名) {
    engine::Node& n = 父.create_child(名);
    n.anchors({0, 0}, {1, 1});
    n.offset_min({0, 0});
    n.offset_max({0, 0});
    return n;
}

void 文字(engine::Node& n, const std::string& 内容, float 字号) {
    auto& t = n.add<engine::Text>();
    t.plain(内容);
    t.font_size(字号);
    t.align(engine::Align::center);
}

void 按钮(engine::Node& 框, const std::string& 名, float x, bool 返回键, std::function<void()> 按下) {
    engine::Node& n = 框.create_child(名);
    n.anchors({0.5f, 0}, {0.5f, 0});
    n.anchored_position({x, 110});
    n.size({320, 110});
    auto& b = n.add<engine::Button>();
    b.back(返回键);
    b.on_press(std::move(按下));
    文字(铺满(n, "文字"), 名, engine::look::font_size);
}

}  // namespace

void 主页::询问返回() {
    // The question of a save not on disk says more; it comes instead of this one.
    if (存档写入器::单例().状况().落后) {
        点击("0");
        return;
    }
    if (node().find("返回询问")) return;
    engine::Node& 幕 = 铺满(node(), "返回询问");  // a veil: nothing behind it takes a press
    幕.add<engine::Image>().color({0x05, 0x07, 0x0a, 0xd8});
    engine::Node& 框 = 幕.create_child("返回询问框");
    框.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    框.size({860, 400});
    框.add<engine::Image>().color(engine::look::panel);
    engine::Node& 题 = 框.create_child("返回询问标题");
    题.anchors({0, 1}, {1, 1});
    题.anchored_position({0, -100});
    题.size({-80, 90});
    文字(题, std::string(主页文字::返回首页), 48);
    engine::Ref<engine::Node> 幕柄 = 幕;
    按钮(框, std::string(主页文字::确定), -190, false, [this, 幕柄] {
        if (幕柄) 幕柄->destroy();
        点击("0");
    });
    按钮(框, std::string(主页文字::取消), 190, true, [幕柄] {
        if (幕柄) 幕柄->destroy();
    });
}

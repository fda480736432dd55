#include "screens/home.hpp"

#include "screens/texts.hpp"

#include "framework/config.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "framework/last_life.hpp"
#include "framework/method_script.hpp"
#include "screens/achievements.hpp"
#include "screens/life_story.hpp"
#include "screens/achievement_news.hpp"
#include "screens/past_lives.hpp"
#include "screens/save_slots.hpp"
#include "screens/startup.hpp"
#include "screens/settings.hpp"
#include "screens/slot_portrait.hpp"
#include "screens/summary.hpp"

void 首页::声明模板名称() {
    engine::declare_template_names("面板/首页",
                                   {"按钮列/0", "按钮列/1", "按钮列/2", "按钮列/3", "按钮列/往生行/往生录",
                                    "按钮列/往生行/成就", "按钮列/设置", "按钮列/继续上次"});
    成就面板::声明模板名称();
    此生面板::声明模板名称();
    往生录面板::声明模板名称();
    此生记事::声明模板名称();
    存档立绘::声明模板名称();
}

void 首页::start() {
    // A tab is left by closing it: no way out of the game there, and a life left open goes on in
    // one tap after the page comes back.
    const bool 标签页 = engine::platform().in_browser_tab();
    节点("3").set_active(!标签页);
    节点("继续上次").set_active(标签页 && 上次此生::槽().has_value());
    节点("成就").add<成就标记>();
}

void 首页::点击(const std::string& 名称) {
    // The tables are read a frame after this page is first drawn: a press that comes sooner reads them
    // first. Quitting needs none.
    if (名称 != "3" && !数据表已备好()) return;
    // Offered once: whatever the player does next may end or replace that life.
    节点("继续上次").set_active(false);
    if (名称 == "继续上次") {
        if (const auto 槽 = 上次此生::槽())
            方法->显示一次<class 存档>("存档", 0, [i = *槽](class 存档& 面) { 面.继续(i); });
    } else if (名称 == "0")
        方法->显示一次<class 存档>("存档", 0, nullptr);
    else if (名称 == "1")
        // A press that did nothing would look broken.
        engine::platform().toast(std::string(页面文本::尚未开放));
    else if (名称 == "往生录")
        方法->显示一次<往生录面板>("往生录", 2, nullptr);
    else if (名称 == "成就")
        方法->显示一次<成就面板>("成就", 2, nullptr);
    else if (名称 == "2")
        打开加群链接(配置::加群链接);
    else if (名称 == "3")
        engine::platform().quit();
    else if (名称 == "设置")
        设置面板::打开(*方法);
}

void 首页::打开加群链接(std::string_view 链接) {
    auto& 平台 = engine::platform();
    // Without a word the press would look broken when no browser comes up.
    if (链接.empty())
        平台.toast(std::string(页面文本::暂无玩家群));
    else if (!平台.open_link(std::string(链接)))
        平台.toast(std::string(页面文本::无法打开玩家群));
}

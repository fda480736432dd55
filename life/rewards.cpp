// The main page's rewarded videos: requesting one, and what a verified video pays out here.
#include "framework/ad_player.hpp"
#include "framework/registry.hpp"
#include "engine/node.hpp"
#include "life/main_page.hpp"
#include "life/texts.hpp"
#include <fmt/format.h>
#include "model/records.hpp"

using namespace fmt::literals;

void 主页::请求广告(广告种类 类型, const std::function<void()>& 准备) {
    auto* 胶水 = 资源脚本::单例().gg.get();
    if (!胶水) throw 面板错误(std::string(主页文字::没有广告组件));
    if (准备 && !胶水->加载广告中) 准备();
    胶水->播放广告(类型);
}

void 主页::复活奖励() {
    auto& z = 主角();
    z._血量 = z._血量上限 + z.境界->血量;
    更新玩家角色属性();
    start_routine(相关事件(std::string(主页文字::你复活了)));
    清空操作按钮();
    下一年按钮();
}

void 主页::延寿奖励() {
    auto& z = 主角();
    z._年龄上限 += z.境界->年龄 + 100;
    start_routine(相关事件(std::string(主页文字::你延寿)));
    下一年按钮();
}

// A companion who left every list while the video played gets nothing, and no line says otherwise;
// the notice's button goes out with the chance.
void 主页::复活奖励2() {
    if (!在身边(广告奖励角色)) {
        收回错过的机会();
        return;
    }
    auto& j = *广告奖励角色;
    j._血量 = j._血量上限 + j.境界->血量;
    start_routine(相关事件(fmt::format(主页文字::同伴救回, "name"_a = j.名称, "relation"_a = j.关系2名称())));
    if (广告奖励按钮) 广告奖励按钮->set_active(false);
}

void 主页::延寿奖励2() {
    if (!在身边(广告奖励角色)) {
        收回错过的机会();
        return;
    }
    auto& j = *广告奖励角色;
    j._年龄上限 += j.境界->年龄 + 100;
    start_routine(相关事件(fmt::format(主页文字::同伴延寿, "name"_a = j.名称, "relation"_a = j.关系2名称())));
    if (广告奖励按钮) 广告奖励按钮->set_active(false);
}

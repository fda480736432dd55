// The yearly log routine: the main page's side of a year's roll (the rules are model/year_roll.hpp).

#include <cmath>
#include <type_traits>
#include <variant>

#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/scroll_view.hpp"
#include "framework/method_script.hpp"
#include "framework/screen_entries.hpp"
#include "framework/year_victories.hpp"
#include "life/main_page.hpp"
#include "life/one_life.hpp"
#include "life/texts.hpp"
#include "life/year_event.hpp"
#include <fmt/format.h>
#include "model/random.hpp"
#include "model/records.hpp"
#include "model/year_kind.hpp"

using namespace fmt::literals;

namespace {

// "0%": the ratio times 100, rounded half away from zero.
std::string 突破提示(const 角色& z) {
    const int64_t L = z.境界 ? z.境界->等级 : 0;
    const int64_t D = 2 * L * L;
    if (D <= 0) return std::string(主页文字::突破概率无);
    const auto 比 = std::llround(static_cast<double>(z._天赋) * 100.0 / static_cast<double>(D));
    return fmt::format(主页文字::突破概率, "percent"_a = 比);
}

}  // namespace

void 主页::每年存档() {
    此生::存档点(node());
    方法脚本::存档();
}

年结果 主页::童年(int32_t 年龄) {
    return 年规则::童年(资源脚本::单例(), 当前槽(), random_source(), 年龄);
}

年结果 主页::成年(int32_t 年龄) {
    return 年规则::成年(资源脚本::单例(), 当前槽(), random_source(), 年龄);
}

年结果 主页::奇遇(int32_t 年龄) {
    return 年规则::奇遇(资源脚本::单例(), 当前槽(), random_source(), 年龄);
}

// The year is rolled before its log line is asked for, and shown when the line arrives: the draws
// come in the same order as when the roll waited for the line, and nothing the year brings (gains,
// feed lines, buttons, a battle) happens before the line is there to tell it.
engine::Routine 主页::更新日志(int32_t 年龄) {
    每年存档();
    清空操作按钮();
    必取UI<engine::Text>("突破概率").plain(突破提示(主角()));
    auto 事 = std::make_shared<年事>();
    事->果 = 年龄 <= 10 ? 童年(年龄) : 成年(年龄);
    方法->异步加载<engine::Node>(
        "UI/日志文本", [this, 事](engine::Node& 行) { 显示年事(行, 事); }, this);
    co_await engine::next_frame();
    滚到底("日志");
}

// The year's log line is written here; its feed lines follow from the effects, then its buttons.
void 主页::显示年事(engine::Node& 行, std::shared_ptr<年事> 事) {
    行.set_parent(节点("日志列表"));
    行.local_scale({1, 1});
    auto* 文本 = 行.get<engine::Text>();
    事->日志 = *文本;
    const 年结果& 果 = 事->果;
    文本->plain(fmt::format(主页文字::日志行, "age"_a = 果.年龄, "event"_a = 果.事件));
    当前日志文本 = *文本;
    并入无事之年(行);
    auto& 记 = 本年记录();
    记.事件种类 = 年事种类(果);
    记.事件年龄 = 果.年龄;
    记.求婚者 = 果.求婚者;
    // The slot changes in memory only: what the year brings reaches disk with the next save.
    for (const auto& 效果 : 果.效果) 施加(效果);
    for (const auto& 选 : 果.抉择)
        if (选.种类 != 抉择种类::广告延寿 || !一命::当前())
            创建操作按钮(选.标签, 抉择动作(事, 选), 胜算标注(果, 选));
    if (果.突袭) 进入战斗(果.突袭->敌人, 果.突袭->种类, 果.突袭->奖品);
    // The line may arrive after the routine's scroll; keep the newest year in view either way.
    滚到底("日志");
}

void 主页::施加(const 年效果& 效果) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, 结识效果>)
                start_routine(结识(e.人));
            else if constexpr (std::is_same_v<E, 得道具效果>)
                发声(声响::收获), start_routine(获得道具(e.物, e.数量));
            else if constexpr (std::is_same_v<E, 得宠物效果>)
                发声(声响::收获), start_routine(获得宠物(e.宠));
            else if constexpr (std::is_same_v<E, 得灵石效果>)
                发声(e.数量 > 0 ? 声响::收获 : 声响::一年), start_routine(获得灵石(e.数量));
            else if constexpr (std::is_same_v<E, 相关效果>)
                start_routine(相关事件(e.文字));
            else
                施加身上(主角(), e);
        },
        效果);
}

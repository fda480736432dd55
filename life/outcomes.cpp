// What the year's events do: the gain sequences, the choice buttons and their actions, the
// merchant's stock, and the main page's side of a battle's end.

#include <algorithm>
#include <utility>

#include "model/item_filters.hpp"
#include <fmt/format.h>
#include "framework/registry.hpp"
#include "framework/method_script.hpp"
#include "framework/year_victories.hpp"
#include "life/main_page.hpp"
#include "life/one_life.hpp"
#include "life/texts.hpp"
#include "life/year_event.hpp"
#include "model/random_helpers.hpp"
#include "model/records.hpp"

using namespace fmt::literals;

namespace {

constexpr auto 复活广告 = 广告种类::复活;
namespace 文 = 主页文字;

std::string 品级(const 道具& d) {
    return d.种类索引 == 4 ? d.功法品质 : d.道具品质;
}

// A gained record goes into the bag of its kind as a copy; a consumable adds 数量 to the stack 同堆
// picks (a gain stacks by name and grade, a battle prize only onto its very record) or starts one.
// Creatures and other kinds go into no bag.
template <class 同堆>
void 放进背包(角色& z, const std::shared_ptr<道具>& dj, int32_t 数量, 同堆 是同堆) {
    switch (dj->种类索引) {
        case 4:
            z.功法背包.push_back(方法脚本::深拷贝(*dj));
            break;
        case 2: {
            auto 同 = std::find_if(z.消耗背包.begin(), z.消耗背包.end(), 是同堆);
            if (同 != z.消耗背包.end()) {
                (*同)->数量 += 数量;
            } else {
                auto 份 = 方法脚本::深拷贝(*dj);
                份->数量 = 数量;
                z.消耗背包.push_back(份);
            }
            break;
        }
        case 1:
            z.装备背包.push_back(方法脚本::深拷贝(*dj));
            break;
        default:
            break;
    }
}

}  // namespace

// --- gain sequences --------------------------------------------------------------------------------

engine::Routine 主页::结识(std::shared_ptr<角色> js) {
    auto& z = 主角();
    // The lists share the character object itself, not a copy. A 关系1 other than 1 or 2 joins
    // neither list, yet the feed line is still written.
    if (js->关系1 == 1) z.亲人列表.push_back(js);
    if (js->关系1 == 2) z.好友列表.push_back(js);
    相关行(相关文字(结识效果{js}));
    // The feed line is loaded asynchronously, so scrolling waits a frame to give it time to
    // arrive.
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得道具(std::shared_ptr<道具> dj, int32_t v) {
    放进背包(主角(), dj, v,
             [&](const auto& 有) { return 有->名称 == dj->名称 && 有->道具品质 == dj->道具品质; });
    相关行(相关文字(得道具效果{dj, v}));
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得宠物(std::shared_ptr<角色> js) {
    // No limit is checked here; whoever starts this routine must have tested the size of 宠物列表.
    主角().宠物列表.push_back(js);
    相关行(相关文字(得宠物效果{js}));
    co_await engine::next_frame();
    滚到底("相关");
}

engine::Routine 主页::获得灵石(int64_t 数量) {
    auto 槽 = 资源脚本::单例().玩家();
    槽->得灵石(数量);
    相关行(相关文字(得灵石效果{数量}));
    co_await engine::next_frame();
    滚到底("相关");
}

// --- choices ---------------------------------------------------------------------------------------

void 主页::回应(const 年事& 事, const std::string& 文字, bool 先说) {
    // Both orders write the same text to the feed and, after a comma, to the year's log line; 先说
    // only decides which is issued first.
    if (先说) start_routine(相关事件(文字));
    追加(事.日志, "," + 文字);
    if (!先说) start_routine(相关事件(文字));
}

std::function<void()> 主页::抉择动作(std::shared_ptr<年事> 事, const 年抉择& 选) {
    switch (选.种类) {
        case 抉择种类::下一年:
            return [this] { 进行下一年(); };
        case 抉择种类::结束:
            return [this] { 点击("0"); };
        case 抉择种类::广告延寿:
            return [this] { 请求广告(广告种类::延寿); };
        case 抉择种类::看货:
            return [this] { 进货(); };
        case 抉择种类::忍:
        case 抉择种类::战:
            return [this, 事, 选] { 忍或战(事, 选); };
        case 抉择种类::放弃学习:
        case 抉择种类::学习:
            return [this, 事, 选] { 学习抉择(事, 选); };
        case 抉择种类::拒绝:
        case 抉择种类::同意:
            return [this, 事, 选] { 求婚抉择(事, 选); };
    }
    return nullptr;
}

void 主页::忍或战(std::shared_ptr<年事> 事, const 年抉择& 答) {
    const bool 先说 = 事->果.先说;
    if (答.种类 == 抉择种类::忍) {
        回应(*事, 答.文字, 先说);
        进行下一年();
        return;
    }
    // The answer is given: a second press before the battle arrives, or after a flee, must not
    // append it again; the battle's end brings the next buttons.
    清空操作按钮();
    回应(*事, 答.文字, 先说);
    // Precondition: a year that offers 战 carries 应战, which is dereferenced here without a test.
    const auto& 战 = *事->果.应战;
    进入战斗(战.敌人, 战.种类, 战.奖品);
}

// The answer's text (the table's, filled when the year was rolled) becomes the year's log text.
void 主页::学习抉择(std::shared_ptr<年事> 事, const 年抉择& 选) {
    if (选.种类 == 抉择种类::学习) {
        auto& z = 主角();
        z.正在学习功法 = 事->果.物品;
        z.学习功法倒计时 = 事->果.物品->学习时间;
    }
    if (事->日志) 事->日志->plain(fmt::format(文::日志行, "age"_a = 事->果.年龄, "event"_a = 选.文字));
    进行下一年();
}

void 主页::求婚抉择(std::shared_ptr<年事> 事, const 年抉择& 选) {
    if (选.种类 == 抉择种类::同意) {
        结婚(*事);
    } else {
        追加(事->日志, 选.文字);
        start_routine(相关事件(选.动态));
    }
    进行下一年();
}

void 主页::结婚(const 年事& 事) {
    auto& z = 主角();
    const auto& p = 事.果.求婚者;
    const std::string 称 =
        fmt::format(文::求婚者称, "name"_a = p->名称, "sex"_a = p->性别名称(), "realm"_a = p->境界->名称);
    start_routine(相关事件(fmt::format(文::同意求婚, "who"_a = 称)));
    // The partner may have left during the year (divorce from the character panel).
    if (事.果.有道侣表白 && z.道侣) {
        追加(事.日志, std::string(文::同意并离婚));
        z.好友列表.push_back(z.道侣);
        start_routine(相关事件(fmt::format(文::断绝关系, "name"_a = z.道侣->名称)));
    } else {
        追加(事.日志, std::string(文::同意));
    }
    z.道侣 = p;
    std::erase(z.好友列表, p);
    if (p->性别 == 1)
        p->关系2 = 5;
    else if (p->性别 == 2)
        p->关系2 = 4;
    else if (z.性别 == 1)
        p->关系2 = 4;
    else if (z.性别 == 2)
        p->关系2 = 5;
    else
        p->关系2 = 随机数(4, 5);
    start_routine(里程碑事件(fmt::format(文::喜结连理, "who"_a = 称)));
}

void 主页::进货() {
    // Each visit replaces the previous stock, even when a pool turns out empty.
    商人装备列表.clear();
    商人消耗列表.clear();
    const auto& 点 = *资源脚本::单例().玩家()->地点;
    const int32_t 价值1 = 点.价值1();
    const int32_t 价值2 = 点.价值2();
    auto 货池 = [&](const char* 种类) {
        std::vector<std::shared_ptr<道具>> 池;
        for (const auto& d : 资源脚本::单例().道具)
            if (d && 道具筛选::商人货物(*d, 价值1, 价值2, 种类)) 池.push_back(d);
        return 池;
    };
    // An empty pool gives an empty stock (no draws).
    auto 抽 = [](const std::vector<std::shared_ptr<道具>>& 池) {
        // The pool must not be empty, as the upper bound would become -1; both callers test that
        // first. Draws do not remove records, so one item can fill several of the five places,
        // each as its own copy.
        return 方法脚本::深拷贝(
            *池[static_cast<std::size_t>(随机数(0, static_cast<int32_t>(池.size()) - 1))]);
    };
    if (const auto 装备 = 货池("装备"); !装备.empty())
        for (int i = 0; i < 5; ++i) 商人装备列表.push_back(抽(装备));
    if (const auto 消耗 = 货池("消耗"); !消耗.empty())
        for (int i = 0; i < 5; ++i) {
            auto 份 = 抽(消耗);
            份->数量 = 随机数(10, 50);
            商人消耗列表.push_back(份);
        }
    打开商店面板();
}

// --- after a battle --------------------------------------------------------------------------------

void 主页::战斗奖励(int32_t v, std::shared_ptr<道具> dj) {
    if (!dj) return;
    放进背包(主角(), dj, 1, [&](const auto& 有) { return 有 == dj; });
    start_routine(
        相关事件(fmt::format(文::战斗奖品, "stones"_a = v, "item"_a = dj->名称, "quality"_a = 品级(*dj))));
}

void 主页::反抗结果(int32_t v) {
    清空操作按钮();
    auto& 胜绩 = 本年记录();
    auto 敌人 = std::exchange(胜绩.对阵, nullptr);
    if (v == 1) {
        胜绩.胜 += 1;
        if (敌人) 胜绩.已击败.push_back(记下敌手(*敌人, 主角()._年龄));
        追加(当前日志文本, std::string(文::赢了));
        下一年按钮();
        return;
    }
    胜绩.负 += 1;
    追加(当前日志文本, std::string(文::输了));
    start_routine(相关事件(std::string(文::你阵亡了)));
    创建操作按钮(std::string(文::结束吧), [this] { 点击("0"); });
    if (!一命::当前()) 创建操作按钮(std::string(文::广告复活), [this] { 请求广告(复活广告); });
}

void 主页::逃跑成功() {
    // An ambush or a beast attack made no buttons, and a choice's were cleared when it was made.
    清空操作按钮();
    下一年按钮();
    // A fled fight may already have cost health or 灵力, so the bars are redrawn from the current
    // values.
    更新玩家角色属性();
}

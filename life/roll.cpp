// The yearly roll: the log routine, the childhood script, the adult chain up to the relation
// events, and the item pick. The encounters of an adult year are in encounters.cpp.
#include <fmt/format.h>

#include <cmath>

#include "data/item_filters.hpp"
#include "framework/registry.hpp"
#include "engine/scroll_view.hpp"
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "life/year_event.hpp"
#include "model/random_helpers.hpp"
#include "model/records.hpp"

namespace {

float 掷() { return 随机数(0.0f, 1.0f); }

// "0%": the ratio times 100, rounded half away from zero.
std::string 突破提示(const 角色& z) {
    const int64_t L = z.境界 ? z.境界->等级 : 0;
    const int64_t D = 2 * L * L;
    if (D <= 0) return "突破概率：-";
    return fmt::format("突破概率：{0}%", std::llround(static_cast<double>(z._天赋) * 100.0 / static_cast<double>(D)));
}

bool 活着(const 角色& j) { return !j.寿命嘎() && !j.打架嘎(); }

}  // namespace

std::shared_ptr<道具> 主页::选择道具(const std::function<bool(const 道具&)>& 条件) {
    std::vector<const std::shared_ptr<道具>*> 候选;
    for (const auto& d : 资源脚本::单例().道具)
        if (d && 条件(*d)) 候选.push_back(&d);
    if (候选.empty()) return nullptr;
    return *候选[static_cast<std::size_t>(随机数(0, static_cast<int32_t>(候选.size()) - 1))];
}

void 主页::每年存档() { 方法脚本::存档(); }

engine::Routine 主页::更新日志(int32_t 年龄) {
    每年存档();
    清空操作按钮();
    必取UI<engine::Text>("突破概率").plain(突破提示(主角()));
    auto 事 = std::make_shared<年事>();
    事->年龄 = 年龄;
    方法->异步加载<engine::Node>("UI/日志文本", [this, 事](engine::Node& 行) { 掷事件(行, 事); }, this);
    co_await engine::next_frame();
    滚到底("日志");
}

void 主页::掷事件(engine::Node& 行, std::shared_ptr<年事> 事) {
    行.set_parent(节点("日志列表"));
    行.local_scale({1, 1});
    auto* 文本 = 行.get<engine::Text>();
    事->日志 = *文本;
    const std::string 事件 = 事->年龄 <= 10 ? 童年(事) : 成年(事);
    文本->plain(fmt::format("{0}岁：{1}", 事->年龄, 事件));
    当前日志文本 = *文本;
    // The line may arrive after the routine's scroll; keep the newest year in view either way.
    滚到底("日志");
}

// --- childhood -------------------------------------------------------------------------------------

std::string 主页::童年(const std::shared_ptr<年事>& 事) {
    auto& z = 主角();
    // A gift needs its giver and a record to give; without either the year only tells the event.
    auto 赠送 = [this](const std::shared_ptr<角色>& 亲, auto 条件) -> std::shared_ptr<道具> {
        if (!亲 || !亲->境界) return nullptr;
        const int32_t 价值 = 亲->境界->价值;
        return 选择道具([&](const 道具& d) { return 条件(d, 价值); });
    };
    switch (事->年龄) {
        case 0:
            下一年按钮();
            return "出生";
        case 1: {
            auto 父 = std::make_shared<角色>(资源脚本::单例(), 1, 1, 0);
            start_routine(结识(父));
            auto 母 = std::make_shared<角色>(资源脚本::单例(), 2, 1, 1);
            start_routine(结识(母));
            下一年按钮();
            return "学会叫爸爸妈妈";
        }
        case 2:
            if (auto d = 赠送(z.父亲(), 道具筛选::父亲赠送武器)) {
                z.武器 = d;
                start_routine(获得道具(d, 1));
            }
            下一年按钮();
            return "获得父亲赠送的武器";
        case 3:
            if (auto d = 赠送(z.母亲(), 道具筛选::母亲赠送防具)) {
                z.防具 = d;
                start_routine(获得道具(d, 1));
            }
            下一年按钮();
            return "获得母亲赠送的防具";
        case 4:
            if (auto 父 = z.父亲(); 父 && 父->境界) start_routine(获得灵石(父->境界->价值));
            下一年按钮();
            return "获得父亲赠送的灵石";
        case 5:
            if (auto d = 赠送(z.母亲(), 道具筛选::母亲赠送宠物)) start_routine(获得宠物(std::make_shared<角色>(资源脚本::单例(), *d)));
            下一年按钮();
            return "获得母亲赠送的宠物";
        case 6:
        case 7: {
            const int32_t 性别 = 随机数(0, 2);
            auto 玩伴 = std::make_shared<角色>(资源脚本::单例(), 性别, 2, 2);
            start_routine(结识(玩伴));
            下一年按钮();
            return "结识了儿时玩伴" + 玩伴->名称;
        }
        case 8: {
            const int32_t 出身 = z.出身;
            if (auto d = 选择道具([出身](const 道具& d) { return 道具筛选::母亲赠送丹药(d, 出身); }))
                start_routine(获得道具(d, 20));
            下一年按钮();
            return "母亲送给你一些丹药";
        }
        case 9: {
            const int32_t 性别 = 随机数(0, 2);
            auto 恶霸 = std::make_shared<角色>(资源脚本::单例(), 性别, 2, 2);
            恶霸->名称 = "乡村恶霸";
            事->人物 = 恶霸;
            start_routine(相关事件("遭到同村恶霸的霸凌,你选择？"));
            忍或战(事, "忍气吞声", "你选择忍气吞声", "奋起反抗", "你决定奋起反抗", false, 0, nullptr);
            return "村里恶霸欺负你";
        }
        default: {  // 10
            const int32_t 出身 = z.出身;
            auto d = 选择道具([出身](const 道具& d) { return 道具筛选::父亲传授功法(d, 出身); });
            下一年按钮();
            if (!d) return "父亲传授你学习了功法";
            start_routine(获得道具(d, 1));
            z.功法 = d;
            return "父亲传授你学习了功法" + d->名称 + "（" + d->功法品质 + "）";
        }
    }
}

// --- adult years -----------------------------------------------------------------------------------

std::string 主页::成年(const std::shared_ptr<年事>& 事) {
    auto& z = 主角();
    if (z._年龄 > z.年龄上限()) {
        start_routine(相关事件("你年纪到了,是否续命？"));
        创建操作按钮("结束吧", [this] { 点击("0"); });
        创建操作按钮("广告延寿", [this] { 请求广告(广告种类::延寿); });
        return "你的寿命已不足";
    }
    if (z.学习功法倒计时 >= 1) {
        z.学习功法倒计时 -= 1;
        下一年按钮();
        return "日复一日勤学苦练";
    }
    if (z.学习功法倒计时 == 0 && z.正在学习功法) {
        auto 功 = z.正在学习功法;
        z.功法 = 功;
        start_routine(获得道具(功, 1));
        z.功法背包.push_back(功);
        z.正在学习功法 = nullptr;
        z.学习功法倒计时 = -1;
        下一年按钮();
        return "学会了功法" + 功->名称 + "（" + 功->功法品质 + "）";
    }
    // A finished count without a technique (a damaged slot) is idle again.
    if (z.学习功法倒计时 == 0) z.学习功法倒计时 = -1;

    std::string 文字;
    if (结交朋友(事, 文字) || 求婚(事, 文字)) return 文字;
    return 奇遇(事);
}

bool 主页::结交朋友(const std::shared_ptr<年事>& 事, std::string& 文字) {
    auto& z = 主角();
    int32_t 在世 = 0;
    for (const auto& f : z.好友列表)
        if (活着(*f)) ++在世;
    if (在世 > 14) return false;
    const float u = 掷();
    if (!(z._年龄 <= 30 ? u <= 0.2f : u <= 0.05f)) return false;

    const int32_t 性别 = 随机数(0, 2);
    auto 朋友 = std::make_shared<角色>(资源脚本::单例(), 性别, 2, 3);
    事->人物 = 朋友;
    文字 = "您结交了一个新朋友" + 朋友->名称 + "（" + 朋友->境界->名称 + "）";
    start_routine(结识(朋友));
    下一年按钮();
    return true;
}

bool 主页::求婚(const std::shared_ptr<年事>& 事, std::string& 文字) {
    auto& z = 主角();
    std::vector<std::shared_ptr<角色>> 候选;
    for (const auto& f : z.好友列表)
        if (活着(*f) && f->性别 != z.性别) 候选.push_back(f);

    const bool 表白 = z.道侣 ? 掷() <= 0.02f : false;
    bool 愿意 = false;
    if (!z.道侣) {
        const int32_t 岁 = z._年龄;
        if (岁 <= 30) 愿意 = 掷() <= 0.2f;
        if (!愿意 && 岁 <= 40) 愿意 = 掷() <= 0.1f;
        if (!愿意 && 岁 >= 41) 愿意 = 掷() <= 0.05f;
    }
    if (候选.empty() || !(表白 || 愿意)) return false;

    auto p = 候选[static_cast<std::size_t>(随机数(0, static_cast<int32_t>(候选.size()) - 1))];
    事->求婚者 = p;
    事->有道侣表白 = 表白;
    start_routine(相关事件(p->名称 + "(" + p->性别名称() + ")(" + p->境界->名称 + ")向你求婚,是否同意"));
    求婚抉择(事);
    文字 = 表白 ? "你的好友向你求婚,但你已经有了爱人" : "你的好友向你求婚";
    return true;
}

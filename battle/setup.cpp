// Entering a battle: who fights on each side, with what, and the grid of cells and unit cards.
#include <algorithm>
#include <functional>

#include "battle/battle.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/battle_host.hpp"

namespace {

bool 已死(const 角色& r) { return r.寿命嘎() || r.打架嘎(); }

// A uniform pick among the items passing 条件, in list order; null (and no draw) when none passes.
std::shared_ptr<道具> 随机挑选(const std::vector<std::shared_ptr<道具>>& 列表,
                               const std::function<bool(const 道具&)>& 条件) {
    std::vector<std::shared_ptr<道具>> 候选;
    for (const auto& d : 列表)
        if (d && 条件(*d)) 候选.push_back(d);
    if (候选.empty()) return nullptr;
    return 候选[static_cast<size_t>(方法脚本::随机数(0, static_cast<int32_t>(候选.size()) - 1))];
}

// A table item of the class with a value up to 价值: the table's own record, not a copy.
std::shared_ptr<道具> 表中挑选(int32_t 价值, int32_t 分类) {
    return 随机挑选(资源脚本::单例().道具, [&](const 道具& d) { return d.价值 <= 价值 && d.分类索引 == 分类; });
}

void 设置进度(engine::Node& 单位, const char* 路径, int32_t 值, int32_t 上限) {
    单位.at(路径).get<engine::Image>()->fill_amount(static_cast<float>(值) / static_cast<float>(上限));
}

}  // namespace

void 战斗::声明模板名称() {
    // The panel's nodes are looked up by name; these are where the template keeps them.
    engine::declare_template_names("面板/战斗", {"队伍0", "队伍1", "飞字层", "视图1", "队伍面板", "队伍面板/详情/队伍详情列表",
                                                 "队伍面板/标题文本", "操作栏/0", "操作栏/1", "操作栏/2", "操作栏/3",
                                                 "队伍面板/关闭按钮"});
    engine::declare_template_names("UI/单位",
                                   {"血/境界", "蓝/名称", "血/血1", "蓝/蓝1", "血/气泡", "血/气泡/发言"});
}

std::shared_ptr<角色> 战斗::主角() const { return 资源脚本::单例().玩家()->角色; }

void 战斗::初始化(std::shared_ptr<角色> 敌人, 战斗发起方& 页, int32_t v, std::shared_ptr<道具> dj) {
    节点("队伍面板").set_active(false);
    zy = 页;
    搜刮道具 = std::move(dj);
    战斗开始 = false;
    开始判断战斗结果 = false;
    队伍 = {队伍数组{}, 队伍数组{}};
    判断敌人参战人数(std::move(敌人), v);
    判断玩家方参战人数();
    对象.clear();
    投掷物列表.clear();
    双方人数 = {0, 0};
    更新行动按钮();
    start_routine(初始化战斗());
}

void 战斗::判断敌人参战人数(std::shared_ptr<角色> 敌人, int32_t v) {
    敌人->关系2 = 8;
    队伍[0][1] = 敌人;
    const int32_t 灵兽数 = 方法脚本::随机数(0, 3);
    const int32_t 价值 = 敌人->境界->价值;
    敌人->武器 = 表中挑选(价值, 0);
    敌人->防具 = 表中挑选(价值, 1);
    敌人->功法 = 表中挑选(价值, 7);

    std::vector<std::shared_ptr<道具>> 灵兽;
    for (const auto& d : 资源脚本::单例().道具)
        if (d->价值 <= 价值 && d->分类索引 == 6) 灵兽.push_back(d);
    if (v != 0 || 灵兽.empty()) return;
    constexpr int32_t 灵兽格[] = {0, 2, 3};
    for (int32_t k = 0; k < 灵兽数; ++k) {
        auto 行 = 随机挑选(灵兽, [](const 道具&) { return true; });
        auto 兽 = std::make_shared<角色>(资源脚本::单例(), *行);
        兽->关系2 = 8;
        队伍[0][灵兽格[k]] = 兽;
    }
}

void 战斗::装备(角色& r) const {
    const int32_t 价值 = r.境界->价值;
    r.武器 = 表中挑选(价值, 0);
    r.防具 = 表中挑选(价值, 1);
    r.功法 = 表中挑选(价值, 7);
}

void 战斗::判断玩家方参战人数() {
    auto 主 = 主角();
    auto& 我方 = 队伍[1];
    我方[0] = 主;
    主->武器 = 随机挑选(主->装备背包, [](const 道具& d) { return d.分类索引 == 0; });
    主->防具 = 随机挑选(主->装备背包, [](const 道具& d) { return d.分类索引 == 1; });

    constexpr int32_t 末格 = 10;  // cell 11 of the own side stays free
    int32_t i = 1;
    for (const auto& 亲 : 主->亲人列表) {
        if (已死(*亲)) continue;
        if (i <= 末格 && 主->年龄() <= 30) {
            装备(*亲);
            我方[i++] = 亲;
        } else {
            const float f = 方法脚本::随机数(0.0f, 1.0f);
            if (i <= 末格 && f <= 0.05f) 我方[i++] = 亲;
        }
    }
    if (主->道侣 && !已死(*主->道侣) && i <= 末格) {
        装备(*主->道侣);
        我方[i++] = 主->道侣;
    }
    for (const auto& 友 : 主->好友列表) {
        if (已死(*友)) continue;
        const float f = 方法脚本::随机数(0.0f, 1.0f);
        if (i <= 末格 && f <= 0.05f) 我方[i++] = 友;
    }
    auto 宠物 = 主->宠物列表;
    std::stable_sort(宠物.begin(), 宠物.end(),
                     [](const auto& a, const auto& b) { return a->境界->索引 > b->境界->索引; });
    for (const auto& 宠 : 宠物) {
        if (已死(*宠) || i > 末格) continue;
        装备(*宠);
        我方[i++] = 宠;
    }
}

engine::Routine 战斗::初始化战斗() {
    创建格子();
    co_await engine::next_frame();
    初始化队伍(0);
    初始化队伍(1);
    co_await engine::next_frame();
    开始判断战斗结果 = true;
}

void 战斗::创建格子() {
    格子 = {{0, {}}, {1, {}}};
    auto 新格 = [this](int32_t v, int32_t 索引) -> engine::Node& {
        engine::Node& 格 = 方法->加载<engine::Node>("UI/战斗格子");
        格.name(std::to_string(索引));
        格.set_parent(节点(v == 0 ? "队伍0" : "队伍1"));
        格.local_scale({1, 1});
        格子[v][索引] = 格;
        return 格;
    };
    // The enemy grid lists its cells backwards; its template fills it from the top-right corner, so
    // the two grids mirror each other and cell i of one side faces cell i of the other.
    for (int32_t 索引 = 格子数 - 1; 索引 >= 0; --索引) 新格(0, 索引);
    for (int32_t 索引 = 0; 索引 < 格子数; ++索引) 新格(1, 索引).tag("格子");
}

void 战斗::初始化队伍(int32_t v) {
    双方人数[v] = 0;
    const auto& 发言表 = 资源脚本::单例().发言;
    engine::Ref<战斗> 本(*this);
    for (int32_t 索引 = 0; 索引 < 格子数; ++索引) {
        const auto& r = 队伍[v][索引];
        if (!r) continue;
        engine::Node& 单位 = 方法->加载<engine::Node>("UI/单位");
        单位.set_parent(*格子[v][索引]);
        单位.local_scale({1, 1});
        单位.anchored_position({0, 0});

        单位.at("血/境界").get<engine::Text>()->plain(r->境界->名称);
        单位.at("蓝/名称").get<engine::Text>()->plain(r->名称);
        设置进度(单位, "血/血1", r->血量(), r->血量上限());
        设置进度(单位, "蓝/蓝1", r->灵力(), r->灵力上限());

        if (auto 话 = 发言表.find(r->关系2名称()); 话 != 发言表.end() && !话->second.empty()) {
            const auto& 句 = 话->second;
            单位.at("血/气泡/发言").get<engine::Text>()->plain(
                句[static_cast<size_t>(方法脚本::随机数(0, static_cast<int32_t>(句.size()) - 1))]);
            单位.at("血/气泡").set_active(true);
            start_routine(计时(3, 单位));
        }

        auto* 按钮 = 单位.get<engine::Button>();
        if (v == 0) {
            按钮->on_press([本] {
                if (本 && !本->战斗开始) 本->初始化详情面板(0);
            });
        }
        r->位置 = 索引;
        r->阵营 = v;
        对象[r] = 单位;
        if (r->血量() <= 0) {
            // Fallen in an earlier battle the player fled from: it stays fallen. Counted as living it
            // could never be chosen as a target, and the battle would never end.
            单位.destroy();
            continue;
        }
        双方人数[v] += 1;
        单位.tag(v == 0 ? "单位0" : "单位");
        if (v == 1) {
            auto& 手 = 单位.add<拖拽>();
            手.初始化(r, 节点("视图1"), *this);
            // The card's own button takes the click before the drag handler can: hand it over.
            engine::Ref<拖拽> 手柄(手);
            按钮->on_press([手柄] {
                if (手柄) 手柄->on_click({});
            });
        }
    }
}

engine::Routine 战斗::计时(float f, engine::Ref<engine::Node> o) {
    co_await engine::seconds(f);
    if (o)
        if (auto* 泡 = o->find("血/气泡")) 泡->set_active(false);
}

void 战斗::更新单位属性(const std::shared_ptr<角色>& r) {
    auto it = 对象.find(r);
    if (it == 对象.end() || !it->second) return;  // a fallen unit has no card any more
    设置进度(*it->second, "血/血1", r->血量(), r->血量上限());
    设置进度(*it->second, "蓝/蓝1", r->灵力(), r->灵力上限());
}

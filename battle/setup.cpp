// Entering a battle: who fights on each side, with what, and the grid of cells and unit cards.
#include "battle/battle.hpp"

#include <fmt/format.h>
#include "battle/texts.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "framework/battle_host.hpp"
#include "framework/method_script.hpp"
#include "framework/odds_look.hpp"
#include "framework/settings.hpp"
#include "model/battle_lines.hpp"
#include "model/random.hpp"

using namespace fmt::literals;

namespace {

void 设置进度(engine::Node& 单位, const char* 路径, int32_t 值, int32_t 上限) {
    单位.at(路径).get<engine::Image>()->fill_amount(static_cast<float>(值) / static_cast<float>(上限));
}

}  // namespace

void 战斗::声明模板名称() {
    // The panel's nodes are looked up by name; these are where the template keeps them.
    engine::declare_template_names(
        "面板/战斗", {"队伍0", "队伍1", "飞字层", "视图1", "队伍面板", "队伍面板/详情/队伍详情列表",
                      "队伍面板/标题文本", "操作栏/0", "操作栏/1", "操作栏/2", "操作栏/3",
                      "队伍面板/关闭按钮", "状态", "分隔", "我方标签", "战报", "战报/战报列表", "胜算"});
    engine::declare_template_names("UI/单位",
                                   {"血/境界", "蓝/名称", "血/血1", "蓝/蓝1", "血/气泡", "血/气泡/发言"});
}

std::shared_ptr<角色> 战斗::主角() const {
    return 资源脚本::单例().玩家()->角色;
}

void 战斗::初始化(std::shared_ptr<角色> 敌人, 战斗发起方& 页, int32_t v, std::shared_ptr<道具> dj) {
    节点("队伍面板").set_active(false);
    zy = 页;
    搜刮道具 = std::move(dj);
    战斗开始 = false;
    开始判断战斗结果 = false;
    队伍 = {队伍数组{}, 队伍数组{}};
    显示胜算(*敌人, v);
    判断敌人参战人数(std::move(敌人), v);
    判断玩家方参战人数();
    对象.clear();
    投掷物列表.clear();
    双方人数 = {0, 0};
    更新行动按钮();
    if (auto* 场景 = engine::Scene::current_or_null())
        减少动画_ = 读取设置(场景->platform().preferences()).值.减少动画;
    if (减少动画_)
        布置战报();
    else
        节点("战报").set_active(false);
    来到(场合::战斗);
    start_routine(初始化战斗());
}

void 战斗::显示胜算(const 角色& 敌人, int32_t v) {
    auto& 文 = 必取UI<engine::Text>("胜算");
    const std::string 对阵 = 对阵文字(敌人, *主角());
    文.plain(fmt::format(战斗文本::对阵与胜算, "match"_a = 对阵, "odds"_a = 胜算文字(std::nullopt)));
    文.color(胜算颜色(std::nullopt));
    // Copied before the battle arms the enemy: the same figure as its choice's button showed. The
    // battle does not wait for it: its first screen is read as it opens (the choice had its figure).
    auto 估 = std::make_shared<胜算估算>(资源脚本::单例(), 同一个敌人(敌人), v, 对战胜算种子);
    start_routine(分帧估算(
        估,
        [字 = engine::Ref<engine::Text>(文), 对阵](int32_t 百分比) {
            if (!字) return;
            字->plain(fmt::format(战斗文本::对阵与胜算, "match"_a = 对阵, "odds"_a = 胜算文字(百分比)));
            字->color(胜算颜色(百分比));
        },
        false));
}

void 战斗::判断敌人参战人数(std::shared_ptr<角色> 敌人, int32_t v) {
    规则().判断敌人参战人数(std::move(敌人), v);
}

void 战斗::判断玩家方参战人数() {
    规则().判断玩家方参战人数();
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
    engine::Ref<战斗> 本(*this);
    for (const auto& [索引, r, 发言, 在场] : 规则().初始化队伍(v)) {
        engine::Node& 单位 = 方法->加载<engine::Node>("UI/单位");
        单位.set_parent(*格子[v][索引]);
        单位.local_scale({1, 1});
        单位.anchored_position({0, 0});

        单位.at("血/境界").get<engine::Text>()->plain(r->境界->名称);
        单位.at("蓝/名称").get<engine::Text>()->plain(r->名称);
        设置进度(单位, "血/血1", r->血量(), r->血量上限());
        设置进度(单位, "蓝/蓝1", r->灵力(), r->灵力上限());

        if (发言) {
            if (在场) 记一行(发言文字(r->名称, *发言));
            单位.at("血/气泡/发言").get<engine::Text>()->plain(*发言);
            单位.at("血/气泡").set_active(true);
            start_routine(计时(3, 单位));
        }

        auto* 按钮 = 单位.get<engine::Button>();
        if (v == 0) {
            按钮->on_press([本] {
                if (本 && !本->战斗开始) 本->初始化详情面板(0);
            });
        }
        对象[r] = 单位;
        if (!在场) {
            单位.destroy();  // fallen in an earlier battle: it stays fallen
            continue;
        }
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

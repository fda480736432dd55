/*
 * Fills the map panel with one entry per place, locks those above the protagonist's level and
 * carries out the journey when an open one is pressed. start() builds the entries and the rows in
 * 行_, then starts a routine that works out the odds row by row and rewrites each row's text. A
 * press goes through 请求前往, which reads the same rows to decide whether to ask first, then 前往 sets
 * the player's place and 标出当前 moves the marker. Presses can come before the odds do, so a row
 * without them is judged by realm level.
 */
#include "panels/map.hpp"

#include <fmt/format.h>
#include "panels/texts.hpp"

#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/button.hpp"
#include "engine/template_check.hpp"
#include "framework/confirm.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/odds_look.hpp"
#include "model/errors.hpp"
#include "model/odds.hpp"
#include "model/random.hpp"
#include "model/records.hpp"
#include "panels/side_panels.hpp"

using namespace fmt::literals;

namespace {

// Null matches nothing, and two separate places that both lack a name are not taken for the same
// one.
bool 同一处(const std::shared_ptr<地点>& a, const std::shared_ptr<地点>& b) {
    return a && b && (a == b || (!a->名称.empty() && a->名称 == b->名称));
}

}  // namespace

void 地图::声明模板名称() {
    engine::declare_template_names("面板/地图", {"地图视图/地图列表", "0"});
    engine::declare_template_names("UI/地图", {"解锁等级", "当前", "危险"});
}

void 地图::显示() {
    方法脚本::单例().显示一次<地图>("地图", 2);
}

void 地图::start() {
    engine::Node& 列表 = 节点("地图列表");
    方法->清理(列表, 0);
    auto& 资源 = 资源脚本::单例();
    const 角色& 主 = 当前主角();
    if (!主.境界) throw 规则错误("主角没有境界，无法打开地图");
    const int32_t 等级 = 主.境界->等级;
    engine::Ref<地图> 本(*this);
    行_.clear();
    for (const auto& [键, 点] : 资源.地点) {
        engine::Node& 项 = 方法->加载<engine::Node>("UI/地图");
        if (!点->名称.empty()) 项.name(点->名称);
        项.set_parent(列表);
        项.local_scale({1, 1});
        auto* 标签 = 项.get<engine::Text>();
        auto* 按钮 = 项.get<engine::Button>();
        if (!标签 || !按钮) throw engine::LookupError("UI/地图 的根节点要有文字和按钮");
        auto* 解锁 = 项.at("解锁等级").get<engine::Text>();
        if (!解锁) throw engine::LookupError("UI/地图 的「解锁等级」要有文字");
        标签->plain(点->名称);
        // An entry whose 危险 node has no text gets no row, and so neither odds nor a question
        // before the journey.
        if (auto* 危险 = 项.at("危险").get<engine::Text>()) {
            const auto 所遇 = 地点所遇境界(资源, *点);
            地点行 行{点,
                      engine::Ref<engine::Text>(*危险),
                      所遇.低 ? fmt::format(面板文本::遇见, "low"_a = 所遇.低->名称, "high"_a = 所遇.高->名称)
                              : std::string(面板文本::遇见无人),
                      所遇.低 ? 所遇.低->名称 : "",
                      所遇.低 ? 所遇.低->等级 : 0,
                      std::nullopt};
            // Written once now, with the odds still unset, so the row has its text before the
            // routine reaches it.
            写危险(行);
            行_.push_back(std::move(行));
        }
        engine::Node& 当前 = 项.at("当前");
        当前.set_active(同一处(当前玩家().地点, 点));
        if (当前.active_self()) 当前标记_ = 当前;
        if (等级 < 点->解锁等级) {
            // The rule is keyed one below the unlock level: a place that opens at 12 is looked up
            // under 11. A missing key throws and ends the whole build.
            auto 规则 = 资源.境界生成规则.find(点->解锁等级 - 1);
            if (规则 == 资源.境界生成规则.end())
                throw 规则错误(fmt::format(面板文本::无所需境界, "place"_a = 点->名称,
                                           "level"_a = 点->解锁等级, "key"_a = 点->解锁等级 - 1));
            解锁->plain(fmt::format(面板文本::所需境界, "realm"_a = 规则->second->名称));
            按钮->interactable(false);
        } else {
            解锁->plain("");
            engine::Ref<engine::Text> 标(*标签);
            engine::Ref<engine::Node> 标记(当前);
            按钮->on_press([本, 标, 标记, 点 = 点] {
                if (!本 || !标) return;
                本->请求前往(*标, 点, 标记);
            });
        }
    }
    start_routine(估计各地胜算());
}

void 地图::写危险(地点行& 行) {
    auto* 文 = 行.危险.get();
    if (!文) return;
    文->plain((行.最低境界.empty()
                   ? 行.所遇
                   : fmt::format(面板文本::所遇与胜算, "met"_a = 行.所遇, "odds"_a = 胜算文字(行.胜算))) +
              "\n" + 地点机缘文字(*行.点));
    // The first line's colour says at a glance how it would go: safe, even, risky, deadly.
    文->color(胜算颜色(行.胜算));
}

engine::Routine 地图::估计各地胜算() {
    // Its own stream, seeded by the place: the same state shows the same odds every time.
    for (size_t i = 0; i < 行_.size(); ++i) {
        if (行_[i].最低境界.empty()) continue;  // no one to meet there
        // The seed differs by place index: index 3 gives 0x5eed + 3 = 0x5ef0.
        auto 估 = std::make_shared<胜算估算>(资源脚本::单例(), 地点的人(资源脚本::单例(), 行_[i].点), 1,
                                             0x5eedu + static_cast<uint32_t>(行_[i].点->索引));
        while (!估->推进(50)) co_await engine::seconds(1.0f / 60);
        行_[i].胜算 = 估->结果().百分比();
        写危险(行_[i]);
    }
}

void 地图::请求前往(engine::Text& 标签, const std::shared_ptr<地点>& 点, engine::Ref<engine::Node> 标记) {
    engine::Ref<地图> 本(*this);
    engine::Ref<engine::Text> 标(标签);
    auto 动身 = [本, 标, 点, 标记] {
        if (!本 || !标) return;
        本->前往(*标, 点);
        本->标出当前(标记);
    };
    const int32_t 等级 = 当前主角().境界 ? 当前主角().境界->等级 : 0;
    for (const auto& 行 : 行_) {
        // Going where the player already is never asks.
        if (行.点 != 点 || 同一处(当前玩家().地点, 点)) continue;
        // Until its odds are in, a place whose least being outranks the protagonist asks as well.
        if (行.胜算 ? 胜算等级(*行.胜算) == 3 : !行.最低境界.empty() && 行.最低等级 > 等级) {
            请确认(行.胜算
                       ? fmt::format(面板文本::凶险胜算, "place"_a = 点->名称, "odds"_a = 胜算文字(行.胜算))
                       : fmt::format(面板文本::凶险境界, "place"_a = 点->名称, "realm"_a = 行.最低境界),
                   动身);
            return;
        }
    }
    动身();
}

void 地图::前往(engine::Text& 标签, const std::shared_ptr<地点>& 点) {
    // The label chosen before gets its bare name back, which is why 选中地点 is kept beside it.
    if (选中) 选中->plain(选中地点);
    选中 = 标签;
    选中地点 = 点->名称;
    标签.plain(fmt::format(面板文本::选中, "place"_a = 点->名称));
    // Set before the event and the music call, because the music's 此地心境 picks its mood from the
    // player's place.
    当前玩家().地点 = 点;
    事件脚本::单例().触发事件("更新地图");
    来到(场合::地点);
}

void 地图::标出当前(engine::Ref<engine::Node> 标记) {
    // Old off first, then new on: if both are the same node, it ends up shown.
    if (auto* 旧 = 当前标记_.get()) 旧->set_active(false);
    当前标记_ = 标记;
    if (auto* 新 = 标记.get()) 新->set_active(true);
}

void 地图::点击(const std::string& 名称) {
    if (名称 == "0") 关闭面板();
}

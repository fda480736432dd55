// The battle in words: the list of actions a player who asked for less motion reads instead of
// flying texts and numbers, and the battle's form in text mode (the sides as tables, keys that stay
// put as units fall, "swap" for a drag).
#include <algorithm>

#include "battle/texts.hpp"
#include <charconv>

#include <fmt/format.h>

#include "battle/battle.hpp"
#include "engine/button.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"

using namespace fmt::literals;

namespace {

// How small the grids get to make room for the list: the list sits between the own grid and the
// action bar, as large as the template makes it.
constexpr float 战报格子缩放 = 0.8f;
// Lines kept in the list; a long battle drops its oldest.
constexpr size_t 战报行上限 = 200;

// Terminal columns of a UTF-8 text: CJK and full-width characters take two.
size_t 显示宽度(const std::string& s) {
    size_t 宽 = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t 长 = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        宽 += 长 >= 3 ? 2 : 1;
        i += 长;
    }
    return 宽;
}

std::string 补齐(const std::string& s, size_t 宽) {
    const size_t 已有 = 显示宽度(s);
    return 已有 >= 宽 ? s + " " : s + std::string(宽 - 已有, ' ');
}

std::string 表行(const std::string& 格, const std::string& 排, const std::string& 名称,
                 const std::string& 境界, const std::string& 血量, const std::string& 灵力) {
    return 补齐(格, 4) + 补齐(排, 6) + 补齐(名称, 18) + 补齐(境界, 12) + 补齐(血量, 13) + 灵力;
}

// Four cells a row; the lowest numbers face the other side.
std::string 排名(int32_t 格) {
    return std::string(格 < 4 ? 战斗文本::前排 : 格 < 8 ? 战斗文本::中排 : 战斗文本::后排);
}

// The keys of text mode: fixed, so a fallen unit or an open list moves none of them.
const char* const 行动键[] = {"1", "2", "3", "4"};  // the buttons "0" … "3"
constexpr const char* 敌方详情键 = "5";
constexpr const char* 我方详情键 = "6";
constexpr const char* 关闭键 = "7";
constexpr int32_t 使用键起 = 8;

bool 读格(std::string_view 文, int32_t& 格) {
    auto [尾, 错] = std::from_chars(文.data(), 文.data() + 文.size(), 格);
    return 错 == std::errc{} && 尾 == 文.data() + 文.size() && 格 >= 0 && 格 < 战场::格子数;
}

}  // namespace

void 战斗::记一行(std::string 行) {
    engine::tell_text_reader(行);
    if (减少动画_) {
        engine::Node& 列表 = 节点("战报列表");
        engine::Node& 条 = 方法->加载<engine::Node>("UI/战报行");
        条.set_parent(列表);
        条.local_scale({1, 1});
        条.get<engine::Text>()->plain(行);
        // Lines of one frame all land before the destroyed ones go: count only those staying.
        size_t 留 = 0;
        for (size_t i = 0; i < 列表.child_count(); ++i) 留 += 列表.child(i).destroy_pending() ? 0 : 1;
        for (size_t i = 0; 留 > 战报行上限 && i < 列表.child_count(); ++i)
            if (!列表.child(i).destroy_pending()) {
                列表.child(i).destroy();
                --留;
            }
        if (auto* 卷 = 节点("战报").get<engine::ScrollView>())
            卷->vertical_position(0);  // the newest in view
    }
    战报_.push_back(std::move(行));
}

void 战斗::布置战报() {
    // The enemy grid shrinks towards its top; everything under it moves up by what it gave, and the
    // own grid shrinks the same way, so the list below fits above the action bar.
    engine::Node& 敌 = 节点("队伍0");
    const float 让出 = 敌.size().y * (1 - 战报格子缩放);
    敌.local_scale({战报格子缩放, 战报格子缩放});
    for (const char* 名 : {"分隔", "我方标签", "队伍1"}) {
        engine::Node& n = 节点(名);
        n.anchored_position(n.anchored_position() + engine::Vec2{0, 让出});
    }
    节点("队伍1").local_scale({战报格子缩放, 战报格子缩放});
}

// --- text mode -----------------------------------------------------------------------------------

std::vector<engine::KeyedLine> 战斗::text_lines() {
    std::vector<engine::KeyedLine> 行;
    if (已结束_) return 行;
    if (auto* 胜算 = 获取UI<engine::Text>("胜算")) 行.emplace_back(胜算->plain_text());
    if (auto* 状态 = 获取UI<engine::Text>("状态")) 行.emplace_back(状态->plain_text());
    for (int32_t v : {0, 1}) {
        行.emplace_back(std::string(v == 0 ? 战斗文本::敌方单位 : 战斗文本::我方单位));
        行.emplace_back(表行(std::string(战斗文本::表头格), std::string(战斗文本::表头排),
                             std::string(战斗文本::表头名称), std::string(战斗文本::表头境界),
                             std::string(战斗文本::表头血量), std::string(战斗文本::表头灵力)));
        // Until the units enter (a frame after the panel opens) their cells are still those of an
        // earlier battle: the starting cell stands for it then.
        const bool 已入场 = !对象.empty();
        std::vector<std::pair<int32_t, std::shared_ptr<角色>>> 队;
        const auto& 方 = 队伍[static_cast<size_t>(v)];
        for (size_t 格 = 0; 格 < 方.size(); ++格)
            if (const auto& r = 方[格]) 队.emplace_back(已入场 ? r->位置 : static_cast<int32_t>(格), r);
        std::stable_sort(队.begin(), 队.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [格, r] : 队) {
            std::string 一行 = 表行(std::to_string(格), 排名(格), r->名称, r->境界 ? r->境界->名称 : "",
                                    fmt::format("{0}/{1}", r->血量(), r->血量上限()),
                                    fmt::format("{0}/{1}", r->灵力(), r->灵力上限()));
            if (r->血量() == 0) 一行 += 战斗文本::阵亡;
            行.emplace_back(std::move(一行));
        }
    }

    engine::Ref<战斗> 本(*this);
    auto 按 = [](engine::Button& b) -> std::function<void()> {
        if (!b.interactable()) return {};
        engine::Ref<engine::Button> 钮(b);
        return [钮] {
            if (钮) 钮->press();
        };
    };
    if (节点("队伍面板").active_self()) {
        行.emplace_back(必取UI<engine::Text>("标题文本").plain_text());
        engine::Node& 列表 = 节点("队伍详情列表");
        int32_t 键 = 使用键起;
        for (size_t i = 0; i < 列表.child_count(); ++i) {
            engine::Node& 条 = 列表.child(i);
            if (!条.active_self() || 条.destroy_pending()) continue;
            if (auto* 介绍 = 条.find("介绍"))
                if (auto* 文 = 介绍->get<engine::Text>()) {
                    const std::string 全 = 文->plain_text();
                    for (size_t 起 = 0; 起 <= 全.size();) {
                        size_t 止 = std::min(全.find('\n', 起), 全.size());
                        if (止 > 起) 行.emplace_back(全.substr(起, 止 - 起));
                        起 = 止 + 1;
                    }
                }
            if (auto* 使用 = 条.find("使用"); 使用 && 使用->active_self())
                if (auto* 钮 = 使用->get<engine::Button>())
                    行.emplace_back(钮->label(), std::to_string(键++), 战斗开始 ? nullptr : 按(*钮));
        }
        行.emplace_back(必取UI<engine::Button>("关闭按钮").label(), 关闭键,
                        按(必取UI<engine::Button>("关闭按钮")));
    }
    for (int32_t i = 0; i < 4; ++i) {
        auto& 钮 = 必取UI<engine::Button>(std::to_string(i));
        行.emplace_back(钮.label(), 行动键[i], 按(钮));
    }
    auto 详情 = [本](int32_t v) -> std::function<void()> {
        return [本, v] {
            if (本 && !本->战斗开始 && !本->已结束()) 本->初始化详情面板(v);
        };
    };
    行.emplace_back(std::string(战斗文本::敌方单位详情), 敌方详情键, 战斗开始 ? nullptr : 详情(0));
    行.emplace_back(std::string(战斗文本::我方单位详情), 我方详情键, 战斗开始 ? nullptr : 详情(1));
    if (!战斗开始) 行.emplace_back(std::string(战斗文本::换位));
    return 行;
}

engine::TextReply 战斗::text_command(const std::string& line) {
    if (line != "swap" && line.rfind("swap ", 0) != 0) return {};
    std::string_view 余(line);
    余.remove_prefix(4);
    std::vector<std::string_view> 词;
    while (!余.empty()) {
        const size_t 起 = 余.find_first_not_of(' ');
        if (起 == std::string_view::npos) break;
        余.remove_prefix(起);
        const size_t 止 = std::min(余.find(' '), 余.size());
        词.push_back(余.substr(0, 止));
        余.remove_prefix(止);
    }
    int32_t 从 = 0, 到 = 0;
    if (词.size() != 2 || !读格(词[0], 从) || !读格(词[1], 到))
        return engine::TextReply::say(std::string(战斗文本::换位用法));
    if (std::string 阻碍 = 换位阻碍(从, 到); !阻碍.empty()) return engine::TextReply::say(阻碍);
    engine::Ref<战斗> 本(*this);
    return engine::TextReply::then([本, 从, 到] {
        if (本) 本->换位(从, 到);
    });
}

// --- swap ----------------------------------------------------------------------------------------

std::shared_ptr<角色> 战斗::格中单位(int32_t 格) const {
    for (const auto& r : 队伍[1]) {
        if (!r || r->位置 != 格 || r->血量() <= 0) continue;
        if (auto it = 对象.find(r); it != 对象.end() && it->second) return r;
    }
    return nullptr;
}

std::string 战斗::换位阻碍(int32_t 从, int32_t 到) const {
    if (已结束_) return std::string(战斗文本::战斗已结束);
    if (战斗开始) return std::string(战斗文本::交战中不能换位);
    if (!格中单位(从) && !格中单位(到)) return fmt::format(战斗文本::两格都空, "from"_a = 从, "to"_a = 到);
    return {};
}

std::string 战斗::换位(int32_t 从, int32_t 到) {
    if (std::string 阻碍 = 换位阻碍(从, 到); !阻碍.empty()) return 阻碍;
    if (从 == 到) return {};
    if (!格中单位(从)) std::swap(从, 到);  // the one unit of the two moves into the empty cell
    engine::Node& 单位 = *对象.at(格中单位(从));
    engine::Node* 目标 = nullptr;
    if (auto 对方 = 格中单位(到))
        目标 = 对象.at(对方).get();
    else
        目标 = 格子[1][到].get();
    if (auto* 手 = 单位.get<拖拽>()) 手->放到(目标);
    return {};
}

/*
 * Reads the rows of the yearly event chain from XML, sorts them by 序, and checks in a second pass
 * that they fit the rules. Reading covers what one row shows by itself, such as numbers, condition
 * syntax and template syntax, and throws at the first fault. Checking looks names up in the
 * condition, effect and place lists and reports through a callback, so it can go on to the next
 * problem. It relies on the sorted order, because the last row has to be the one that always
 * happens.
 */
#include "data/chain_table.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "data/texts.hpp"
#include "engine/compat.hpp"
#include "model/place_fields.hpp"

using namespace fmt::literals;

namespace {

namespace 文 = 数据文本;

constexpr const char* 表名 = "年事";

// The noreturn mark lets functions such as 读条件 end in a catch block without returning a value.
[[noreturn]] void 报(const xml节点& 节点, std::string_view 属性, const std::string& 说明) {
    节点.报错(属性, 说明);
}

// Returns nullopt instead of reporting, because 读机会项 still has to decide whether the text is a
// column name. The fixed format takes no exponent, so "1e-1" stops at the e and is refused;
// isfinite keeps out inf and nan.
std::optional<float> 读小数(std::string_view 值) {
    float 结果 = 0;
    auto [尾, 错] = engine::from_chars(值.data(), 值.data() + 值.size(), 结果, std::chars_format::fixed);
    if (值.empty() || 错 != std::errc{} || 尾 != 值.data() + 值.size() || !std::isfinite(结果))
        return std::nullopt;
    return 结果;
}

std::string_view 去空白(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A chance is either a number or the name of a column, and a non-empty 列 is what marks the second
// kind: "0.3" gives {0.3, ""}, while a name gives {0, name}. Whether the column exists and the
// number lies in range is left to 查机会项.
机会项 读机会项(const xml节点& 节点, std::string_view 文本) {
    文本 = 去空白(文本);
    if (文本.empty()) 报(节点, "机会", std::string(文::缺少概率));
    if (const auto 数 = 读小数(文本)) return {*数, {}};
    // Text that starts like a number but did not parse, such as "0.3x", is reported as a bad
    // number here; otherwise it would pass as a column name and fail later with a misleading
    // message.
    if ((文本[0] >= '0' && 文本[0] <= '9') || 文本[0] == '-' || 文本[0] == '.')
        报(节点, "机会", fmt::format(文::不是小数, "value"_a = 文本));
    return {0, std::string(文本)};
}

条件式 读条件(const xml节点& 节点, const char* 属性) {
    try {
        return 条件式::解析(节点.节点.attribute(属性).value());
    } catch (const 式错误& e) {
        报(节点, 属性, e.what());
    }
}

// Accepts a single chance or the form "condition ? chance : chance". With "C ? 0.5 : 0.2" the
// question mark is at 2 and the colon at 8, so 若 is parsed from "C ", 是 takes the five characters
// from 3 and becomes 0.5, and 否 becomes 0.2. Without a question mark 若 stays unset and only 是 is
// filled.
年事机会 读机会(const xml节点& 节点) {
    const std::string_view 文本 = 节点.节点.attribute("机会").value();
    年事机会 m;
    const auto 问号 = 文本.find('?');
    if (问号 == std::string_view::npos) {
        m.是 = 读机会项(节点, 文本);
        return m;
    }
    // The search starts at the question mark, so a colon inside the condition is not taken for the
    // separator.
    const auto 冒号 = 文本.find(':', 问号);
    if (冒号 == std::string_view::npos) 报(节点, "机会", std::string(文::机会缺冒号));
    try {
        m.若 = 条件式::解析(文本.substr(0, 问号));
    } catch (const 式错误& e) {
        报(节点, "机会", e.what());
    }
    m.是 = 读机会项(节点, 文本.substr(问号 + 1, 冒号 - 问号 - 1));
    m.否 = 读机会项(节点, 文本.substr(冒号 + 1));
    return m;
}

// Stores the text and parses its placeholders only to bring out syntax errors; the names found are
// dropped here and compared with the effect's list in 查模板. An absent attribute gives an empty
// template, which is why 答 and 动态 may be left out at this stage.
void 读模板(const xml节点& 节点, const char* 属性, std::string& 到) {
    到 = 节点.节点.attribute(属性).value();
    try {
        模板占位(到);
    } catch (const 式错误& e) {
        报(节点, 属性, e.what());
    }
}

年事按钮 读按钮(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element || std::string_view(节点.节点.name()) != "按钮")
        报(节点, "", std::string(文::只能放按钮));
    // Unknown attributes are refused first, so a misspelt name is reported as such and not as a
    // missing 标签 or a wrong 种类.
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n != "标签" && n != "种类" && n != "答" && n != "动态")
            报(节点, n, std::string(文::不是按钮属性));
    }
    年事按钮 b;
    if (!节点.节点.attribute("标签")) 报(节点, "标签", std::string(文::缺少));
    b.标签 = 节点.节点.attribute("标签").value();
    const std::string_view 种类 = 节点.节点.attribute("种类").value();
    const auto k = 抉择种类名(种类);
    if (!k) 报(节点, "种类", fmt::format(文::按钮种类不对, "value"_a = 种类));
    b.种类 = *k;
    读模板(节点, "答", b.答);
    读模板(节点, "动态", b.动态);
    return b;
}

年事行 读行(const xml节点& 节点) {
    if (节点.节点.type() != pugi::node_element)
        报(节点, "", fmt::format(文::只能放元素, "holder"_a = 文::根下));
    if (std::string_view(节点.节点.name()) != "年事") 报(节点, "", std::string(文::年事行元素));
    年事行 行;
    for (auto a = 节点.节点.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view n = a.name();
        if (n == "序") {
            int32_t 序 = 0;
            const std::string_view v = a.value();
            auto [尾, 错] = std::from_chars(v.data(), v.data() + v.size(), 序);
            if (v.empty() || 错 != std::errc{} || 尾 != v.data() + v.size())
                报(节点, n, fmt::format(文::不是整数, "value"_a = v));
            行.序 = 序;
        } else if (n == "名") {
            行.名 = a.value();
        } else if (n == "段") {
            行.段 = a.value();
        } else if (n == "条件") {
            行.条件 = 读条件(节点, "条件");
        } else if (n == "另需") {
            行.另需 = 读条件(节点, "另需");
        } else if (n == "机会") {
            行.机会 = 读机会(节点);
        } else if (n == "效果") {
            行.效果 = a.value();
        } else if (n == "文字") {
            读模板(节点, "文字", 行.文字);
        } else if (n.starts_with("文字.") && n.size() > std::string_view("文字.").size()) {
            // What follows the dot is the variant's key, so 文字.甲 fills 变体["甲"]. A bare "文字." with
            // nothing after it falls through to the unknown-column error.
            读模板(节点, a.name(), 行.变体[std::string(n.substr(std::string_view("文字.").size()))]);
        } else if (n == "问") {
            读模板(节点, "问", 行.问);
        } else if (n == "接着") {
            const std::string_view v = a.value();
            if (v != "是" && v != "否") 报(节点, n, std::string(文::应为是否));
            行.接着 = v == "是";
        } else {
            报(节点, n, std::string(文::不是年事列));
        }
    }
    // Tested on the attribute itself, since any int32 is accepted as 序 and no value could stand
    // for a missing one.
    if (!节点.节点.attribute("序")) 报(节点, "序", std::string(文::缺少));
    if (行.名.empty()) 报(节点, "名", std::string(文::缺少));
    // Each child goes to 读按钮, which refuses whatever is not a 按钮 element. File order is kept, and
    // the checks number the buttons by it.
    for (auto 子 : 节点.节点.children()) 行.按钮.push_back(读按钮(节点.子(子)));
    return 行;
}

}  // namespace

void 加载年事表(游戏表格& 表, const 文本资源读取& 读取, 数据行号* 行号) {
    std::vector<std::pair<年事行, 数据行号::位置>> 读到;
    读取xml(读取, 表名, [&](const xml节点& 节点) {
        auto 行 = 读行(节点);
        for (const auto& [前, 处] : 读到) {
            // Each row is compared with the ones before it, so the error points at the later of
            // two duplicates.
            if (前.序 == 行.序) 报(节点, "序", fmt::format(文::索引重复, "key"_a = 行.序));
            if (前.名 == 行.名) 报(节点, "名", fmt::format(文::名重复, "name"_a = 行.名));
        }
        读到.push_back({std::move(行), {节点.文件(), 节点.行()}});
    });
    // Sorted while each row is still paired with its position, so both move together: rows with 序
    // 30, 10, 20 end as 10, 20, 30 with their own line numbers.
    std::stable_sort(读到.begin(), 读到.end(),
                     [](const auto& a, const auto& b) { return a.first.序 < b.first.序; });
    表.年事表.clear();
    表.年事表.reserve(读到.size());
    for (auto& [行, 处] : 读到) 表.年事表.push_back(std::move(行));
    // The index is keyed by address, so it is filled only after the last push_back; 检查年事表 finds
    // the line by the address of the same element.
    if (行号)
        for (std::size_t i = 0; i < 读到.size(); ++i) 行号->记录[&表.年事表[i]] = 读到[i].second;
}

namespace {

void 查条件名(const 条件式& 式, const char* 属性, const std::function<void(std::string)>& 说) {
    const auto& 可用 = 年事条件名();
    for (const auto& n : 式.用到的名())
        if (std::find(可用.begin(), 可用.end(), n) == 可用.end()) {
            // The message lists the names that are allowed, so whoever edits the table can pick
            // one.
            std::string 名单;
            for (auto m : 可用) 名单.append(名单.empty() ? "" : 文::名单分隔).append(m);
            说(fmt::format(文::条件名未知, "attribute"_a = 属性, "name"_a = n, "names"_a = 名单));
        }
}

void 查机会项(const 机会项& 项, const std::function<void(std::string)>& 说) {
    if (项.列.empty()) {
        // Written as a negated range so that a NaN, which fails both comparisons, is reported too.
        if (!(项.数 >= 0.0f && 项.数 <= 1.0f))
            说(fmt::format(文::概率越界, "field"_a = fmt::format(文::称属性, "attribute"_a = "机会")));
    } else if (!地点机会列(项.列)) {
        说(fmt::format(文::机会列未知, "column"_a = 项.列));
    }
}

// 处: "属性 文字", "第 1 个按钮「学习」的 答".
void 查模板(const std::string& 模板, const std::string& 处, const std::vector<std::string_view>& 可用,
            bool 有事, const std::function<void(std::string)>& 说) {
    for (const auto& n : 模板占位(模板)) {
        // 事 is accepted in the question, the answers and the feed lines whatever the effect
        // offers, but not in 文字 or its variants, for which the caller passes false.
        if (有事 && n == "事") continue;
        if (std::find(可用.begin(), 可用.end(), n) == 可用.end())
            说(fmt::format(文::占位未知, "where"_a = 处, "name"_a = n) +
               std::string(可用.empty() ? 文::不给占位 : ""));
    }
}

}  // namespace

void 检查年事表(const 游戏表格& 表, const 数据行号* 行号,
                const std::function<void(std::string 位置, std::string 说明)>& 记) {
    if (表.年事表.empty()) {
        记(表名, std::string(文::年事表空));
        return;
    }
    for (const auto& 行 : 表.年事表) {
        std::string 位置 = fmt::format(文::年事行, "order"_a = 行.序);
        if (行号)
            if (const auto* p = 行号->找(&行))
                位置 = fmt::format(文::文件行, "file"_a = p->文件, "line"_a = p->行);
        const auto 说 = [&](std::string 说明) {
            记(位置, fmt::format(文::年事行的, "name"_a = 行.名, "what"_a = 说明));
        };

        if (!行.段.empty() && 行.段 != "奇遇") 说(fmt::format(文::段不对, "value"_a = 行.段));
        if (行.条件) 查条件名(*行.条件, "条件", 说);
        if (行.另需) 查条件名(*行.另需, "另需", 说);
        if (行.机会) {
            if (行.机会->若) 查条件名(*行.机会->若, "机会", 说);
            查机会项(行.机会->是, 说);
            if (行.机会->若) 查机会项(行.机会->否, 说);
        }
        // Stays null both for a row without an effect and for an unknown one. In either case no
        // placeholders are on offer, so one wrong effect name can also bring reports about the
        // row's templates.
        const 年事效果说明* 效果 = nullptr;
        if (!行.效果.empty()) {
            效果 = 找年事效果(行.效果);
            if (!效果) {
                std::string 名单;
                for (const auto& e : 年事效果表()) 名单.append(名单.empty() ? "" : 文::名单分隔).append(e.名);
                说(fmt::format(文::效果未知, "value"_a = 行.效果, "names"_a = 名单));
            }
        }
        const std::vector<std::string_view> 无;
        const auto& 占位 = 效果 ? 效果->占位 : 无;
        const bool 有战斗 = 效果 && 效果->战斗;

        // A row marked 接着 must carry no text, question, variant or button, so the checks on those
        // do not apply to it.
        if (行.接着) {
            if (!行.文字.empty() || !行.问.empty() || !行.按钮.empty() || !行.变体.empty())
                说(std::string(文::接着多余));
            continue;
        }
        if (行.文字.empty()) 说(std::string(文::缺少文字));
        查模板(行.文字, fmt::format(文::称属性, "attribute"_a = "文字"), 占位, false, 说);
        for (const auto& [变, 模板] : 行.变体) {
            const std::string 属性 = "文字." + 变;
            // A variant text is of use only if the row's effect names that variant; without an
            // effect each variant is reported.
            if (!效果 || std::find(效果->变体.begin(), 效果->变体.end(), 变) == 效果->变体.end())
                说(fmt::format(文::变体用不上, "attribute"_a = 属性, "variant"_a = 变));
            查模板(模板, fmt::format(文::称属性, "attribute"_a = 属性), 占位, false, 说);
        }
        查模板(行.问, fmt::format(文::称属性, "attribute"_a = "问"), 占位, true, 说);

        for (std::size_t i = 0; i < 行.按钮.size(); ++i) {
            const auto& b = 行.按钮[i];
            const std::string 第 = fmt::format(文::第几个按钮, "number"_a = i + 1);
            if (b.标签.empty()) 说(fmt::format(文::缺少标签, "which"_a = 第));
            const std::string 谁 = fmt::format(文::按钮称, "which"_a = 第, "label"_a = b.标签);
            const auto k = b.种类;
            // These kinds must have an answer text and the others must not; 拒绝 alone needs 动态 as
            // well. Both directions are reported, so a text that would not be used does not go
            // unnoticed.
            const bool 要答 = k == 抉择种类::忍 || k == 抉择种类::战 || k == 抉择种类::学习 ||
                              k == 抉择种类::放弃学习 || k == 抉择种类::拒绝;
            if (要答 && b.答.empty()) 说(fmt::format(文::缺少答, "which"_a = 谁));
            if (!要答 && !b.答.empty()) 说(fmt::format(文::答用不上, "which"_a = 谁));
            if (k == 抉择种类::拒绝 && b.动态.empty()) 说(fmt::format(文::缺少动态, "which"_a = 谁));
            if (k != 抉择种类::拒绝 && !b.动态.empty()) 说(fmt::format(文::动态用不上, "which"_a = 谁));
            查模板(b.答, fmt::format(文::按钮的答, "which"_a = 谁), 占位, true, 说);
            查模板(b.动态, fmt::format(文::按钮的动态, "which"_a = 谁), 占位, true, 说);
            if (k == 抉择种类::战 && !有战斗) 说(fmt::format(文::开战无战斗, "which"_a = 谁));
            // What these buttons act on only the study offer and the proposal give.
            if ((k == 抉择种类::学习 || k == 抉择种类::放弃学习) && 行.效果 != "功法机会")
                说(fmt::format(文::只跟功法机会, "which"_a = 谁));
            if ((k == 抉择种类::拒绝 || k == 抉择种类::同意) && 行.效果 != "求婚")
                说(fmt::format(文::只跟求婚, "which"_a = 谁));
        }
        // A row without buttons is accepted only when its effect brings a fight.
        if (行.按钮.empty() && !有战斗) 说(std::string(文::无路可走));

        const bool 最后 = &行 == &表.年事表.back();
        // A row is certain when it has no condition, chance or further requirement, and its
        // effect, if it has one, is marked 必成. The last row must be certain and lie in the 奇遇
        // section, so a chance of 1 on it is still reported.
        const bool 必发生 = !行.条件 && !行.机会 && !行.另需 && (!效果 || 效果->必成);
        if (最后 && (!必发生 || 行.段 != "奇遇")) 说(std::string(文::最后一行));
    }
}

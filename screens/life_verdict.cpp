/*
 * Judges a life record against the loaded title table and the grade rules, and builds the text the
 * screens print. For a slot, the record is first looked up in 往生 by the life's 编号.
 */
#include "screens/life_verdict.hpp"

#include <fmt/format.h>

#include "framework/registry.hpp"
#include "model/life_grade.hpp"
#include "screens/life_story.hpp"

std::string 此生称号名(const 往生记录& r) {
    const auto* 行 = 此生称号(资源脚本::单例().称号表, r);
    return 行 ? 行->名称 : std::string();
}

std::string 此生评语(const 往生记录& r) {
    std::string s = r.一命 ? "一命：只此一生\n" : "";
    if (const auto* 行 = 此生称号(资源脚本::单例().称号表, r))
        s += 行->说明.empty() ? fmt::format("称号：{0}\n", 行->名称)
                              : fmt::format("称号：{0}（{1}）\n", 行->名称, 行->说明);
    return s + 评价文字(评价此生(r));
}

std::string 存档称号(const 玩家& 槽) {
    if (!槽.角色) return {};
    const auto& 根 = 资源脚本::单例().存档;
    if (!根) return {};
    // A title is judged at an end: a life that never ended has none yet.
    const auto* 已有 = 根->往生.找(槽.经历.编号);
    if (!已有) return {};
    // A record made at 60 with the slot now at 75 means play went on, so the slot is judged afresh
    // under the old 结局.
    return 此生称号名(槽.角色->_年龄 <= 已有->年龄 ? *已有 : 此生记事::记录此生(槽, 已有->结局));
}

std::string 存档附注(const 玩家& 槽) {
    std::string s;
    if (const auto 称号 = 存档称号(槽); !称号.empty()) s += "　" + 称号;
    if (槽.经历.一命) s += 槽.经历.已了 ? "　一命·已终" : "　一命";
    return s;
}

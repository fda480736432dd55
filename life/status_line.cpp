/*
 * Builds the text-mode status line from the slot: the protagonist's part when there is one, then
 * stones and place; a missing realm or place prints as empty text.
 */
#include "life/status_line.hpp"

#include <fmt/format.h>

#include "model/records.hpp"

std::string 主页状态行(const 玩家& 槽) {
    std::string 行;
    if (const auto& z = 槽.角色)
        行 = fmt::format("{0}　{1}岁　{2}　血量{3}/{4}　灵力{5}/{6}　", z->名称, z->_年龄,
                         z->境界 ? z->境界->名称 : std::string(), z->血量(), z->血量上限(), z->灵力(),
                         z->灵力上限());
    return 行 + fmt::format("灵石{0}　{1}", 槽.灵石(), 槽.地点 ? 槽.地点->名称 : std::string());
}

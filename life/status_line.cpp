/*
 * Formats the line in two parts that are joined as they stand: the person template already ends in
 * its own U+3000 space, so nothing is put between them. A missing place prints as empty text.
 */
#include "life/status_line.hpp"

#include "life/texts.hpp"
#include <fmt/format.h>

#include "model/records.hpp"

using namespace fmt::literals;

std::string 主页状态行(const 玩家& 槽) {
    namespace 文 = 主页文字;
    std::string 行;
    if (const auto& z = 槽.角色)
        行 = fmt::format(文::状态行人物, "name"_a = z->名称, "age"_a = z->_年龄,
                         "realm"_a = z->境界 ? z->境界->名称 : std::string(), "health"_a = z->血量(),
                         "health_max"_a = z->血量上限(), "mana"_a = z->灵力(), "mana_max"_a = z->灵力上限());
    return 行 + fmt::format(文::状态行灵石, "stones"_a = 槽.灵石(),
                            "place"_a = 槽.地点 ? 槽.地点->名称 : std::string());
}

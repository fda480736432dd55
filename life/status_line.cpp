#include "life/status_line.hpp"

#include "life/texts.hpp"
#include "model/conditions.hpp"

#include "model/records.hpp"

std::string 主页状态行(const 玩家& 槽) {
    namespace 文 = 主页文字;
    std::string 行;
    if (const auto& z = 槽.角色)
        行 = 填写(文::状态行人物, {{"名", z->名称},
                                   {"岁", std::to_string(z->_年龄)},
                                   {"境界", z->境界 ? z->境界->名称 : std::string()},
                                   {"血量", std::to_string(z->血量())},
                                   {"血量上限", std::to_string(z->血量上限())},
                                   {"灵力", std::to_string(z->灵力())},
                                   {"灵力上限", std::to_string(z->灵力上限())}});
    return 行 + 填写(文::状态行灵石, {{"灵石", std::to_string(槽.灵石())},
                                      {"地点", 槽.地点 ? 槽.地点->名称 : std::string()}});
}

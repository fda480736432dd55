#pragma once
// 本年胜绩: what the year being played adds to the life's figures beyond its lines (its battles won,
// lost and fled, the enemies beaten, ties cut, its kind), kept on the main page's node until the
// year's save point counts it into the slot's figures (so a year rolled again never counts twice).
// The rules that bring them say so here; the story never reads them back out of the shown lines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "model/character.hpp"
#include "model/life_record.hpp"

class 本年胜绩 : public engine::Component {
  public:
    std::shared_ptr<角色> 对阵;  // the enemy of the battle under way; still set after a flee
    std::vector<敌手> 已击败;    // beaten this year, in order
    int32_t 胜 = 0;              // battles won and lost this year
    int32_t 负 = 0;
    std::string_view 事件种类;   // the kind of the year's event (model/year_kind.hpp), once it is shown
    int32_t 事件年龄 = -1;       // the age of that year
    std::weak_ptr<角色> 求婚者;  // who proposed this year: a marriage if the partner is them at the save
    int32_t 绝交 = 0;
    int32_t 离婚 = 0;

    // After the save point has counted them, the next year starts a tally of its own.
    void 计过() {
        对阵 = nullptr;
        已击败.clear();
        胜 = 负 = 0;
        事件种类 = {};
        事件年龄 = -1;
        求婚者.reset();
        绝交 = 离婚 = 0;
    }

    std::string type_name() const override { return "本年胜绩"; }
};

// 里程碑行: on a feed line that is also a milestone of the life (a marriage). The story counts it
// with the year whose lines it arrived among, as it counts every line.
class 里程碑行 : public engine::Component {
  public:
    std::string type_name() const override { return "里程碑行"; }
};

// The page's tally of the year, made on first use.
inline 本年胜绩& 本年记(engine::Node& 页) {
    auto* 记 = 页.get<本年胜绩>();
    return 记 ? *记 : 页.add<本年胜绩>();
}

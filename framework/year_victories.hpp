#pragma once
// 本年胜绩: what the year being played adds to the life's figures (its battles won and lost, the
// enemies beaten), kept on the main page's node until the year's save point counts it into the
// slot's figures (so a year rolled again never counts twice). The rules that bring them say so here;
// the story never reads them back out of the shown lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "model/character.hpp"
#include "model/life_record.hpp"

class 本年胜绩 : public engine::Component {
  public:
    std::shared_ptr<角色> 对阵;  // the enemy of the battle under way
    std::vector<敌手> 已击败;    // beaten this year, in order
    int32_t 胜 = 0;              // battles won and lost this year
    int32_t 负 = 0;

    // After the save point has counted them; the battle under way stays.
    void 计过() {
        已击败.clear();
        胜 = 负 = 0;
    }

    std::string type_name() const override { return "本年胜绩"; }
};

// 里程碑行: on a feed line that is also a milestone of the life (a marriage). The story counts it
// with the year whose lines it arrived among, as it counts every line.
class 里程碑行 : public engine::Component {
  public:
    std::string type_name() const override { return "里程碑行"; }
};

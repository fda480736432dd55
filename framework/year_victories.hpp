#pragma once
// 本年胜绩: the enemies beaten in the year being played, kept on the main page's node until the
// year's save point counts them into the slot's figures (so a year rolled again never counts twice).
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

    std::string type_name() const override { return "本年胜绩"; }
};

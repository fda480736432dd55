#pragma once
// 战斗发起方: what the battle tells the page that started it when it ends (the main page is one).
// The battle keeps a weak handle to it, so it is a panel. 开始战斗 is the way into a battle.
#include <cstdint>
#include <memory>

#include "framework/panel.hpp"
#include "framework/wire.hpp"
#include "model/item.hpp"

struct 角色;

class 战斗发起方 : public 面板 {
  public:
    // After a victory (its stones already added); dj may be empty.
    virtual void 战斗奖励(int32_t v, std::shared_ptr<道具> dj) = 0;
    // When the battle ends: 1 won, 0 lost.
    virtual void 反抗结果(int32_t v) = 0;
    // After a successful flee.
    virtual void 逃跑成功() = 0;
};

// Opens the battle panel "战斗" on layer 1 and sets it up against 敌人 for 发起方 once it has arrived:
// 种类 0 fights back, 1 hunts or challenges for 奖品. The battle's code (battle/entry.hpp).
inline 接线<void(std::shared_ptr<角色> 敌人, 战斗发起方& 发起方, int32_t 种类, std::shared_ptr<道具> 奖品)>
    开始战斗{"开始战斗"};

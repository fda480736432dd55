#pragma once
// 战斗发起方: what the battle tells the page that started it when it ends (the main page is one).
// The battle keeps a weak handle to it, so it is a panel.
#include <cstdint>
#include <memory>

#include "framework/panel.hpp"
#include "model/item.hpp"

class 战斗发起方 : public 面板 {
  public:
    // After a victory (its stones already added); dj may be empty.
    virtual void 战斗奖励(int32_t v, std::shared_ptr<道具> dj) = 0;
    // When the battle ends: 1 won, 0 lost.
    virtual void 反抗结果(int32_t v) = 0;
    // After a successful flee.
    virtual void 逃跑成功() = 0;
};

#pragma once
// The way into a battle from the page that starts it (framework/battle_host.hpp, 开始战斗).
#include <cstdint>
#include <memory>

#include "framework/battle_host.hpp"

// The battle panel on layer 1, set up once it has arrived; a second call before then opens none.
void 显示战斗(std::shared_ptr<角色> 敌人, 战斗发起方& 发起方, int32_t 种类, std::shared_ptr<道具> 奖品);

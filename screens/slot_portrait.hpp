#pragma once
// The portrait beside a used slot's summary on the slot panel: the four look layers of the stored
// protagonist, scaled into the attribute card. None while a creation is under way.
#include "engine/node.hpp"
#include "model/character.hpp"

namespace 存档立绘 {
// Shows z's portrait in 卡 (made on first use), or hides it when z is null.
void 显示(engine::Node& 卡, const 角色* z);
void 声明模板名称();
}  // namespace 存档立绘

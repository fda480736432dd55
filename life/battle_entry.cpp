// The way into a battle: the battle's own code shows and sets it up (framework/battle_host.hpp).
#include "framework/battle_host.hpp"
#include "framework/year_victories.hpp"
#include "life/main_page.hpp"

void 主页::进入战斗(std::shared_ptr<角色> 敌人, int32_t 种类, std::shared_ptr<道具> 奖品) {
    // Remembered for the year's record of the strongest enemy beaten (反抗结果).
    本年记录().对阵 = 敌人;
    开始战斗(std::move(敌人), *this, 种类, std::move(奖品));
}

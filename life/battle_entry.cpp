// The way into a battle: the battle panel on layer 1, set up once it has arrived.
#include "battle/battle.hpp"
#include "framework/method_script.hpp"
#include "framework/year_victories.hpp"
#include "life/main_page.hpp"

void 主页::进入战斗(std::shared_ptr<角色> 敌人, int32_t 种类, std::shared_ptr<道具> 奖品) {
    // Remembered for the year's record of the strongest enemy beaten (反抗结果).
    (get<本年胜绩>() ? *get<本年胜绩>() : node().add<本年胜绩>()).对阵 = 敌人;
    // Once: a second press of the same choice before the panel arrives must not open a second battle.
    方法->显示一次<战斗>("战斗", 1, [敌人, 种类, 奖品, 页 = engine::Ref<主页>(this)](战斗& z) {
        if (!页) throw 面板错误("战斗：发起战斗的主页已关闭");
        z.初始化(敌人, *页, 种类, 奖品);
    });
}

// The way into a battle: the battle panel on layer 1, set up once it has arrived.
#include "battle/entry.hpp"

#include "battle/battle.hpp"
#include "framework/method_script.hpp"

void 显示战斗(std::shared_ptr<角色> 敌人, 战斗发起方& 发起方, int32_t 种类, std::shared_ptr<道具> 奖品) {
    // Once: a second press of the same choice before the panel arrives must not open a second battle.
    发起方.方法->显示一次<战斗>("战斗", 1, [敌人, 种类, 奖品, 页 = engine::Ref<战斗发起方>(发起方)](战斗& z) {
        if (!页) throw 面板错误("战斗：发起战斗的主页已关闭");
        z.初始化(敌人, *页, 种类, 奖品);
    });
}

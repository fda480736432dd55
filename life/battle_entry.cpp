// The way into a battle: the battle panel on layer 1, set up once it has arrived.
#include "life/main_page.hpp"

void 主页::进入战斗(std::shared_ptr<角色> 敌人, int32_t 种类, std::shared_ptr<道具> 奖品) {
    // Until the battle panel exists the entry fails as a showing of a missing panel does: later,
    // contained, with the year's line already written.
    start_routine([]() -> engine::Routine {
        co_await engine::next_frame();
        throw 面板错误("主页：战斗面板尚未就绪");
    }());
}

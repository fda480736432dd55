#include "app/wiring.hpp"

#include "battle/entry.hpp"
#include "engine/audio.hpp"
#include "framework/battle_host.hpp"
#include "framework/main_page_entry.hpp"
#include "framework/main_page_panels.hpp"
#include "framework/screen_entries.hpp"
#include "framework/sound.hpp"
#include "life/main_page.hpp"
#include "panels/map.hpp"
#include "panels/side_panels.hpp"
#include "screens/life_story.hpp"
#include "screens/settings.hpp"

void 接上各层() {
    // screens → life: the slot panel starts a life
    显示主页.接上(&主页::显示);
    // life → battle: an ambush, a hunt, a challenge
    开始战斗.接上(&显示战斗);
    // life → panels: the side panels and the map
    侧板代码.接上(&主页侧板代码);
    显示地图.接上(&地图::显示);
    // life → screens: the life's story and the settings
    此生::页面打开.接上(&此生记事::页面打开);
    此生::存档点.接上(&此生记事::存档点);
    此生::离开前.接上(&此生记事::离开前);
    打开设置.接上(&设置面板::打开);
    // engine → the sounds: every press and every toast is heard (framework/sound.hpp)
    engine::ui_sounds().pressed = [] { 发声(声响::按下); };
    engine::ui_sounds().toasted = [] { 发声(声响::提示); };
    // Every way to the rewarded videos is 资源脚本.gg, the glue 构建启动场景 puts on the start-up node.
}

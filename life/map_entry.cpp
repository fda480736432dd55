// The map button: the map panel on layer 2 (one at a time, however fast the button is pressed), the
// panels' code (framework/main_page_panels.hpp).
#include "engine/button.hpp"
#include "engine/platform.hpp"
#include "framework/main_page_panels.hpp"
#include "life/main_page.hpp"
#include "life/texts.hpp"

void 主页::打开地图() {
    显示地图();
}

void 主页::说明地图何时开放() {
    必取UI<engine::Button>("3").on_refused([] { engine::platform().toast(std::string(主页文字::地图未开)); });
}

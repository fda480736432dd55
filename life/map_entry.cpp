// The map button: the map panel on layer 2 (one at a time, however fast the button is pressed).
#include "life/main_page.hpp"
#include "panels/map.hpp"

void 主页::打开地图() { 地图::显示(); }

// The map button: the map panel on layer 2.
#include "framework/method_script.hpp"
#include "life/main_page.hpp"
#include "panels/map.hpp"

void 主页::打开地图() { 方法->显示面板<地图>("地图", 2, nullptr); }

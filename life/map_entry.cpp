// The map button: the map panel on layer 2.
#include "life/main_page.hpp"

#if __has_include("panels/map.hpp")
#include "framework/method_script.hpp"
#include "panels/map.hpp"

void 主页::打开地图() { 地图::显示(); }
#else
void 主页::打开地图() { throw 面板错误("主页：地图面板尚未就绪"); }
#endif

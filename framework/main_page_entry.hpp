#pragma once
// The way into a life from the slot panel (screens/): the main page (life/) on layer 1, shown once
// however fast it is asked for. The app wires it (app/wiring.cpp) to 主页::显示.
#include "framework/wire.hpp"

class 方法脚本;

inline 接线<void(方法脚本& 方法)> 显示主页{"显示主页"};

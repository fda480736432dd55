#pragma once
// What the main page (life/) calls of the front screens (screens/): the life's story kept beside the
// rules (screens/life_story.hpp, 此生记事) and the settings panel (screens/settings.hpp). The app wires
// them (app/wiring.cpp).
#include <string>

#include "framework/wire.hpp"

namespace engine {
class Node;
}
class 方法脚本;

namespace 此生 {
// First showing of the page 页, before its first save: the lines of earlier years back.
inline 接线<void(engine::Node& 页)> 页面打开{"此生记事::页面打开"};
// Each yearly save, before it: the year just completed is appended.
inline 接线<void(engine::Node& 页)> 存档点{"此生记事::存档点"};
// A click of 名称 on the page: "飞升1", or "0" once the protagonist is dead, ends the life's story.
inline 接线<void(engine::Node& 页, const std::string& 名称)> 离开前{"此生记事::离开前"};
}  // namespace 此生

// Shows the settings on the top layer (once: a second press while it is open does nothing).
inline 接线<void(方法脚本& 方法)> 打开设置{"打开设置"};

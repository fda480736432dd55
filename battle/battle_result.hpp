#pragma once
// What a player reads when a battle ends: a banner over the main page for a moment ("胜利" with the
// stones and the prize, or "败北"), with the fallen of the own side. Display only: the battle has
// already paid, reported and closed when it shows. A tap on the banner takes it away at once.
//
//   显示战果(页.node(), 战果文字(v, 灵石, 搜刮道具.get(), 阵亡名单));
#include <cstdint>
#include <string>
#include <vector>

#include "model/battle_lines.hpp"  // 战果告示, 战果文字

namespace engine {
class Node;
}

// The names of the fallen of a team (health 0), in cell order.
template <class 队伍数组>
std::vector<std::string> 阵亡名单(const 队伍数组& 队) {
    std::vector<std::string> 名单;
    for (const auto& r : 队)
        if (r && r->血量() == 0) 名单.push_back(r->名称);
    return 名单;
}

// Puts the banner on top of 页's children; it goes by itself after 战果停留秒 of game time.
void 显示战果(engine::Node& 页, const 战果告示& 果);
inline constexpr float 战果停留秒 = 2.0f;

void 声明战果模板();

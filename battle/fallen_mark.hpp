#pragma once
// A fallen unit leaves a greyed mark with its name in its cell instead of vanishing, so a player can
// still see who stood where. The mark is drawn only: it catches no pointer (a drop over it lands on
// the cell), it is no button and no unit (the battle's rules never see it). It sits under anything
// later put into the cell.
namespace engine {
class Node;
}

// Call before the unit's node is destroyed; the unit must sit in its cell.
void 留下阵亡标记(const engine::Node& 单位);
void 声明阵亡标记模板();

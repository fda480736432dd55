#pragma once
// The main page in one line, for text mode: what the window shows around the portrait.
#include <string>

struct 玩家;

// "韩立　3岁　炼气五层　血量241/241　灵力109/109　灵石0　青牛村"; a slot without a protagonist
// gives only its spirit stones and place.
std::string 主页状态行(const 玩家& 槽);

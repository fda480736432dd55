#pragma once
// A life's title and grade as the screens show them: on "此生" and its card, in 往生录 and beside
// the slot label. The title comes from the loaded table of titles (the registry's 称号表).
#include <string>

#include "model/life_record.hpp"
#include "model/player.hpp"

// The title r has earned, or "" when none holds (or no table is loaded).
std::string 此生称号名(const 往生记录& r);
// The summary's lines of 一命, title and grade: "称号：一代宗师（修至炼虚，胜过三十战）\n评价：…".
std::string 此生评语(const 往生记录& r);
// The title of the life in a used slot once it has ended (结束吧): its record's, or, played on past
// that end, the life as it stands; none for a life that has not ended yet.
std::string 存档称号(const 玩家& 槽);
// What the slot label adds after the age, realm and stones: "　一代宗师", "　一命", "　一命·已终".
std::string 存档附注(const 玩家& 槽);

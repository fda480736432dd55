#pragma once
// Names read from a save are shown on every screen and printed by text mode. A name holding a control
// or format character (refused by the name check when typed: a terminal's escape sequence, a
// direction override, an invisible tag) loses those characters; one left blank gets a name made
// from the name tables without a draw, so the life's draws stay as they were. A file is never refused
// for its names.
#include <string>
#include <vector>

#include "model/records.hpp"

// Cleans the names of 人物 (the characters the root reaches, in table order) and of the root's
// records of lives; returns the names it changed, as they read now.
std::vector<std::string> 清理名字(const std::vector<角色*>& 人物, 存档数据& 根);

#pragma once
// The name a player types for the protagonist is kept exactly as typed, but some names cannot be
// taken: empty or blank ones, ones with control or format characters (direction changes, joiners,
// tags: they break or hide the lines they are shown in; engine/text_safety.hpp), broken UTF-8, and ones
// longer than the entry's limit (the cards and log lines are laid out for that many characters).
#include <cstdint>
#include <string>
#include <string_view>

// The hint to show under the entry, or "" when the name can be taken. 上限 ≤ 0: no length limit.
std::string 名字问题(std::string_view 名字, int32_t 上限);

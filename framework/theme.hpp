#pragma once
// The two looks of the game. The templates are drawn in the dark ink palette; the light paper one is
// the same colours with their lightness turned over (hue kept, so gold stays gold and red stays red),
// applied as the scene draws, so every page, list and code-made colour follows at once.
#include <string_view>

#include "engine/geometry.hpp"

// The paper look of an ink colour (alpha kept).
engine::Color 纸色(engine::Color 墨);
// The paper look of an ink text colour: as 纸色, but light text turns dark enough to read at 4.5:1.
engine::Color 纸字色(engine::Color 墨);
// The palette of a theme: none for "墨" (today's look), 纸色 for "纸".
engine::Palette 主题调色(std::string_view 主题);
// Gives the current scene the palette of 主题 (and 纸's text palette).
void 应用主题(std::string_view 主题);
// Gives the current scene the text scale of 字号 (the labels marked scalable: log, feed, cards).
void 应用字号(std::string_view 字号);

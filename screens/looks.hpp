#pragma once
// The look sets of a new protagonist: four sprite paths in the order back hair, body, clothes, hair,
// drawn as layers of one canvas.
#include <cstdint>
#include <string>
#include <vector>

// Rolls a look for a sex code: 1 the male set; 0 (雌雄共体) one float draw, ≤ 0.5 male, else female;
// anything else the female set. The female set draws its hair style 1 to 6 (one int draw).
std::vector<std::string> 掷皮肤(int32_t 性别);

// The look in words, for those who cannot see it (text mode): "发型：双丫髻，垂着粉色丝带　面容：…
// 衣着：…　后发：长发及腰"; a picture the game has no words for is said by its name.
std::string 描述皮肤(const std::vector<std::string>& 皮肤);

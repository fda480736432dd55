#pragma once
// A life left open in a browser's tab: a tab is closed or reloaded mid-life rather than left by 返回,
// so the slot of the life on the main page is kept in the preferences until the page is left the
// game's own way, and the home can offer "继续上次". Nothing is kept outside a browser's tab.
#include <cstdint>
#include <optional>

namespace 上次此生 {
// The main page has opened the life of slot 槽.
void 记下(int32_t 槽);
// The main page was left by its own way out.
void 忘记();
// The slot of a life left open, if any.
std::optional<int32_t> 槽();
}  // namespace 上次此生

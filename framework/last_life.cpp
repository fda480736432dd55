#include "framework/last_life.hpp"

#include <exception>
#include <iostream>

#include "engine/platform.hpp"
#include "engine/scene.hpp"

namespace 上次此生 {
namespace {
constexpr const char* 键 = "上次此生";

// Now, not with the settings gathered for a second: a tab may be reloaded at any moment.
void 存下(engine::Preferences& 偏好) {
    偏好.flush();
    engine::persist_files();
}
}  // namespace

void 记下(int32_t 槽) {
    auto& 平台 = engine::platform();
    if (!平台.in_browser_tab()) return;
    try {
        平台.preferences().set_int(键, 槽);
        存下(平台.preferences());
    } catch (const std::exception& e) {
        // Only the offer to go on is lost; the life itself is in the save.
        std::cerr << "warning: " << e.what() << "\n";
    }
}

void 忘记() {
    auto& 偏好 = engine::platform().preferences();
    if (!偏好.has(键)) return;
    try {
        偏好.erase(键);
        存下(偏好);
    } catch (const std::exception& e) {
        std::cerr << "warning: " << e.what() << "\n";
    }
}

std::optional<int32_t> 槽() {
    auto& 平台 = engine::platform();
    if (!平台.in_browser_tab() || !平台.preferences().has(键)) return std::nullopt;
    const int32_t i = 平台.preferences().get_int(键, -1);
    if (i < 0) return std::nullopt;
    return i;
}
}  // namespace 上次此生

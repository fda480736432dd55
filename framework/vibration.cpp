#include "framework/vibration.hpp"

#include <vector>

#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "framework/settings.hpp"

void 震动(震感 时刻) {
    auto& 平台 = engine::platform();
    // The one key, read as the settings read it (absent: on); anything but 0 leaves it on.
    if (平台.preferences().get_string("震动", "1") == "0") return;
    // Short and rising for a breakthrough, two taps for a victory, one long for a defeat.
    static const std::vector<int> 突破{40, 60, 120}, 胜利{60, 80, 60}, 败北{300};
    平台.vibrate(时刻 == 震感::突破 ? 突破 : 时刻 == 震感::胜利 ? 胜利 : 败北);
}

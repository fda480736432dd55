// Text mode on arbitrary typed lines, over the real start-up scene: numbers press the numbered
// buttons, other lines fill the input field, an empty line is Enter. Whatever is typed, the game
// may not contain an error, text mode ends when the input does, and nothing it prints can act on the
// terminal: well-formed UTF-8 without a control or format character but the line break.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/frontends.hpp"
#include "engine/text_safety.hpp"
#include "framework/text_mode_words.hpp"
#include "fuzz/game_scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameScene game(30);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::run_text_mode(game.driver.scene(), in, out, 文字模式用语());
    const auto printed = engine::utf8_strict(out.str());
    if (!printed) std::abort();
    for (char32_t c : *printed)
        if (c != U'\n' && engine::is_control_or_format(c)) std::abort();
    std::string errors;
    for (const auto& e : game.driver.scene().take_errors()) errors += (errors.empty() ? "" : "\n") + e;
    if (!errors.empty() && !fuzz::only_over_budget(errors)) fuzz::game_fault(errors);
    return 0;
}

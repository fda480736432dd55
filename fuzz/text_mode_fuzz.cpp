// Text mode on arbitrary typed lines, over the real start-up scene: numbers press the numbered
// buttons, other lines fill the input field, an empty line is Enter. Whatever is typed, the game
// may not contain an error, and text mode ends when the input does.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/frontends.hpp"
#include "framework/text_mode_words.hpp"
#include "fuzz/game_scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameScene game(30);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    engine::run_text_mode(game.driver.scene(), in, out, 文字模式用语());
    std::string errors;
    for (const auto& e : game.driver.scene().take_errors()) errors += (errors.empty() ? "" : "\n") + e;
    if (!errors.empty() && !fuzz::only_over_budget(errors)) fuzz::game_fault(errors);
    return 0;
}

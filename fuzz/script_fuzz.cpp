// The script commands on arbitrary text, over the real start-up scene: every line either runs or is
// refused with DriverError; nothing else may escape (a std::invalid_argument from a number, a null
// handle), and a press that reaches the game may not make it contain an error. Inputs that would
// write a shot are skipped (a shot writes wherever its line says).
#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/game_scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("shot") != std::string::npos) return -1;
    fuzz::GameScene game(30);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        try {
            game.driver.run_line(line);
        } catch (const engine::DriverError&) {
            // a refused line: the script goes on, as it does without --strict
        } catch (const engine::ContainedError& e) {
            if (fuzz::only_over_budget(e.what())) break;
            fuzz::game_fault(e.what());
        }
        if (game.driver.scene().platform().quit_requested()) break;
    }
    return 0;
}

// A save the reader accepts is a save the game can play: the bytes are the save file of a fresh
// data dir; when 解析存档 takes them, the game starts, opens the first used slot and lives a few
// years through the real screens (a choice, when a year asks for one, is its first button). Neither
// a crash nor an error the game contains may come of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/game_scene.hpp"
#include "fuzz/save_graph.hpp"
#include "fuzz/scratch.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int years = 4;

const fuzz::Scratch& scratch() {
    static const fuzz::Scratch s("play");
    return s;
}

// The first slot the save-slot panel lists with a life in it, or -1.
int first_life(const 存档数据& root) {
    for (int32_t i = 0; i < root.存档数量 && static_cast<size_t>(i) < root.存档数组.size(); ++i)
        if (root.存档数组[static_cast<size_t>(i)]) return i;
    return -1;
}

// Presses the first pressable choice under the year's log, if there is one.
bool choose(engine::TestDriver& d) {
    for (const auto& b : d.buttons()) {
        if (!b.enabled) continue;
        engine::Node* n = d.find_visible(b.name);
        if (!n || !n->parent() || n->parent()->name() != "操作按钮列表") continue;
        return d.tap_if("操作按钮列表/" + b.name);
    }
    return false;
}

void play(engine::TestDriver& d, int slot) {
    d.tap("开始修仙");
    d.settle();
    if (!d.tap_if("存档" + std::to_string(slot))) return;
    d.settle();
    if (!d.tap_if("踏上仙路")) return;
    d.settle();
    for (int year = 0; year < years; ++year) {
        if (!d.tap_if("下一年") && !choose(d)) return;
        d.settle();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int slot = -1;
    try {
        const auto root = 解析存档(bytes);
        slot = first_life(*root);
        fuzz::cut_links(*root);
    } catch (const 存档损坏&) {
        return 0;  // refused: the save fuzzer covers what happens to such a file
    }
    if (slot < 0) return 0;

    scratch().clear();
    fs::create_directories(scratch().dir() / "cd");
    std::ofstream(存档路径(scratch().dir()), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    try {
        fuzz::GameScene game(60, scratch().dir());
        play(game.driver, slot);
    } catch (const engine::ContainedError& e) {
        if (!fuzz::only_over_budget(e.what())) fuzz::game_fault(e.what());
    }
    return 0;
}

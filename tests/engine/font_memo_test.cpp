// The font a search found is kept in the data dir: a later scene opens it at once, and a memo
// whose font is gone, is no font or is no path at all is searched past and written anew.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct FontMemo : ::testing::Test {
    fs::path dir;
    std::string found = Fonts::find_cjk_font();
    void SetUp() override {
        if (found.empty()) GTEST_SKIP() << "no CJK font";
        std::string t = (fs::temp_directory_path() / "xianlu-font-memo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path memo() const { return dir / "data/cache/font.txt"; }
    void write_memo(const std::string& text) const {
        fs::create_directories(memo().parent_path());
        std::ofstream(memo(), std::ios::binary) << text;
    }
    std::string read_memo() const {
        std::ifstream in(memo(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The font a scene over the data dir opens, and whether it opened.
    std::pair<std::string, bool> scene_font() const {
        auto platform = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{.data_dir = dir / "data"});
        Scene scene{SceneOptions{.strict = true}, std::move(platform)};
        return {scene.fonts().file(), scene.fonts().available()};
    }
};
}  // namespace

TEST_F(FontMemo, TheFontFoundIsKeptAndOpenedByTheNextScene) {
    EXPECT_EQ(scene_font(), std::pair(found, true));
    EXPECT_EQ(read_memo(), found + "\n");
    // A copy the memo names is what the next scene opens: no search chose it.
    const fs::path copy = dir / "kept.ttc";
    fs::copy_file(found, copy);
    write_memo(copy.string() + "\n");
    EXPECT_EQ(scene_font(), std::pair(copy.string(), true));
    EXPECT_EQ(read_memo(), copy.string() + "\n");
}

TEST_F(FontMemo, AMemoThatCannotBeOpenedIsSearchedPastAndWrittenAnew) {
    const fs::path not_a_font = dir / "not-a-font.ttc";
    std::ofstream(not_a_font) << "no glyphs here";
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a font that is gone", (dir / "gone.ttc").string() + "\n"},
        {"a file that is no font", not_a_font.string() + "\n"},
        {"a relative path", "kept.ttc\n"},
        {"two lines", found + "\n" + found + "\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        write_memo(text);
        EXPECT_EQ(scene_font(), std::pair(found, true));
        EXPECT_EQ(read_memo(), found + "\n");
    }
}

// Large SVGs rasterised in one run are read back in the next, pixel for pixel; a damaged, foreign or
// stale file is never drawn, and the folder keeps to its budget.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.hpp"
#include "engine/raster_cache.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Source text shared by the tests; the cache is asked for images by this text and a size. The
// first rect fills the whole 1080 by 2160 canvas, and most tests rasterise at 270 by 540, a
// quarter of each side.
const std::string backdrop =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"2160\">"
    "<rect width=\"1080\" height=\"2160\" fill=\"#10141a\"/>"
    "<circle cx=\"842\" cy=\"300\" r=\"150\" fill=\"#d9cba6\"/>"
    "<path d=\"M0 1700 C80 1620 150 1570 230 1590 L1080 2160 L0 2160 Z\" fill=\"#1b222b\"/></svg>";

// Gives each test an empty folder of its own, so files() counts only what that test's caches
// wrote.
struct RasterFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a string it may
        // change.
        std::string t = (fs::temp_directory_path() / "xianlu-raster-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The caller owns the surface and frees it.
    static SDL_Surface* rasterise(const std::string& svg, int w, int h) {
        return Sprite("皮肤/背景", svg, 1080, 2160).rasterise(w, h);
    }
    // Copies row by row because the pitch may be longer than the pixels: a row of 270 is 1080
    // bytes, and padding after it must not count in a comparison. Takes four bytes a pixel as
    // given.
    static std::vector<uint8_t> pixels(SDL_Surface* s) {
        std::vector<uint8_t> out;
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }
};
}  // namespace

TEST_F(RasterFiles, WhatWasKeptComesBackPixelForPixel) {
    RasterCache cache(dir);
    SDL_Surface* drawn = rasterise(backdrop, 270, 540);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(cache.load(backdrop, 270, 540), nullptr);
    cache.store(backdrop, drawn);
    ASSERT_EQ(files().size(), 1u);
    // A new cache object on the same folder holds nothing in memory, so a hit has to come from the
    // file.
    SDL_Surface* back = RasterCache(dir).load(backdrop, 270, 540);  // as the next run would
    ASSERT_NE(back, nullptr);
    // Equal bytes in another channel order would be other colours, so the format is compared as
    // well.
    EXPECT_EQ(back->format->format, drawn->format->format);
    EXPECT_EQ(pixels(back), pixels(drawn));
    // Another size or another source is another image.
    EXPECT_EQ(cache.load(backdrop, 540, 1080), nullptr);
    // The extra space draws the same picture, yet it must miss: the source text counts, not how it
    // looks.
    EXPECT_EQ(cache.load(backdrop + " ", 270, 540), nullptr);
    SDL_FreeSurface(back);
    SDL_FreeSurface(drawn);
}

TEST_F(RasterFiles, ADamagedFileIsNeverDrawnAndIsWrittenAnew) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases{
        {"a pixel changed",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the rest of the file, so just the middle
             // byte changes and the size stays right. 0x7f is in none of the backdrop's fill
             // colours.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
             io.put('\x7f');
         }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        {"zeros of the right size",
         [](const fs::path& f) {
             // The size is taken first, since opening with trunc empties the file.
             const auto n = fs::file_size(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(n, '\0');
         }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
        {"a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    SDL_Surface* drawn = rasterise(backdrop, 270, 540);
    ASSERT_NE(drawn, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left, the folder case included; the cache has to make its
        // folder again before files() can list it.
        fs::remove_all(dir);
        RasterCache cache(dir);
        cache.store(backdrop, drawn);
        ASSERT_EQ(files().size(), 1u);
        c.damage(files()[0]);
        EXPECT_EQ(cache.load(backdrop, 270, 540), nullptr);
        if (fs::is_directory(files()[0])) continue;  // not ours to remove
        // The damaged file still has the name this image is kept under, so a store that skipped
        // existing names would fail here.
        cache.store(backdrop, drawn);
        SDL_Surface* back = cache.load(backdrop, 270, 540);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(pixels(back), pixels(drawn));
        SDL_FreeSurface(back);
    }
    SDL_FreeSurface(drawn);
}

// A link planted at the name the file is written under first has its target left as it was.
TEST_F(RasterFiles, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    SDL_Surface* drawn = rasterise(backdrop, 270, 540);
    ASSERT_NE(drawn, nullptr);
    RasterCache cache(dir);
    cache.store(backdrop, drawn);
    ASSERT_EQ(files().size(), 1u);
    const fs::path kept = files()[0];
    // Must match the name store() writes under, the kept name plus ".tmp" and the process id. If
    // that scheme changes, the links here no longer stand in its way and the test proves nothing.
    fs::path tmp = kept;
    tmp += ".tmp" + std::to_string(::getpid());
    // Beside the folder, not in it: files() does not count it, a hard link can still reach it on
    // the same file system, and TearDown does not remove it.
    const fs::path victim = dir.string() + "-victim";
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        std::ofstream(victim, std::ios::trunc) << "not the cache's";
        // Without the old file, the load below can only succeed if this round's store wrote a new
        // one.
        fs::remove(kept);
        hard ? fs::create_hard_link(victim, tmp) : fs::create_symlink(victim, tmp);
        cache.store(backdrop, drawn);
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the cache's");
        // symlink_status looks at the link itself, so a leftover link is seen whatever it points
        // to.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
        SDL_Surface* back = cache.load(backdrop, 270, 540);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(pixels(back), pixels(drawn));
        SDL_FreeSurface(back);
    }
    fs::remove(victim);
    SDL_FreeSurface(drawn);
}

// Small images are not worth a file; past the budget the files drawn longest ago go.
TEST_F(RasterFiles, SmallImagesAreNotKeptAndTheFolderKeepsToItsBudget) {
    // 100 by 200 is 80,000 bytes of pixels, too small to keep; the 583,200 bytes of 270 by 540 are
    // kept.
    SDL_Surface* small = rasterise(backdrop, 100, 200);
    RasterCache(dir).store(backdrop, small);
    EXPECT_TRUE(files().empty());
    SDL_FreeSurface(small);

    // 583,200 bytes of pixels plus 4,096 is 587,296, so the budget of twice that holds two files
    // but not three.
    const size_t one = sizeof(uint32_t) * 270 * 540 + 4096;  // a file and then some
    RasterCache cache(dir, 2 * one);
    std::vector<std::string> sources;
    // Zero, one and two trailing spaces make three sources of one picture, so their files are
    // alike in size.
    for (int i = 0; i < 3; ++i) sources.push_back(backdrop + std::string(static_cast<size_t>(i), ' '));
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* s = rasterise(sources[static_cast<size_t>(i)], 270, 540);
        cache.store(sources[static_cast<size_t>(i)], s);
        SDL_FreeSurface(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // distinct times of drawing
    }
    // The first is drawn again: the second is now the one drawn longest ago.
    SDL_FreeSurface(cache.load(sources[0], 270, 540));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SDL_Surface* s = rasterise(sources[2], 270, 540);
    // The third file goes over the budget. By last drawing the order is now sources 1, 0, 2, so 1
    // has to go.
    cache.store(sources[2], s);
    SDL_FreeSurface(s);
    EXPECT_EQ(files().size(), 2u);
    for (int i : {0, 2}) {
        SDL_Surface* back = cache.load(sources[static_cast<size_t>(i)], 270, 540);
        EXPECT_NE(back, nullptr) << i;
        // SDL_FreeSurface accepts null, so a failed expectation above does not stop the loop.
        SDL_FreeSurface(back);
    }
    EXPECT_EQ(cache.load(sources[1], 270, 540), nullptr);
}

// The painter keeps a large SVG in the scene's data dir, and the next run draws the same frame
// from it.
TEST_F(RasterFiles, TheNextRunDrawsTheSameFrameFromTheFile) {
    fs::create_directories(dir / "assets/皮肤");
    std::ofstream(dir / "assets/皮肤/背景.svg") << backdrop;
    // Each call builds and destroys its own platform and scene, so two calls stand for two runs
    // that share only the folders on disk.
    auto frame = [&] {
        auto platform = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{.data_dir = dir / "data"});
        Scene scene{SceneOptions{.assets_root = dir / "assets", .strict = true}, std::move(platform)};
        Node& back = scene.root().create_child("背景");
        // Anchored to all four corners with no extra size, the node fills the frame, so the sprite
        // is needed at 270 by 540, the size loaded at the end.
        back.anchors({0, 0}, {1, 1});
        back.size({0, 0});
        back.add<Image>().sprite(scene.assets().sprite("皮肤/背景"));
        SDL_Surface* s = render_to_surface(scene, 270, 540);
        auto px = pixels(s);
        SDL_FreeSurface(s);
        return px;
    };
    const auto first = frame();
    ASSERT_TRUE(fs::is_directory(dir / "data/cache/raster"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data/cache/raster"), fs::directory_iterator()), 1);
    EXPECT_EQ(frame(), first);
    // A pixel changed in the file: the frame is drawn anew, as it was, and the file mended.
    const fs::path kept = fs::directory_iterator(dir / "data/cache/raster")->path();
    {
        // The stream closes at the end of this block, so the changed byte is on disk before the
        // next frame reads the file.
        std::fstream io(kept, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(static_cast<std::streamoff>(fs::file_size(kept) / 2));
        io.put('\x7f');
    }
    EXPECT_EQ(frame(), first);
    // Asks the file directly, because the frame alone would look right even if the damaged file
    // had been left in place.
    SDL_Surface* mended = RasterCache(dir / "data/cache/raster").load(backdrop, 270, 540);
    EXPECT_NE(mended, nullptr);
    SDL_FreeSurface(mended);
}

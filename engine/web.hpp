#pragma once
// The browser's side of the platform (the web build only; the page is tools/web_page/): links open in
// a new tab, the saved files live in the browser's storage (IndexedDB) and reach it with flush(), and
// the phone's keyboard is a hidden input element of the page that types into the focused field.
#ifdef __EMSCRIPTEN__
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/frontends.hpp"
#include "engine/geometry.hpp"
#include "engine/platform.hpp"

namespace engine {

class WebPlatform : public DesktopPlatform {
  public:
    explicit WebPlatform(std::filesystem::path data_dir)
        : DesktopPlatform(Options{.data_dir = std::move(data_dir),
                                  .open_links = true,
                                  .print_messages = false,
                                  .browser_tab = true}) {}
    // A new tab of the browser, never this page's (the game would be gone).
    bool open_link(const std::string& url) override;
    // A page cannot close itself: the player is told how to leave instead of a press doing nothing.
    void quit() override;
    // A download of the file, and the page's file picker.
    std::string export_file(const std::string& name, std::string_view contents) override;
    void import_file(const std::vector<std::string>& names, FilePicked picked) override;
    // The browser keeps its downloads itself.
    bool can_open_folders() const override { return false; }
    bool reads_player_paths() const override { return false; }
    // The page mirrors text mode's screen as HTML (start_web_text_page); the setting shows it in
    // the canvas's place.
    bool has_text_page() const override { return true; }
    void text_page_in_place(bool on) override;
    // navigator.vibrate, where the browser has it.
    void vibrate(const std::vector<int>& pattern) override;
};

// The page's HTML mirror of text mode's screen (tools/web_page/reader.js): what it reads of the
// scene, in the game's words, and the presses of its buttons.
void start_web_text_page(TextModeWords words);

// Copies the data dir to the browser's storage now (it writes in the background and tells the page
// when it is done). The page flushes too when it is hidden or closed.
void flush_web_storage();

// The browser's side of exporting and importing a file: a download of contents under name (false
// when the page could not start it), and the page's file picker; picked gets the file's bytes or,
// without them, why (none chosen, larger than limit, unreadable), in a later frame.
bool web_download(const std::string& name, std::string_view contents);
void web_pick_file(std::size_t limit,
                   std::function<void(std::optional<std::string> bytes, std::string problem)> picked);

// Asks the page for the whole font (a shown character is missing from the packed one); it answers
// through xianlu_web_font, which puts the font in place (Scene::replace_font) in the next frame.
void web_want_full_font();

// The page's keyboard: shown (focused, over `where`, in CSS pixels of the canvas) while an input
// field has focus, hidden otherwise.
void web_keyboard(bool shown, Rect where);

}  // namespace engine
#endif

#pragma once
// Platform services behind one interface, so the game never talks to SDL or the OS directly.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

// A small key-value store in a file of the data dir, written atomically (temp file, sync, rename: a
// failed write leaves the old file); setting the value a key already has writes nothing. A file that cannot
// be read starts it empty; damaged() then tells so, and so does a line that is no "key=value", so the reader
// can say it.
//
// By default every change is written at once and a failed write throws std::system_error. With
// write_later() the frame never waits on the disk: changes are gathered, and tick() (the scene calls
// it every frame with its clock) writes them once the interval has passed since the first of them,
// the newest values winning; with background on, a thread of the store's own writes the file. flush()
// (and the destructor, at quit) writes what is pending and waits for it. A failed later write is
// logged and handed to on_write_failed on the frame's thread; the next change tries again.
class Preferences {
  public:
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    float get_float(const std::string& key, float fallback = 0) const;
    int32_t get_int(const std::string& key, int32_t fallback = 0) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    void set_float(const std::string& key, float value);
    void set_int(const std::string& key, int32_t value);
    void set_string(const std::string& key, const std::string& value);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void erase(const std::string& key);
    const std::filesystem::path& file() const { return file_; }
    bool damaged() const { return damaged_; }
    // Writes the values as they are now, whatever was read (a damaged file is replaced whole).
    void rewrite();

    void write_later(double interval_seconds, bool background);
    void tick(double now);
    // Seconds from now until tick() has a write to do; negative when nothing is pending.
    double due_in(double now) const;
    void flush();
    void on_write_failed(std::function<void(const std::string&)> handler) { on_failed_ = std::move(handler); }
    // Files written so far, failed attempts not counted.
    int writes() const;

  private:
    struct Writer;
    void save();
    std::string text() const;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool damaged_ = false;
    double interval_ = -1;       // < 0: every change is written at once
    bool pending_ = false;       // changed since the last write was handed over
    double pending_since_ = -1;  // the clock when tick() first saw the change
    std::function<void(const std::string&)> on_failed_;
    std::unique_ptr<Writer> writer_;
};

// A file the player picked for the game to read, or why there is none.
struct PickedFile {
    std::optional<std::string> text;  // its bytes
    std::string problem;              // for the player, when there is no text
};
// Reads file as every file the game reads (read_file_limited): its text, or why not in the player's
// words; neither text nor problem when there is no such file (the caller says where to put one).
PickedFile read_picked_file(const std::filesystem::path& file, bool follow_links);

class Platform {
  public:
    using FilePicked = std::function<void(PickedFile)>;

    virtual ~Platform() = default;
    virtual Vec2 screen_size() const = 0;  // window size in pixels (the virtual size headless)
    virtual const std::filesystem::path& data_dir() const = 0;  // exists
    virtual Preferences& preferences() = 0;
    // False when no opener took the link (not a web link, or the opener could not be started).
    virtual bool open_link(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual bool quit_requested() const = 0;
    virtual void toast(const std::string& message) = 0;
    virtual double time() const = 0;  // seconds; the virtual clock in headless runs
    // Hands the player a copy of contents under the file name name, out of the game's own storage
    // (desktop: a new file in the export folder; the browser: a download). Returns where it went, for
    // the player ("" when there is nothing to say); throws std::system_error when it could not.
    virtual std::string export_file(const std::string& name, std::string_view contents) = 0;
    // Asks the player for a file to read; picked gets it, or why not (none there, none chosen,
    // unreadable, too large). Desktop: at once, the first of names found in the import folder (names
    // are the game's own, never the player's); the browser: the file picked in its file picker, in a
    // later frame, on the game's thread.
    virtual void import_file(const std::vector<std::string>& names, FilePicked picked) = 0;
    // The player's files can be named by a path (the desktop; not the browser's sandbox).
    virtual bool reads_player_paths() const { return false; }
    // Shows a folder in the desktop's file manager (an exported file's); false where there is none.
    virtual bool can_open_folders() const { return false; }
    virtual bool open_folder(const std::filesystem::path& dir) { return false; }
    // The game's screens as a page of text beside the picture, for a screen reader (the browser's);
    // shown in the picture's place while the player asks for it.
    virtual bool has_text_page() const { return false; }
    virtual void text_page_in_place(bool on) {}
    // A browser's tab: the player leaves it by closing or reloading it (quit() would do nothing), and
    // comes back to the same page.
    virtual bool in_browser_tab() const { return false; }
    // A buzz of the device, on and off in milliseconds, where it has one (a phone's browser).
    virtual void vibrate(const std::vector<int>& pattern) {}

    // The exit status the front end returns when the run ends (set when the game cannot go on, e.g.
    // its data is broken, but should still show why before the player closes it).
    int exit_status() const { return exit_status_; }
    void exit_status(int status) { exit_status_ = status; }

  private:
    int exit_status_ = 0;
};

// ---- Hooks between the platform and the game that no scene carries -------------------------------
// The save writer runs outside any scene, and the browser answers its questions between frames, so
// these are process-wide. Each has the desktop's behaviour until a platform (the browser build)
// installs its own with the set_ function, which returns the one it replaces (tests put it back).
// docs/engine.md says what the browser does for each.

// False where the program may start no threads of its own (the browser build): the save writer then
// writes at the save point.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool has_threads = false;
#else
inline constexpr bool has_threads = true;
#endif

// Makes every file written so far outlast the program: called after each save is in place. Desktop:
// nothing (each save is fsynced). The browser: its file system synced to IndexedDB. A platform that
// refuses throws std::system_error, and the save counts as failed (told to the player as any).
void persist_files();
std::function<void()> set_persist_files(std::function<void()> hook);

// What must reach the disk before the program may be stopped: the game sets it (the saves on their
// way, then persist_files). The platform calls before_leaving when the page is hidden or closed, or
// when the desktop program quits; it never throws (a failure stays with the save writer).
void before_leaving();
std::function<void()> set_before_leaving(std::function<void()> hook);

// The platform keeps the data dir only at its discretion (the browser refused persistent storage and
// may evict it). The platform reports it whenever it learns so; the game reads it and tells the
// player once. Never on the desktop.
void report_storage_refused();
bool storage_refused();
// Called by report_storage_refused (on the thread that reports), so the game need not look every frame.
std::function<void()> set_storage_refused_listener(std::function<void()> listener);
// Clears the report (tests).
void reset_storage_refused();

// Something that shows on screen changed off the main thread (a save that failed): the window, asleep
// until input, runs a frame. Safe from any thread; nothing happens where no window waits (the window
// sets the hook while it runs).
void wake_window();
std::function<void()> set_wake_window(std::function<void()> hook);

// The per-user data dir: $XDG_DATA_HOME/xianlu, else ~/.local/share/xianlu, else (no home at all) the
// folder xianlu of the temp dir, made (or set) 0700; throws when that one is not this user's own folder.
std::filesystem::path default_data_dir();
// The per-user config dir: $XDG_CONFIG_HOME/xianlu, else ~/.config/xianlu; empty with no home at all.
std::filesystem::path default_config_dir();

// The one Platform of every front end. The preferences (prefs.txt) are in the data dir, or, with
// player_folders (the game run on the default data dir), in default_config_dir(): one an older copy
// left in the data dir is moved there once; exports then go to the documents folder. A run given a
// data dir of its own (--data-dir, the tests) so touches nothing outside it. The window opens links with
// xdg-open (fork and exec, the URL as one argument); headless and text mode print them. Toasts go to the
// scene's overlay and, when print_messages, to stdout (unless print_toasts is off: text mode tells them
// itself). Exports go to export_dir() (name with the time added, never replacing an earlier one);
// imports are read from <data dir>/import/.
class DesktopPlatform : public Platform {
  public:
    struct Options {
        std::filesystem::path data_dir{};  // empty: default_data_dir()
        bool open_links = false;           // run xdg-open (window); otherwise print
        bool print_messages = true;        // toasts and links go to stdout too
        bool print_toasts = true;
        // The game on the player's own data dir: the preferences in default_config_dir(), exports in
        // the documents folder. Off (a data dir given, the tests): both stay in the data dir.
        bool player_folders = false;
        bool browser_tab = false;  // in_browser_tab() (the browser build; tests of what it changes)
    };
    explicit DesktopPlatform(Options options);
    Vec2 screen_size() const override;
    const std::filesystem::path& data_dir() const override { return data_dir_; }
    Preferences& preferences() override { return prefs_; }
    bool open_link(const std::string& url) override;
    void quit() override { quit_ = true; }
    bool quit_requested() const override { return quit_; }
    void toast(const std::string& message) override;
    double time() const override;
    std::string export_file(const std::string& name, std::string_view contents) override;
    void import_file(const std::vector<std::string>& names, FilePicked picked) override;
    bool can_open_folders() const override { return true; }
    bool reads_player_paths() const override { return true; }
    bool in_browser_tab() const override { return options_.browser_tab; }
    // No buzzer on the desktop: each pattern is only kept (headless runs check them).
    void vibrate(const std::vector<int>& pattern) override { vibrations_.push_back(pattern); }
    const std::vector<std::vector<int>>& vibrations() const { return vibrations_; }
    // The window: xdg-open on the folder; headless and text mode print "folder: DIR".
    bool open_folder(const std::filesystem::path& dir) override;
    // Where export_file writes: the documents folder (or the home folder) for player_folders, else
    // <data dir>/export.
    std::filesystem::path export_dir() const;
    // Where import_file looks (the player puts the file there).
    std::filesystem::path import_dir() const { return data_dir_ / "import"; }
    // Links and folders opened so far (headless runs check them).
    const std::vector<std::string>& opened_links() const { return links_; }
    const std::vector<std::filesystem::path>& opened_folders() const { return folders_; }

  private:
    Options options_;
    std::filesystem::path data_dir_;
    Preferences prefs_;
    bool quit_ = false;
    std::vector<std::string> links_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::vector<int>> vibrations_;
};

}  // namespace engine

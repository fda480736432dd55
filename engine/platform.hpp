#pragma once
// Platform services behind one interface, so the game never talks to SDL or the OS directly.
#include <filesystem>
#include <functional>
#include <cstdint>
#include <map>
#include <vector>
#include <string>

#include "engine/geometry.hpp"

namespace engine {

// A small key-value store in a file of the data dir, written at every change (atomically: a failed
// write throws std::system_error and leaves the old file). A file that cannot be read starts it empty;
// damaged() then tells so, and so does a line that is no "key=value", so the reader can say it.
class Preferences {
  public:
    explicit Preferences(std::filesystem::path file);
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

  private:
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool damaged_ = false;
};

class Platform {
  public:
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

    // The exit status the front end returns when the run ends (set when the game cannot go on, e.g.
    // its data is broken, but should still show why before the player closes it).
    int exit_status() const { return exit_status_; }
    void exit_status(int status) { exit_status_ = status; }

  private:
    int exit_status_ = 0;
};

// The per-user data dir: $XDG_DATA_HOME/xianlu, else ~/.local/share/xianlu, else (no home at all) the
// folder xianlu of the temp dir, made 0700; throws when that one is not this user's own folder.
std::filesystem::path default_data_dir();

// The one Platform of every front end: the window opens links with xdg-open (fork and exec, the
// URL as one argument); headless and text mode print them. Toasts go to the scene's overlay and,
// when print_messages, to stdout (unless print_toasts is off: text mode tells them itself).
class DesktopPlatform : public Platform {
  public:
    struct Options {
        std::filesystem::path data_dir{};  // empty: default_data_dir()
        bool open_links = false;           // run xdg-open (window); otherwise print
        bool print_messages = true;        // toasts and links go to stdout too
        bool print_toasts = true;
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
    // Links opened so far (headless runs check them).
    const std::vector<std::string>& opened_links() const { return links_; }

  private:
    Options options_;
    std::filesystem::path data_dir_;
    Preferences prefs_;
    bool quit_ = false;
    std::vector<std::string> links_;
};

}  // namespace engine

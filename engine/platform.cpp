#include "engine/platform.hpp"

#include "engine/user_dirs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/file_read.hpp"
#include "engine/process.hpp"
#include "engine/scene.hpp"
#include "engine/user_dirs.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// One "key=value" a line; backslash escapes keep newlines and '=' in keys harmless.
std::string escape(const std::string& s) {
    // Since '=' is escaped too, the first raw '=' in a stored line is the separator: the key a=b
    // is stored as a\eb.
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '=')
            out += "\\e";
        else
            out += c;
    }
    return out;
}
// Reads escapes left to right in pairs. A character after the backslash other than n or e stands
// for itself, which is how a doubled backslash becomes one; a lone backslash at the very end is
// kept.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 'e' ? '=' : n;
        } else
            out += s[i];
    }
    return out;
}

// Writes text whole and synced before it replaces the old file, so a full disk leaves the old
// preferences, not an empty file. One temporary file per process: two runs sharing a data dir must not
// rename each other's. It is always made anew, never a link followed.
void write_whole_file(const fs::path& file, std::string_view text) {
    // The temporary name lies in the target's own folder because rename works only within one file
    // system.
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    auto fail = [&](const std::string& what) {
        // The unlink below may overwrite errno, so the cause is kept first.
        const int err = errno;
        ::unlink(tmp.c_str());
        throw std::system_error(err, std::generic_category(), std::string(what) + " " + tmp.string());
    };
    // A crashed run that had the same process id may have left this name behind, and O_EXCL below
    // would then refuse it. That nothing is there is the usual case.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) fail("cannot remove");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create");
    // write may take only part of the text, so the loop goes on from what was accepted. Empty text
    // skips the loop and gives an empty file.
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            fail("cannot write to");
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at incomplete contents.
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail("cannot sync");
    }
    if (::close(fd) != 0) fail("cannot close");
    if (::rename(tmp.c_str(), file.c_str()) != 0) fail("cannot rename to " + file.string() + " from");
}
}  // namespace

// The store's own small task: the newest text handed over replaces one still waiting; writes happen
// in order, on a thread when background, else at once on the caller's.
struct Preferences::Writer {
    explicit Writer(fs::path f) : file(std::move(f)) {}
    ~Writer() {
        {
            // Setting stop under the lock keeps the thread from missing it between testing its
            // condition and going to sleep.
            std::lock_guard l(m);
            stop = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();  // the thread writes what waits before it stops
    }

    void background(bool on) {
        wait();
        std::lock_guard l(m);
        in_background = on;
    }
    // True when written at once, on the caller's thread.
    bool hand(std::string text) {
        if (!background_on()) {
            write_one(text);
            return true;
        }
        {
            std::lock_guard l(m);
            queued = std::move(text);
        }
        if (!thread.joinable()) thread = std::thread([this] { run(); });
        cv.notify_all();
        return false;
    }
    void wait() {
        std::unique_lock l(m);
        cv.wait(l, [&] { return !queued && !busy; });
    }
    std::vector<std::string> take_failures() {
        std::lock_guard l(m);
        return std::exchange(failures, {});
    }
    void count_one() {
        std::lock_guard l(m);
        ++count;
    }
    int written() {
        std::lock_guard l(m);
        return count;
    }

  private:
    bool background_on() {
        std::lock_guard l(m);
        return in_background;
    }
    // Failures become text here because an exception leaving the writer thread would end the
    // program. Must be called without m held, since both outcomes lock it.
    void write_one(const std::string& text) {
        try {
            write_whole_file(file, text);
            count_one();
        } catch (const std::exception& e) {
            std::lock_guard l(m);
            failures.push_back(e.what());
        }
    }
    void run() {
        std::unique_lock l(m);
        for (;;) {
            cv.wait(l, [&] { return stop || queued; });
            // Reached with nothing queued only when stop is set; text still waiting at that moment
            // is written first, and the next round ends the thread.
            if (!queued) return;
            std::string text = std::move(*queued);
            queued.reset();
            // Set before the lock is released, so wait() cannot find the queue empty and return
            // while this text is still unwritten.
            busy = true;
            // The disk write runs unlocked, so hand() can leave newer text without waiting for it.
            l.unlock();
            write_one(text);
            l.lock();
            busy = false;
            cv.notify_all();
        }
    }

    fs::path file;
    // Guards queued, busy, stop, in_background, failures and count. The file path needs no lock
    // because it does not change after construction.
    std::mutex m;
    std::condition_variable cv;
    std::optional<std::string> queued;
    bool busy = false;
    bool stop = false;
    bool in_background = false;
    std::vector<std::string> failures;
    int count = 0;
    std::thread thread;
};

Preferences::Preferences(fs::path file) : file_(std::move(file)), writer_(std::make_unique<Writer>(file_)) {
    std::optional<std::string> text;
    try {
        // No text without an exception counts as an empty store, not as damage.
        text = read_file_limited(file_);
    } catch (const std::exception& e) {
        // Nothing the game needs is lost: the store starts empty and the next write replaces the file.
        std::cerr << "warning: preferences not read: " << e.what() << std::endl;
        damaged_ = true;
    }
    std::istringstream in(text.value_or(std::string()));
    std::string line;
    while (std::getline(in, line)) {
        // Only the first '=' splits, so a hand-edited line a=b=c gives key a the value b=c. Blank
        // lines are skipped without counting as damage, and the last of several lines with one key
        // wins.
        auto eq = line.find('=');
        if (eq == std::string::npos) {  // a damaged line is skipped, the rest still read
            damaged_ = damaged_ || !line.empty();
            continue;
        }
        values_[unescape(line.substr(0, eq))] = unescape(line.substr(eq + 1));
    }
}

float Preferences::get_float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        // Reads a leading number and ignores what follows, so 1.5x gives 1.5. Text with no number,
        // or one out of range, throws and ends in the fallback.
        return std::stof(it->second);
    } catch (...) {
        return fallback;
    }
}
int32_t Preferences::get_int(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return static_cast<int32_t>(std::stol(it->second));
    } catch (...) {
        return fallback;
    }
}
std::string Preferences::get_string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}
void Preferences::set_float(const std::string& key, float value) {
    std::ostringstream s;
    // Nine significant digits are enough to bring any float back exactly: 0.1f is stored as
    // 0.100000001 and reads back as the same float.
    s.precision(9);
    s << value;
    set_string(key, s.str());
}
void Preferences::set_int(const std::string& key, int32_t value) {
    set_string(key, std::to_string(value));
}
void Preferences::set_string(const std::string& key, const std::string& value) {
    // The file already says so: writing it again (and waiting for the disk) would change nothing.
    if (auto it = values_.find(key); it != values_.end() && it->second == value && !damaged_) return;
    // While damaged_ is set, even an unchanged value gets here, so that the bad file is replaced.
    // Saving does not clear the flag; only rewrite() does.
    values_[key] = value;
    save();
}
void Preferences::erase(const std::string& key) {
    if (values_.erase(key)) save();
}
void Preferences::rewrite() {
    save();
    // Cleared after save(), so an immediate write that throws leaves the store marked as damaged.
    damaged_ = false;
}

std::string Preferences::text() const {
    std::string text;
    for (auto& [k, v] : values_) text += escape(k) + '=' + escape(v) + '\n';
    return text;
}

void Preferences::save() {
    // Immediate mode bypasses the Writer's queue and error list, so that a failed write throws to
    // whoever made the change.
    if (interval_ < 0) {
        write_whole_file(file_, text());
        writer_->count_one();
        return;
    }
    pending_ = true;
}

void Preferences::write_later(double interval_seconds, bool background) {
    // Clamped because a negative interval means immediate mode. Zero writes at the next tick.
    interval_ = std::max(0.0, interval_seconds);
    writer_->background(background);
}

void Preferences::tick(double now) {
    for (const auto& why : writer_->take_failures()) {
        std::cerr << "warning: preferences not written: " << why << std::endl;
        if (on_failed_) on_failed_(why);
    }
    if (!pending_ || interval_ < 0) return;
    if (pending_since_ < 0) pending_since_ = now;
    if (now - pending_since_ + 1e-9 < interval_) return;
    const bool written = writer_->hand(text());
    pending_ = false;
    pending_since_ = -1;
    // Written at once on this thread (the browser): the file reaches the lasting storage as a save
    // does, not only if something else copies it there before the page goes.
    if (written) persist_files();
}

double Preferences::due_in(double now) const {
    if (!pending_ || interval_ < 0) return -1;
    // No tick has seen the change yet, so one is wanted now to start the interval. Once started at
    // 10 with an interval of 2, asking at 11.5 gives 0.5.
    if (pending_since_ < 0) return 0;
    return std::max(0.0, pending_since_ + interval_ - now);
}

// Ignores the interval. Failed writes are reported through the log and the handler, not thrown.
void Preferences::flush() {
    if (pending_) {
        writer_->hand(text());
        pending_ = false;
        pending_since_ = -1;
    }
    writer_->wait();
    for (const auto& why : writer_->take_failures()) {
        std::cerr << "warning: preferences not written: " << why << std::endl;
        if (on_failed_) on_failed_(why);
    }
}

int Preferences::writes() const {
    return writer_->written();
}

Preferences::~Preferences() {
    // At quit: the last change still reaches the file. Nothing here may throw, nor call back into a
    // scene that may be gone.
    try {
        on_failed_ = nullptr;
        flush();
    } catch (const std::exception& e) {
        std::cerr << "warning: preferences not written: " << e.what() << std::endl;
    }
}

namespace {
std::mutex hooks_mutex;
std::function<void()> persist_hook;
std::function<void()> leaving_hook;
std::function<void()> refused_listener;
std::function<void()> wake_hook;
std::atomic<bool> refused{false};

std::function<void()> replace_hook(std::function<void()>& slot, std::function<void()> hook) {
    std::lock_guard lock(hooks_mutex);
    return std::exchange(slot, std::move(hook));
}
// Returns a copy so that the hook runs after the lock is released; a hook that installs another
// one would otherwise deadlock on this mutex.
std::function<void()> hook_of(const std::function<void()>& slot) {
    std::lock_guard lock(hooks_mutex);
    return slot;
}
}  // namespace

void persist_files() {
    // What the hook throws passes to the caller, unlike in before_leaving().
    if (auto hook = hook_of(persist_hook)) hook();
}
std::function<void()> set_persist_files(std::function<void()> hook) {
    return replace_hook(persist_hook, std::move(hook));
}

void before_leaving() {
    auto hook = hook_of(leaving_hook);
    if (!hook) return;
    try {
        hook();
    } catch (const std::exception& e) {
        std::cerr << "error: before leaving: " << e.what() << std::endl;
    }
}
std::function<void()> set_before_leaving(std::function<void()> hook) {
    return replace_hook(leaving_hook, std::move(hook));
}

void report_storage_refused() {
    // Set before the listener runs, so a listener that asks storage_refused() gets true.
    refused.store(true);
    if (auto listener = hook_of(refused_listener)) listener();
}
std::function<void()> set_storage_refused_listener(std::function<void()> listener) {
    // An earlier report is not replayed to a new listener; whoever installs one late has to ask
    // storage_refused() as well.
    return replace_hook(refused_listener, std::move(listener));
}
bool storage_refused() {
    return refused.load();
}
void reset_storage_refused() {
    refused.store(false);
}

void wake_window() {
    if (auto hook = hook_of(wake_hook)) hook();
}
std::function<void()> set_wake_window(std::function<void()> hook) {
    return replace_hook(wake_hook, std::move(hook));
}

namespace {
// A folder in the shared temp dir that anyone could have made (or linked) first: made private to this
// user, and refused when it is not a real folder of this user's own. One of ours left open to others
// (made by hand, or under another umask) is closed to them.
fs::path private_temp_dir(fs::path dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "cannot create " + dir.string());
    const auto not_own = [&] {
        return std::runtime_error("the data folder " + dir.string() +
                                  " is not a folder of this user's own; set HOME or XDG_DATA_HOME, or "
                                  "pass --data-dir");
    };
    // Looked at through the folder opened, not its name: what is checked is what is tightened.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) throw not_own();
        throw std::system_error(errno, std::generic_category(), "cannot open " + dir.string());
    }
    struct stat st {};
    const bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    const bool closed = own && ((st.st_mode & 0077) == 0 || ::fchmod(fd, 0700) == 0);
    const int err = errno;
    ::close(fd);
    if (!own) throw not_own();
    if (!closed) throw std::system_error(err, std::generic_category(), "cannot make private " + dir.string());
    return dir;
}
}  // namespace

fs::path default_data_dir() {
    // A relative path is ignored and HOME tried next; otherwise the data would move with the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "xianlu";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/xianlu";
    return private_temp_dir(fs::temp_directory_path() / "xianlu");
}

fs::path default_config_dir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "xianlu";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config/xianlu";
    return {};
}

namespace {
fs::path ensure_dir(fs::path dir) {
    if (dir.empty()) dir = default_data_dir();
    fs::create_directories(dir);
    return dir;
}

// Where the preferences are read and written. Moving an older copy's file never loses it: on any
// failure the game goes on with the file where it is.
fs::path preferences_file(bool in_config_dir, const fs::path& data_dir) {
    const fs::path old_file = data_dir / "prefs.txt";
    const fs::path config = in_config_dir ? default_config_dir() : fs::path();
    if (config.empty()) return old_file;
    const fs::path file = config / "prefs.txt";
    std::error_code ec;
    fs::create_directories(config, ec);
    if (ec) {
        std::cerr << "warning: preferences stay in " << old_file << ": " << ec.message() << std::endl;
        return old_file;
    }
    if (fs::exists(file, ec) || !fs::is_regular_file(old_file, ec)) return file;
    fs::rename(old_file, file, ec);
    if (ec) {  // another file system: copy, then let the old one go
        fs::copy_file(old_file, file, ec);
        if (ec) {
            std::cerr << "warning: preferences stay in " << old_file << ": " << ec.message() << std::endl;
            return old_file;
        }
        fs::remove(old_file, ec);
    }
    return file;
}
}  // namespace

DesktopPlatform::DesktopPlatform(Options options)
    : options_(options),
      data_dir_(ensure_dir(options.data_dir)),
      prefs_(preferences_file(options.player_folders, data_dir_)) {}

Vec2 DesktopPlatform::screen_size() const {
    Scene* s = Scene::current_or_null();
    return s ? s->window_size() : Vec2{540, 1080};
}

bool DesktopPlatform::open_link(const std::string& url) {
    // Recorded before the check, so refused links are listed too.
    links_.push_back(url);
    if (options_.print_messages) std::cout << "link: " << url << std::endl;
    // Only web links go to the desktop's opener, as one argument, never through a shell.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    // With open_links off, a web link counts as taken although nothing is started.
    return !options_.open_links || detail::spawn_detached({"xdg-open", url});
}

void DesktopPlatform::toast(const std::string& message) {
    if (options_.print_messages && options_.print_toasts) std::cout << "toast: " << message << std::endl;
    if (Scene* s = Scene::current_or_null()) s->show_toast(message);
}

fs::path DesktopPlatform::export_dir() const {
    if (options_.player_folders)
        if (fs::path documents = user_dir("DOCUMENTS"); !documents.empty()) return documents;
    return data_dir_ / "export";
}

bool DesktopPlatform::open_folder(const fs::path& dir) {
    folders_.push_back(dir);
    if (options_.print_messages) std::cout << "folder: " << dir.string() << std::endl;
    return !options_.open_links || detail::spawn_detached({"xdg-open", dir.string()});
}

std::string DesktopPlatform::export_file(const std::string& name, std::string_view contents) {
    const fs::path dir = export_dir();
    fs::create_directories(dir);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &tm);
    const fs::path plain(name);
    const std::string base = plain.stem().string() + stamp;
    fs::path target = dir / (base + plain.extension().string());
    for (int i = 2; fs::exists(fs::symlink_status(target)); ++i)
        target = dir / (base + "-" + std::to_string(i) + plain.extension().string());
    write_whole_file(target, contents);
    return target.string();
}

PickedFile read_picked_file(const fs::path& file, bool follow_links) {
    PickedFile result;
    try {
        result.text = read_file_limited(file, follow_links);
    } catch (const FileRefused& e) {
        result.problem = file.string() + (e.why == FileRefused::Why::not_regular ? " 不是普通文件" : " 太大");
    } catch (const std::system_error& e) {
        result.problem = e.what();
    }
    return result;
}

void DesktopPlatform::import_file(const std::vector<std::string>& names, FilePicked picked) {
    PickedFile result;
    for (const std::string& name : names) {
        result = read_picked_file(import_dir() / fs::path(name).filename(), false);
        if (result.text || !result.problem.empty()) break;
    }
    if (!result.text && result.problem.empty())
        result.problem = "没有找到要导入的文件：请把它放到 " +
                         (names.empty() ? import_dir() : import_dir() / names.front()).string();
    picked(std::move(result));
}

double DesktopPlatform::time() const {
    Scene* s = Scene::current_or_null();
    return s ? s->time() : 0;
}

}  // namespace engine

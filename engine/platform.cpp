#include "engine/platform.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/file_read.hpp"
#include "engine/process.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// One "key=value" a line; backslash escapes keep newlines and '=' in keys harmless.
std::string escape(const std::string& s) {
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
}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    std::optional<std::string> text;
    try {
        text = read_file_limited(file_);
    } catch (const std::exception& e) {
        // Nothing the game needs is lost: the store starts empty and the next write replaces the file.
        std::cerr << "warning: preferences not read: " << e.what() << std::endl;
        damaged_ = true;
    }
    std::istringstream in(text.value_or(std::string()));
    std::string line;
    while (std::getline(in, line)) {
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
    s.precision(9);
    s << value;
    values_[key] = s.str();
    save();
}
void Preferences::set_int(const std::string& key, int32_t value) {
    values_[key] = std::to_string(value);
    save();
}
void Preferences::set_string(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}
void Preferences::erase(const std::string& key) {
    if (values_.erase(key)) save();
}
void Preferences::rewrite() {
    save();
    damaged_ = false;
}
void Preferences::save() const {
    std::string text;
    for (auto& [k, v] : values_) text += escape(k) + '=' + escape(v) + '\n';
    // One temporary file per process: two runs sharing a data dir must not rename each other's. It is
    // always made anew (never a link followed), written whole and synced before it replaces the old
    // file, so a full disk leaves the old preferences, not an empty file.
    fs::path tmp = file_;
    tmp += ".tmp" + std::to_string(::getpid());
    auto fail = [&](const char* what) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw std::system_error(err, std::generic_category(), std::string(what) + " " + tmp.string());
    };
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) fail("cannot remove");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create");
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            fail("cannot write preferences to");
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail("cannot sync");
    }
    if (::close(fd) != 0) fail("cannot close");
    if (::rename(tmp.c_str(), file_.c_str()) != 0) fail("cannot rename to preferences");
}

namespace {
// A folder in the shared temp dir that anyone could have made (or linked) first: made private to this
// user, and refused when it is not a real folder of this user's own.
fs::path private_temp_dir(fs::path dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "cannot create " + dir.string());
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot look at " + dir.string());
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error(
            "the data folder " + dir.string() +
            " is not a folder of this user's own; set HOME or XDG_DATA_HOME, or pass --data-dir");
    return dir;
}
}  // namespace

fs::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "xianlu";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/xianlu";
    return private_temp_dir(fs::temp_directory_path() / "xianlu");
}

namespace {
fs::path ensure_dir(fs::path dir) {
    if (dir.empty()) dir = default_data_dir();
    fs::create_directories(dir);
    return dir;
}
}  // namespace

DesktopPlatform::DesktopPlatform(Options options)
    : options_(options), data_dir_(ensure_dir(options.data_dir)), prefs_(data_dir_ / "prefs.txt") {}

Vec2 DesktopPlatform::screen_size() const {
    Scene* s = Scene::current_or_null();
    return s ? s->window_size() : Vec2{540, 1080};
}

bool DesktopPlatform::open_link(const std::string& url) {
    links_.push_back(url);
    if (options_.print_messages) std::cout << "link: " << url << std::endl;
    // Only web links go to the desktop's opener, as one argument, never through a shell.
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    return !options_.open_links || detail::spawn_detached({"xdg-open", url});
}

void DesktopPlatform::toast(const std::string& message) {
    if (options_.print_messages && options_.print_toasts) std::cout << "toast: " << message << std::endl;
    if (Scene* s = Scene::current_or_null()) s->show_toast(message);
}

double DesktopPlatform::time() const {
    Scene* s = Scene::current_or_null();
    return s ? s->time() : 0;
}

}  // namespace engine

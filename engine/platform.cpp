#include "engine/platform.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/process.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// One "key=value" a line; backslash escapes keep newlines and '=' in keys harmless.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '=') out += "\\e";
    else out += c;
  }
  return out;
}
std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n == 'e' ? '=' : n;
    } else out += s[i];
  }
  return out;
}
}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;  // a damaged line is skipped, the rest still read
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
void Preferences::save() const {
  // One temporary file per process: two runs sharing a data dir must not rename each other's.
  fs::path tmp = file_;
  tmp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::trunc);
    for (auto& [k, v] : values_) out << escape(k) << '=' << escape(v) << '\n';
    if (!out) throw std::runtime_error("cannot write preferences to " + tmp.string());
  }
  fs::rename(tmp, file_);
}

fs::path default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "xianlu";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/xianlu";
  return fs::temp_directory_path() / "xianlu";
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
  if (options_.print_messages) std::cout << "toast: " << message << std::endl;
  if (Scene* s = Scene::current_or_null()) s->show_toast(message);
}

double DesktopPlatform::time() const {
  Scene* s = Scene::current_or_null();
  return s ? s->time() : 0;
}

}  // namespace engine

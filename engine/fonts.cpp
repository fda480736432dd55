/*
 * Picks a font file that covers Chinese, opens it with SDL_ttf at 64 pixels and serves glyph
 * widths and sized faces from it. The constructor only settles where the file name comes from: the
 * caller, the memo, an answer already found in this process, or an fc-match left running. The
 * first use goes through open(), which collects that answer, maps the file, opens the base face
 * and writes the memo. Faces opened from the mapping read it for as long as they live, so they are
 * closed before it is released or replaced.
 */
#include "engine/fonts.hpp"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/process.hpp"

namespace engine {

namespace {
constexpr int base_size = 64;

// Only decides the estimated width in advance(), for characters the font gives no usable metric
// for.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || c >= 0x20000;
}

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

namespace fs = std::filesystem;

const char* const patterns[] = {"WenQuanYi Micro Hei", ":lang=zh"};

// Asks for the path on the first line and the languages on the second, the shape chinese_font()
// splits.
detail::Capture fc_match(const char* pattern) {
    return detail::Capture({"fc-match", "--format=%{file}\n%{lang}", pattern});
}

// fc-match always answers, so only a font that covers Chinese is taken.
std::string chinese_font(const std::optional<std::string>& out) {
    if (!out) return {};
    auto nl = out->find('\n');
    std::string file = trim(out->substr(0, nl));
    std::string langs = nl == std::string::npos ? "" : out->substr(nl + 1);
    // Languages are separated by '|', so a Chinese entry follows a bar ("ja|zh-cn") or opens the
    // list ("zh-cn|ja").
    bool chinese = langs.find("|zh") != std::string::npos || langs.rfind("zh", 0) == 0;
    return !file.empty() && chinese && fs::exists(file) ? file : std::string();
}

// The rest of the search once the first pattern's answer is in: the second pattern, then the
// usual paths.
std::string search_on(detail::Capture& first) {
    if (std::string file = chinese_font(first.finish()); !file.empty()) return file;
    // The first pattern is skipped because its answer was already taken from `first`.
    for (const char* pattern : std::span(patterns).subspan(1)) {
        auto search = fc_match(pattern);
        if (std::string file = chinese_font(search.finish()); !file.empty()) return file;
    }
    for (const char* path :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc"})
        if (fs::exists(path)) return path;
    // An empty result is stored as an answer too, so a failed search is not repeated in this
    // process.
    return {};
}

// What the search found, once one has finished in this process.
std::optional<std::string>& found_font() {
    // No value means no search has finished; an empty string means one finished and found nothing.
    static std::optional<std::string> found;
    return found;
}
}  // namespace

// The first fc-match, started when the scene is made and answered when the font is first needed.
class Fonts::Search {
  public:
    Search() : first_(fc_match(patterns[0])) {}
    std::string answer() {
        // A result found meanwhile by another search wins, and first_ is then not consulted.
        if (!found_font()) found_font() = search_on(first_);
        return *found_font();
    }

  private:
    detail::Capture first_;
};

namespace {
// The memo: one line, the font's path. Anything else reads as no memo.
std::string remembered_font(const fs::path& memo) {
    std::error_code ec;
    // When the size cannot be read, file_size returns the largest value, so that case is refused
    // here as well.
    if (memo.empty() || !fs::is_regular_file(memo, ec) || fs::file_size(memo, ec) > 4096) return {};
    std::string file;
    if (std::FILE* f = std::fopen(memo.c_str(), "rb")) {
        char buf[4097];
        file.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
        std::fclose(f);
    }
    file = trim(file);
    return !file.empty() && file.find('\n') == std::string::npos && fs::path(file).is_absolute() &&
                   fs::is_regular_file(file, ec)
               ? file
               : std::string();
}

// Written whole under another name, then renamed; not synced: a memo lost in a crash only costs a
// search. A memo that cannot be written is not kept.
void remember_font(const fs::path& memo, const std::string& file) {
    if (memo.empty() || file.empty()) return;
    std::error_code ec;
    fs::create_directories(memo.parent_path(), ec);
    fs::path tmp = memo;
    tmp += ".tmp" + std::to_string(::getpid());
    // The "x" makes the open fail if the name exists, and the process id keeps two running
    // programs off each other's temporary file.
    std::FILE* f = std::fopen(tmp.c_str(), "wbx");
    if (!f) return;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size() && std::fputc('\n', f) != EOF;
    // fclose writes out what is still buffered, so its result counts as much as fwrite's before
    // the rename replaces the old memo.
    if (std::fclose(f) == 0 && ok) fs::rename(tmp, memo, ec);
    if (!ok || ec) fs::remove(tmp, ec);
}
}  // namespace

std::string Fonts::find_cjk_font() {
    return found_font() ? *found_font() : Search().answer();
}

struct Fonts::Mapped {
    void* data = nullptr;
    size_t size = 0;
    explicit Mapped(const std::string& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // An empty file cannot be mapped, and SDL takes the length as an int. Whatever fails here
        // leaves data null, and open_at() then opens the file by its path.
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) data = p, size = static_cast<size_t>(st.st_size);
        }
        ::close(fd);
    }
    ~Mapped() {
        if (data) ::munmap(data, size);
    }
};

TTF_Font* Fonts::open_at(int pixels) {
    // The 1 hands the SDL_RWops to the face, which frees it on closing; the mapped bytes stay
    // owned by mapped_.
    if (mapped_ && mapped_->data)
        return TTF_OpenFontRW(SDL_RWFromConstMem(mapped_->data, static_cast<int>(mapped_->size)), 1, pixels);
    return TTF_OpenFont(file_.c_str(), pixels);
}

Fonts::Fonts(std::string file, fs::path memo) : memo_(std::move(memo)), file_(std::move(file)) {
    if (file_ == "-") {  // fixed metrics only
        file_.clear();
        // Marked as opened with no face, so open() does nothing and advance() keeps to its
        // estimates.
        opened_ = true;
        return;
    }
    if (!file_.empty()) return;
    if (std::string kept = remembered_font(memo_); !kept.empty())
        file_ = std::move(kept), remembered_ = true;
    else if (found_font())
        file_ = *found_font();
    else
        search_ = std::make_unique<Search>();
    // Reached only when the caller named no font, so a font given explicitly is never written to
    // the memo.
    to_remember_ = !remembered_ && !memo_.empty();
}

void Fonts::open() {
    if (opened_) return;
    // Set before the attempt, so a font that fails to open is not tried again on every
    // measurement.
    opened_ = true;
    if (search_) {
        file_ = search_->answer();
        search_.reset();
    }
    if (!file_.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
        mapped_ = std::make_unique<Mapped>(file_);
        base_ = open_at(base_size);
    }
    if (!base_ && remembered_) {
        // The remembered font no longer opens: the search after all.
        remembered_ = false;
        to_remember_ = true;
        mapped_.reset();
        file_ = find_cjk_font();
        if (!file_.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
            mapped_ = std::make_unique<Mapped>(file_);
            base_ = open_at(base_size);
        }
    }
    // Written only after the face has opened, so the memo names a font that worked.
    if (base_ && to_remember_) remember_font(memo_, file_);
    to_remember_ = false;
}

Fonts::~Fonts() {
    // Runs before the members are destroyed, while mapped_ is still there. A size that failed to
    // open is kept as null, hence the check.
    for (auto& [size, f] : sized_)
        if (f) TTF_CloseFont(f);
    if (base_) TTF_CloseFont(base_);
}

// Closes every face before the next open() swaps the mapping, and drops widths measured with the
// old font. The search is dropped too, so an empty name leaves the estimates rather than starting
// a new search.
void Fonts::replace_file(std::string file) {
    for (auto& [size, f] : sized_)
        if (f) TTF_CloseFont(f);
    sized_.clear();
    if (base_) TTF_CloseFont(base_);
    base_ = nullptr;
    search_.reset();
    remembered_ = to_remember_ = false;
    file_ = std::move(file);
    opened_ = false;
    advances_.clear();
    ++generation_;
}

float Fonts::advance(char32_t cp, float size) {
    auto it = advances_.find(cp);
    if (it == advances_.end()) {
        open();
        // The estimate stands when there is no font or no usable metric: 64 for a wide character,
        // 35.2 for others.
        float a = wide(cp) ? base_size : base_size * 0.55f;
        int adv = 0;
        if (base_ && cp <= 0x10ffff &&
            TTF_GlyphMetrics32(base_, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &adv) ==
                0 &&
            (adv > 0 || cp == U' '))
            a = static_cast<float>(adv);
        if (on_missing_ && base_ && cp >= 0x80 && cp <= 0x10ffff &&
            !TTF_GlyphIsProvided32(base_, static_cast<Uint32>(cp)))
            on_missing_(cp);
        it = advances_.emplace(cp, a).first;
    }
    // Widths are cached at 64 pixels and scaled: an advance of 64 gives 32 at size 32.
    return it->second * size / base_size;
}

TTF_Font* Fonts::at_pixels(int pixels) {
    open();
    if (!base_) return nullptr;
    pixels = std::max(pixels, 4);
    // The base face is not in sized_, so it takes none of the places there and is not evicted.
    if (pixels == base_size) return base_;
    auto it = std::find_if(sized_.begin(), sized_.end(), [&](auto& s) { return s.first == pixels; });
    if (it != sized_.end()) {
        sized_.splice(sized_.begin(), sized_, it);
        return it->second;
    }
    TTF_Font* f = open_at(pixels);
    sized_.emplace_front(pixels, f);
    // The new face is at the front, so the one closed is the face asked for longest ago.
    if (sized_.size() > max_open_sizes) {
        if (sized_.back().second) TTF_CloseFont(sized_.back().second);
        sized_.pop_back();
    }
    return f;
}

}  // namespace engine

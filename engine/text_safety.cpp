/*
 * Filters control and format characters out of UTF-8 text and checks text for being well formed.
 * decode reads one code point at a time, and both string functions are loops over it: utf8_strict
 * gives up at the first broken sequence, while drop_controls puts U+FFFD in its place and goes on.
 * The stream class gathers written bytes and sends them through drop_controls up to the last line
 * end, or entirely on a flush. Its destructor flushes too, so the target stream must outlive it.
 */
#include "engine/text_safety.hpp"

#include <algorithm>
#include <array>
#include <streambuf>
#include <utility>

namespace engine {

namespace {

// Unicode 15's format characters (Cf).
constexpr std::array<std::pair<char32_t, char32_t>, 21> format_ranges{{
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
    {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

// Lies above U+10FFFF, so it cannot be mistaken for a code point that decode accepted.
constexpr char32_t broken = 0xFFFFFFFF;

// One code point from s at i, advancing i; `broken` (one byte consumed) when the bytes there are not
// well-formed UTF-8.
char32_t decode(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4. A
    // stray continuation byte, or 0xF8 and above, gives 0.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return ++i, broken;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is consumed on failure, so the bytes after it get their own chance:
        // E4 41 reads as broken, then as 'A'.
        if ((t >> 6) != 0x2) return ++i, broken;
        c = (c << 6) | (t & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return ++i, broken;
    i += n;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool is_control_or_format(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return true;
    if (c < format_ranges.front().first) return false;
    // The range before the first one starting after c is the only one that can hold it, which
    // needs the table sorted and free of overlaps. U+200C finds 0x202A, steps back to
    // 0x200B-0x200F and matches.
    auto it = std::upper_bound(format_ranges.begin(), format_ranges.end(), c,
                               [](char32_t v, const auto& r) { return v < r.first; });
    return it != format_ranges.begin() && c <= std::prev(it)->second;
}

std::optional<std::u32string> utf8_strict(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char32_t c = decode(s, i);
        if (c == broken) return std::nullopt;
        out += c;
    }
    return out;
}

std::string drop_controls(std::string_view s, bool keep_line_breaks) {
    std::string out;
    out.reserve(s.size());
    size_t plain_from = 0;  // runs of printable ASCII are copied whole
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x7F) {
            ++i;
            continue;
        }
        out.append(s.data() + plain_from, i - plain_from);
        const size_t at = i;
        const char32_t c = decode(s, i);
        if (c == broken)
            append_utf8(out, 0xFFFD);
        else if (!is_control_or_format(c) || (keep_line_breaks && c == U'\n'))
            out.append(s.data() + at, i - at);
        // The next run starts after this sequence, whether it was kept, replaced or dropped.
        plain_from = i;
    }
    out.append(s.data() + plain_from, s.size() - plain_from);
    return out;
}

// Holds what is written until a line ends or the stream is flushed, so that a character is never
// judged in halves.
class ControlFreeStream::Buffer : public std::streambuf {
  public:
    explicit Buffer(std::ostream& to) : to_(to) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        if (c == '\n') pass(pending_.size());
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<size_t>(n));
        // Writing "ab\ncd" passes "ab\n" on and holds "cd" for later.
        if (const size_t end = pending_.rfind('\n'); end != std::string::npos) pass(end + 1);
        return n;
    }
    int sync() override {
        pass(pending_.size());
        to_.flush();
        return to_ ? 0 : -1;
    }

  private:
    void pass(size_t n) {
        to_ << drop_controls(std::string_view(pending_).substr(0, n), true);
        pending_.erase(0, n);
    }

    std::ostream& to_;
    std::string pending_;
};

ControlFreeStream::ControlFreeStream(std::ostream& to)
    : buffer_(std::make_unique<Buffer>(to)), stream_(buffer_.get()) {}

ControlFreeStream::~ControlFreeStream() {
    // Text after the last line end is still held, and must go out while the buffer exists.
    stream_.flush();
}

}  // namespace engine

/*
 * Converts between UTF-8 and code points, splits tagged text into runs of one colour, and wraps
 * runs into lines of limited width. Tagged text goes through parse_rich_text, where a stack of
 * colours follows the nesting, and then to wrap_text, which measures code points with the caller's
 * advance function and builds new runs for each line. The functions keep no state between calls.
 * Bytes that do not decode become U+FFFD and unrecognised tags stay as text, so neither stops the
 * work.
 */
#include "engine/rich_text.hpp"

#include <algorithm>

namespace engine {

std::u32string utf8_to_u32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 0x6)
            cp = c & 0x1f, n = 2;
        else if ((c >> 4) == 0xe)
            cp = c & 0x0f, n = 3;
        else if ((c >> 3) == 0x1e)
            cp = c & 0x07, n = 4;
        else {  // a stray byte: show the replacement character rather than stop
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one replacement character for all its
        // remaining bytes.
        if (i + n > s.size()) {
            out.push_back(0xfffd);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 =
            // U+00E9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        // After a bad sequence only the lead byte is skipped, so a good character behind it
        // survives: C3 41 gives U+FFFD, then 'A'.
        i += ok ? n : 1;
    }
    return out;
}

// The range of the code point picks the length, and the lead byte takes the bits left above the
// six-bit groups. U+4E2D is below 0x10000, so it takes three bytes: E4 B8 AD.
static void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80)
        out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

std::string u32_to_utf8(std::u32string_view s) {
    std::string out;
    // Three bytes per code point is enough for CJK text; only four-byte characters can make the
    // string grow further.
    out.reserve(s.size() * 3);
    for (char32_t cp : s) append_utf8(out, cp);
    return out;
}

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the top bits 10, so counting the others counts characters: "aé" has
    // three bytes and gives 2.
    for (unsigned char c : s)
        if ((c >> 6) != 0x2) ++n;
    return n;
}

std::string utf8_prefix(std::string_view s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) >> 6) != 0x2) {
            // Cuts just before the lead byte of the first character not wanted, so no character is
            // split. When the text has `count` characters or fewer the loop runs out and all of it
            // is returned.
            if (seen == count) return std::string(s.substr(0, i));
            ++seen;
        }
    }
    return std::string(s);
}

std::string utf8_drop_last(std::string_view s) {
    if (s.empty()) return {};
    // Steps back over continuation bytes to the lead byte of the last character; the i > 0 test
    // stops the walk at the start of the text.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) >> 6) == 0x2) --i;
    return std::string(s.substr(0, i));
}

namespace {
// "<color=#rrggbb>" at position i: the tag length and colour, or 0.
size_t open_tag(std::string_view s, size_t i, Color& out) {
    static constexpr std::string_view head = "<color=";
    if (s.compare(i, head.size(), head) != 0) return 0;
    size_t end = s.find('>', i + head.size());
    if (end == std::string_view::npos) return 0;
    std::string_view value = s.substr(i + head.size(), end - i - head.size());
    // Quotes around the value are optional but must match. The size test keeps a lone quote from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty() || value.front() != '#') return 0;
    auto c = Color::parse(value);
    if (!c) return 0;
    // Written only on success, so a failed match leaves the caller's colour alone.
    out = *c;
    // Counts the '>' too: "<color=#rrggbb>" at 0 has its '>' at 14 and returns 15.
    return end - i + 1;
}
constexpr std::string_view close_tag = "</color>";
}  // namespace

std::vector<TextRun> parse_rich_text(std::string_view text, Color base, bool plain) {
    std::vector<TextRun> runs;
    if (plain) {
        if (!text.empty()) runs.push_back({std::string(text), base});
        return runs;
    }
    // The base colour at the bottom is never popped, so stack.back() is valid throughout.
    std::vector<Color> stack{base};
    std::string current;
    // Ends the current run in the colour on top of the stack. It must be called before each push
    // or pop, or the text gathered so far would take the wrong colour.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    static constexpr std::string_view noparse_open = "<noparse>", noparse_close = "</noparse>";
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<' && text.compare(i, noparse_open.size(), noparse_open) == 0) {
            // The section is copied without looking for tags in it and joins the current run, as
            // the colour does not change. Without a closing tag it reaches to the end of the text.
            size_t end = text.find(noparse_close, i + noparse_open.size());
            size_t stop = end == std::string_view::npos ? text.size() : end;
            current.append(text.substr(i + noparse_open.size(), stop - i - noparse_open.size()));
            i = end == std::string_view::npos ? text.size() : end + noparse_close.size();
            continue;
        }
        if (text[i] == '<') {
            Color c;
            if (size_t n = open_tag(text, i, c)) {
                flush();
                stack.push_back(c);
                i += n;
                continue;
            }
            // With only the base colour left, a stray "</color>" falls through and is kept as
            // text.
            if (stack.size() > 1 && text.compare(i, close_tag.size(), close_tag) == 0) {
                flush();
                stack.pop_back();
                i += close_tag.size();
                continue;
            }
        }
        current.push_back(text[i++]);
    }
    flush();
    return runs;
}

std::string no_tags(std::string_view text) {
    std::string out = "<noparse>";
    static constexpr std::string_view close = "</noparse>";
    size_t i = 0;
    // Each closing tag inside the text would end the section early, so it is split after its "</".
    // "x</noparse>y" becomes "<noparse>x</</noparse><noparse>noparse>y</noparse>", which parses
    // back to what was typed.
    for (size_t at; (at = text.find(close, i)) != std::string_view::npos; i = at + 2) {
        out.append(text.substr(i, at + 2 - i));  // "</" stays inside, the rest in a new section
        out += "</noparse><noparse>";
    }
    out.append(text.substr(i));
    out += "</noparse>";
    return out;
}

std::string strip_tags(std::string_view text) {
    std::string out;
    // Going through the parser drops exactly the tags it recognises, the noparse markers included;
    // the colour passed is not used.
    for (auto& run : parse_rich_text(text, Color{})) out += run.text;
    return out;
}

namespace {
// A line may break on either side of these characters without a space. U+3000 lies in the second
// range, so it counts as wide too.
bool is_wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
}
// Characters that must not begin a line.
bool no_line_start(char32_t c) {
    static constexpr std::u32string_view set = U"，。、；：！？）》」』】〕〉”’…—,.;:!?)]}%";
    return set.find(c) != std::u32string_view::npos;
}
// Characters that must not end a line.
bool no_line_end(char32_t c) {
    static constexpr std::u32string_view set = U"（《「『【〔〈“‘([{";
    return set.find(c) != std::u32string_view::npos;
}

// The ideographic space U+3000 separates the fields of a line ("性别：男　天赋：85").
constexpr char32_t field_separator = U'\u3000';

// One code point with its measured width; `run` indexes the input runs, so its colour can be found
// again after wrapping.
struct Glyph {
    char32_t cp;
    size_t run;
    float width;
};
}  // namespace

// Greedy wrapping: glyphs are taken until the next one does not fit, then the line ends at the
// best break seen. With glyphs 10 wide and a limit of 70, "hello world" overflows at glyph 7,
// breaks at 6 and gives "hello" and "world".
std::vector<TextLine> wrap_text(const std::vector<TextRun>& runs, float size, float max_width,
                                const AdvanceFn& advance) {
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r)
        for (char32_t cp : utf8_to_u32(runs[r].text))
            glyphs.push_back({cp, r, cp == U'\n' ? 0 : advance(cp, size)});

    std::vector<TextLine> lines;
    auto emit = [&](size_t from, size_t to) {  // glyphs [from, to)
        TextLine line;
        std::u32string buf;
        // SIZE_MAX means no run is open yet. An input run that spans two lines becomes a run in
        // each, with its own width.
        size_t run = SIZE_MAX;
        float run_width = 0;
        auto close_run = [&] {
            if (run != SIZE_MAX && !buf.empty())
                line.runs.push_back({u32_to_utf8(buf), runs[run].color, run_width});
            buf.clear();
            run_width = 0;
        };
        for (size_t i = from; i < to; ++i) {
            if (glyphs[i].cp == U'\n') continue;
            if (glyphs[i].run != run) {
                close_run();
                run = glyphs[i].run;
            }
            buf.push_back(glyphs[i].cp);
            run_width += glyphs[i].width;
            line.width += glyphs[i].width;
        }
        close_run();
        lines.push_back(std::move(line));
    };

    size_t start = 0;
    // The <= lets empty input pass through once and give one empty line.
    while (start <= glyphs.size()) {
        float width = 0;
        size_t i = start;
        size_t last_break = SIZE_MAX;  // a position where the line may end (break before glyph i)
        size_t last_field = SIZE_MAX;  // the same, after an ideographic space (between two fields)
        bool hard = false;
        for (; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (g.cp == U'\n') {
                hard = true;
                break;
            }
            if (i > start) {
                char32_t prev = glyphs[i - 1].cp;
                bool breakable = is_wide(g.cp) || is_wide(prev) || prev == U' ' || prev == U'\t';
                // Noted before the width test below, so the glyph that overflows can itself begin
                // the next line.
                if (breakable && !no_line_start(g.cp) && !no_line_end(prev)) last_break = i;
                if (prev == field_separator && g.cp != field_separator) last_field = i;
            }
            // The first glyph of a line is taken even if it is wider than the limit; otherwise the
            // loop would never advance.
            if (max_width > 0 && width + g.width > max_width && i > start) break;
            width += g.width;
        }
        if (hard || i >= glyphs.size()) {
            emit(start, i);
            if (i >= glyphs.size()) break;
            start = i + 1;  // past the '\n'
            // A final '\n' gives an empty last line: "a\n" makes two lines.
            if (start == glyphs.size()) {
                emit(start, start);
                break;
            }
            continue;
        }
        // Between two fields if one ends on this line, so a label keeps its value ("攻击力：110").
        size_t end = (last_field != SIZE_MAX && last_field > start)   ? last_field
                     : (last_break != SIZE_MAX && last_break > start) ? last_break
                                                                      : i;
        // A space at the break is swallowed rather than starting the next line.
        auto space = [&](size_t k) { return glyphs[k].cp == U' ' || glyphs[k].cp == field_separator; };
        size_t trimmed = end;
        while (trimmed > start && space(trimmed - 1)) --trimmed;
        emit(start, trimmed);
        start = end;
        while (start < glyphs.size() && space(start)) ++start;
        // If only spaces were left, no empty line is added for them.
        if (start >= glyphs.size()) break;
    }
    if (lines.empty()) lines.push_back({});
    return lines;
}

}  // namespace engine

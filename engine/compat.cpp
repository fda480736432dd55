#include "engine/compat.hpp"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::fallback {

namespace {

// strtod and printf read and write the decimal point of the process's locale; numbers in files are
// always written with '.', so these run in the "C" locale, for this thread only.
class CLocale {
  public:
    CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (c) previous_ = uselocale(c);
    }
    ~CLocale() {
        if (previous_) uselocale(previous_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

  private:
    locale_t previous_{};
};

bool is_digit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// True when [p, last) starts with word, in any case.
bool starts_with_word(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return false;
    return true;
}

// "inf", "infinity", "nan" and "nan(chars)": the end of what is taken, or null when none starts at p.
const char* special_end(const char* p, const char* last, bool& nan) {
    nan = false;
    if (starts_with_word(p, last, "infinity")) return p + 8;
    if (starts_with_word(p, last, "inf")) return p + 3;
    if (!starts_with_word(p, last, "nan")) return nullptr;
    nan = true;
    const char* end = p + 3;
    if (end < last && *end == '(') {
        const char* q = end + 1;
        while (q < last && (is_digit(*q, true) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
            ++q;
        if (q < last && *q == ')') end = q + 1;
    }
    return end;
}

template <class F>
F parse_copy(const std::string& text, char** end) {
    if constexpr (std::is_same_v<F, float>)
        return std::strtof(text.c_str(), end);
    else
        return std::strtod(text.c_str(), end);
}

template <class F>
std::from_chars_result parse(const char* first, const char* last, F& value, std::chars_format format) {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;

    bool nan = false;
    if (const char* end = special_end(p, last, nan)) {
        const F magnitude = nan ? std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::infinity();
        value = negative ? -magnitude : magnitude;
        return {end, std::errc()};
    }

    const bool hex = format == std::chars_format::hex;
    const char* const digits = p;
    bool any_digit = false, nonzero = false;
    auto take_digits = [&] {
        for (; p < last && is_digit(*p, hex); ++p) {
            any_digit = true;
            nonzero = nonzero || *p != '0';
        }
    };
    take_digits();
    if (p < last && *p == '.') {
        ++p;
        take_digits();
    }
    if (!any_digit) return invalid;

    // The exponent is taken only when whole; "1e" is the number 1 followed by other text.
    const bool exponent_allowed =
        hex || (format & std::chars_format::scientific) == std::chars_format::scientific;
    bool has_exponent = false;
    if (exponent_allowed && p < last && (*p | 0x20) == (hex ? 'p' : 'e')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && is_digit(*q, false)) {
            while (q < last && is_digit(*q, false)) ++q;
            p = q;
            has_exponent = true;
        }
    }
    if (format == std::chars_format::scientific && !has_exponent) return invalid;

    // A copy of exactly the number, so strtod neither reads past last nor takes what from_chars would not.
    std::string text = negative ? "-" : "";
    if (hex) text += "0x";
    text.append(digits, p);
    CLocale c_locale;
    errno = 0;
    char* end = nullptr;
    const F result = parse_copy<F>(text, &end);
    if (end != text.c_str() + text.size()) return invalid;
    if (std::isinf(result) || (result == 0 && nonzero)) return {p, std::errc::result_out_of_range};
    value = result;
    return {p, std::errc()};
}

}  // namespace

std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format) {
    return parse(first, last, value, format);
}

std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format) {
    return parse(first, last, value, format);
}

std::to_chars_result to_chars(char* first, char* last, double value) {
    std::string out;
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else {
        // The fewest significant digits that read back to the same value (printf rounds them right).
        char buf[40];
        {
            CLocale c_locale;
            for (int precision = 0; precision <= 17; ++precision) {
                std::snprintf(buf, sizeof buf, "%.*e", precision, value);
                if (std::strtod(buf, nullptr) == value) break;
            }
        }
        // buf is "[-]d[.ddd]e±xx": split it into its sign, its digits and its decimal exponent.
        const char* p = buf;
        const bool negative = *p == '-';
        if (negative) ++p;
        std::string digits;
        for (; *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        const int exponent = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const int n = static_cast<int>(digits.size());

        std::string scientific = digits.substr(0, 1);
        if (n > 1) scientific += "." + digits.substr(1);
        const int magnitude = exponent < 0 ? -exponent : exponent;
        scientific += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10) scientific += '0';
        scientific += std::to_string(magnitude);

        std::string fixed;
        if (exponent < 0)
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        else if (exponent + 1 >= n) {
            // A whole number is written with all its digits, as std::to_chars does (%.0f is exact).
            CLocale c_locale;
            char whole[320];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
            fixed = whole;
        } else
            fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));

        out = negative ? "-" : "";
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<std::size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

}  // namespace engine::fallback

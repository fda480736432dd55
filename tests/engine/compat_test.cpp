/*
 * Parses and prints floating-point numbers with the engine's fallbacks and with the standard
 * library, and fails where the two differ. For parsing, one table of texts goes through run, which
 * turns each call's outcome into a Parsed that can be compared and printed, once per format. For
 * printing, print turns fixed and pseudo-random doubles into text both ways. Buffer ends, values
 * kept on errors and the caller's line are checked against fixed expectations instead.
 */
#include "engine/compat.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The fallbacks are what the web build runs; here, where the standard functions exist, they are held
// to them on the same inputs.

namespace {

struct Parsed {
    std::errc ec;
    std::ptrdiff_t used;
    double value;  // the value after the call (it starts as 42 and stays so on an error)
    // The bits are compared because == takes -0 and 0 as equal, which would let a lost sign on
    // "-0" or "-1e-400" pass. A NaN never equals itself, so it needs its own branch; a NaN against
    // a number still counts as different.
    bool operator==(const Parsed& o) const {
        // A NaN's sign is left open ("-nan" reads as -NaN through strtod, as NaN in libstdc++).
        const bool same_value = std::isnan(value)
                                    ? std::isnan(o.value)
                                    : std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(o.value);
        return ec == o.ec && used == o.used && same_value;
    }
};

// GoogleTest finds this through Parsed's namespace and uses it to print both sides of a failed
// comparison.
std::ostream& operator<<(std::ostream& out, const Parsed& p) {
    return out << "{ec " << static_cast<int>(p.ec) << ", used " << p.used << ", value " << p.value << "}";
}

// F picks the float or double overload. Starting at 42 makes an untouched value visible after an
// error, and the end pointer becomes a count of characters taken. Widening a float to double is
// exact, so Parsed can compare the bits for both types.
template <class F, class Parse>
Parsed run(const std::string& text, Parse parse) {
    F value = 42;
    auto [ptr, ec] = parse(text.data(), text.data() + text.size(), value);
    return {ec, ptr - text.data(), static_cast<double>(value)};
}

// No expected results are listed, since the standard call supplies them. A new case is just
// another text.
const std::vector<std::string> number_texts = {
    // plain and signed
    "0",
    "-0",
    "1",
    "-1",
    "0.25",
    "-0.25",
    ".5",
    "5.",
    "-.5",
    "007",
    "123456789012345678901234567890",
    // exponent forms, whole and broken
    "1e10",
    "1E10",
    "1e+10",
    "1e-10",
    "2.5e3",
    "1e",
    "1e+",
    "1e-",
    "1ex",
    "1.5E-3x",
    "1e0001",
    // out of range and the smallest values
    "1e400",
    "-1e400",
    "1e-400",
    "-1e-400",
    "0e400",
    "0.0000e-999",
    "4.9e-324",
    "2.2250738585072014e-308",
    "3.4028235e38",
    "3.5e38",
    "1e-46",
    "1.4e-45",
    "1e39",
    // inf and nan, in any case, with the optional parts
    "inf",
    "-inf",
    "INF",
    "Infinity",
    "-infinity",
    "infinit",
    "nan",
    "-nan",
    "NaN",
    "nan(123)",
    "nan(",
    "nan(x",
    // rejected or partly taken
    "",
    "-",
    "+1",
    " 1",
    ".",
    "-.",
    "e5",
    "1.2.3",
    "0x1p3",
    "1,5",
    "12abc",
    "--1",
    "1 ",
    "٣",
};

}  // namespace

// The format changes what one text means, so every text goes through all four. "1e10" is taken
// whole as general, stops after the 1 as fixed, and "e5" is an error as general but 229 as hex.
TEST(CompatFromChars, DoubleParsesAsTheStandardOneInEveryFormat) {
    for (auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific,
                        std::chars_format::hex}) {
        for (const auto& text : number_texts) {
            auto mine = run<double>(text, [&](const char* f, const char* l, double& v) {
                return engine::fallback::from_chars(f, l, v, format);
            });
            auto theirs = run<double>(text, [&](const char* f, const char* l, double& v) {
                return std::from_chars(f, l, v, format);
            });
            EXPECT_EQ(mine, theirs) << '"' << text << "\" format " << static_cast<int>(format);
        }
    }
}

TEST(CompatFromChars, FloatParsesAsTheStandardOneInEveryFormat) {
    // Parsed straight to float: through double, "1.00000005960464477539" would round twice.
    std::vector<std::string> texts = number_texts;
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, so it tests that a
    // tie goes to the even one. "0x1.8p1" gives just its leading 0 in hex format, as the standard
    // call takes no 0x prefix.
    texts.insert(texts.end(),
                 {"1.00000005960464477539", "1.000000059604644775390625", "16777217", "0x1.8p1"});
    for (auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific,
                        std::chars_format::hex}) {
        for (const auto& text : texts) {
            auto mine = run<float>(text, [&](const char* f, const char* l, float& v) {
                return engine::fallback::from_chars(f, l, v, format);
            });
            auto theirs = run<float>(text, [&](const char* f, const char* l, float& v) {
                return std::from_chars(f, l, v, format);
            });
            EXPECT_EQ(mine, theirs) << '"' << text << "\" format " << static_cast<int>(format);
        }
    }
}

TEST(CompatFromChars, StopsAtTheGivenEndAndKeepsTheValueOnErrors) {
    const char text[] = "12.5e3";
    double v = 42;
    // The array goes on with 5e3, so a parser that ran on to the terminator would return 12500.
    auto [ptr, ec] = engine::fallback::from_chars(text, text + 3, v);  // "12." only
    EXPECT_EQ(ec, std::errc());
    EXPECT_EQ(ptr, text + 3);
    EXPECT_EQ(v, 12.0);

    // Set back to 42 because the parse above stored 12; the check after the two failing calls
    // covers both.
    v = 42;
    EXPECT_EQ(engine::fallback::from_chars(text, text, v).ec, std::errc::invalid_argument);
    EXPECT_EQ(engine::fallback::from_chars("1e999", std::strchr("1e999", 0), v).ec,
              std::errc::result_out_of_range);
    EXPECT_EQ(v, 42);

    double zero = 42;
    engine::fallback::from_chars("-0", std::strchr("-0", 0), zero);
    // Both zeros equal 0, so signbit is what tells -0 apart, while the comparison rules out the
    // starting 42.
    EXPECT_TRUE(zero == 0 && std::signbit(zero));
}

namespace {
// The shortest text of a double is at most 24 characters, such as -1.7976931348623157e+308, so 64
// bytes are enough. No terminator is written, hence the string built from the two pointers.
std::string print(double v, bool fallback) {
    char buf[64];
    auto [end, ec] = fallback ? engine::fallback::to_chars(buf, buf + sizeof buf, v)
                              : std::to_chars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}
}  // namespace

TEST(CompatToChars, WritesTheStandardShortestText) {
    // Many of these sit near the switch between plain and exponent notation, where the shorter
    // text wins and a tie goes to plain: 0.000123 and 1.23e-04 are both eight characters, so the
    // first is written.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  0.1,
                                  0.2,
                                  1.0 / 3,
                                  2.0 / 3,
                                  100,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e20,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456789012345680000.0,
                                  9007199254740993.0,
                                  1e-5,
                                  1e-6,
                                  1e-7,
                                  0.000123,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  static_cast<double>(0.1f),
                                  static_cast<double>(3.4028235e38f),
                                  12.5,
                                  1234.5678,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    // And a spread of every kind of double, the same ones every run.
    std::mt19937_64 bits(7);
    // Random bits, unlike random numbers from a range, spread evenly over the exponents, so tiny
    // and huge values come up as often as ordinary ones.
    for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(bits()));
    std::mt19937 floats(7);
    // A widened float has its low 29 mantissa bits zero, a pattern the loop above would hardly
    // ever draw.
    for (int i = 0; i < 5000; ++i)
        values.push_back(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(floats()))));
    // Stops at the first mismatch, and shows the bits because the decimal text is the very thing
    // in doubt.
    for (double v : values) ASSERT_EQ(print(v, true), print(v, false)) << std::bit_cast<uint64_t>(v);
}

TEST(CompatToChars, RefusesABufferTooSmall) {
    char buf[4];
    auto [end, ec] = engine::fallback::to_chars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, buf + sizeof buf);
    // "0.25" fills all four bytes, so a fallback that needed room for a terminator would fail
    // here; "0.125" above is one character too long.
    auto fits = engine::fallback::to_chars(buf, buf + sizeof buf, 0.25);
    EXPECT_EQ(fits.ec, std::errc());
    EXPECT_EQ(std::string(buf, fits.ptr), "0.25");
}

namespace {
// As the engine takes it: a default argument, so the line is the caller's.
engine::fallback::source_location called_from(
    engine::fallback::source_location where = engine::fallback::source_location::current()) {
    return where;
}
}  // namespace

TEST(CompatSourceLocation, NamesTheCallersLine) {
    // The call must stay on the line directly above the __LINE__ check, which subtracts exactly
    // one.
    const auto here = called_from();
    EXPECT_EQ(here.line(), static_cast<std::uint_least32_t>(__LINE__ - 1));
    EXPECT_NE(std::string(here.file_name()).find("compat_test.cpp"), std::string::npos);
    EXPECT_STRNE(here.function_name(), "");
}

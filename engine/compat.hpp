#pragma once
// What the web build's standard library (Emscripten's libc++ 13) lacks, supplied here and used only
// where the standard one is missing: <coroutine> (its experimental one, taken into std), a
// source_location, and from_chars / to_chars for floating point. Everything else uses std as it is.
#include <charconv>
#include <cstdint>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_coroutine)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
// The compiler finds coroutine_traits in std::experimental by itself; these are the names we spell.
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace engine {

namespace fallback {
// The part of std::source_location the engine reads: where a call was written.
class source_location {
  public:
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             std::uint_least32_t line = __builtin_LINE(),
                                             const char* function = __builtin_FUNCTION()) noexcept {
        source_location at;
        at.file_ = file;
        at.line_ = line;
        at.function_ = function;
        return at;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }
    constexpr const char* function_name() const noexcept { return function_; }

  private:
    const char* file_ = "";
    std::uint_least32_t line_ = 0;
    const char* function_ = "";
};
}  // namespace fallback

#if defined(__cpp_lib_source_location)
using source_location = std::source_location;
#else
using source_location = fallback::source_location;
#endif

// The fallbacks behave as the standard functions do: the same accepted text (no leading space or
// '+', "inf" and "nan" in any case), the value left alone on an error, the "C" locale whatever the
// process's is; to_chars writes the shortest text that reads back to the same value, in the form
// std::to_chars picks (fixed or scientific, whichever is shorter). Always built, so tests run them.
namespace fallback {
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);
std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format = std::chars_format::general);
std::to_chars_result to_chars(char* first, char* last, double value);
}  // namespace fallback

// Floating-point conversion for the engine and the game: the standard one where there is one.
template <class F>
std::from_chars_result from_chars(const char* first, const char* last, F& value,
                                  std::chars_format format = std::chars_format::general) {
    static_assert(std::is_same_v<F, float> || std::is_same_v<F, double>);
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, format);
#else
    return fallback::from_chars(first, last, value, format);
#endif
}

inline std::to_chars_result to_chars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return fallback::to_chars(first, last, value);
#endif
}

}  // namespace engine

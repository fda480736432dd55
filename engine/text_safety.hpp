#pragma once
// Text that comes from a file or a player is shown, never obeyed: the characters that act instead of
// showing (a terminal's escape sequences, direction overrides, invisible joiners) are found here.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// Unicode's controls (Cc) and format characters (Cf), and the line and paragraph separators.
bool is_control_or_format(char32_t c);

// The code points of well-formed UTF-8; nullopt when any sequence is broken, overlong, a surrogate
// or beyond U+10FFFF.
std::optional<std::u32string> utf8_strict(std::string_view s);

// s without those characters, but '\n' when keep_line_breaks; bytes that are not UTF-8 become
// U+FFFD (a lone 0x9B is a terminal's CSI).
std::string drop_controls(std::string_view s, bool keep_line_breaks);

// A stream over `to` that writes everything through drop_controls, line breaks kept: text mode's
// output, whatever the text's source.
class ControlFreeStream {
  public:
    explicit ControlFreeStream(std::ostream& to);
    ~ControlFreeStream();
    ControlFreeStream(const ControlFreeStream&) = delete;
    ControlFreeStream& operator=(const ControlFreeStream&) = delete;
    std::ostream& stream() { return stream_; }

  private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
};

}  // namespace engine

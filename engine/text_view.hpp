#pragma once
// A component's own form in text mode, for screens whose texts and buttons do not read well one by
// one (a grid of cards, say).
//
// TextView: a component that implements it stands for its node and everything under it. Where the
// node comes in reading order, text mode prints the view's lines instead of the texts and buttons
// under it. A line with a key is offered as "[key] text" (or "[-] text" with no action) and typing
// the key runs it; the screen's other buttons are numbered around the view's keys. A typed line that
// is no key goes to the view's command before text mode's own readings (key names, input fields).
//
// tell_text_reader: lines that happen between two prompts (what a turn did, how a fight ended) and
// would be gone by the time the screen is printed. Text mode prints those told since its last prompt
// above the next screen, once; without text mode running they are dropped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct TextViewLine {
    TextViewLine(std::string text, std::string key = {}, std::function<void()> run = {})
        : text(std::move(text)), key(std::move(key)), run(std::move(run)) {}
    std::string text;           // plain UTF-8, one line
    std::string key;            // "": a plain line; else what the player types to run it
    std::function<void()> run;  // with a key: what the key does (run in a frame, contained); empty: "[-]"
};

// What a view makes of a typed line.
struct TextViewReply {
    bool taken = false;         // false: not the view's; text mode reads the line as usual
    std::string message;        // printed at once (why nothing happened, say)
    std::function<void()> run;  // run in the next frame, contained

    static TextViewReply say(std::string message) { return {true, std::move(message), {}}; }
    static TextViewReply then(std::function<void()> run) { return {true, {}, std::move(run)}; }
};

class TextView {
  public:
    virtual ~TextView() = default;
    virtual std::vector<TextViewLine> text_view() = 0;
    virtual TextViewReply text_command(const std::string& line) { return {}; }
};

void tell_text_reader(std::string line);

// While one exists (text mode holds one), told lines are kept until taken.
class TextReader {
  public:
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    std::vector<std::string> take();

  private:
    TextReader* previous_;
    std::vector<std::string> lines_;
    friend void tell_text_reader(std::string line);
};

}  // namespace engine

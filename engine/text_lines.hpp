#pragma once
// A component's own lines in text mode, for what does not read well as its texts and buttons one
// by one (a grid of cards, say).
//
// TextLines: a component that implements it stands for its node and everything under it. Where the
// node comes in reading order, text mode prints its lines instead of the texts and buttons under it.
// A line with a key is offered as "[key] text" (or "[-] text" with no action) and typing the key
// runs it; the screen's other buttons take keys around these. A typed line that is no key goes to
// the component's text_command before text mode's own readings (key names, input fields). Its
// lines are told again after every press, whole, like a screen's body (engine/text_view.hpp).
//
// TextRunner: a component that goes on between prompts, and stops when the player types.
//
// tell_text_reader: lines that happen between two prompts (what a turn did, how a fight ended) and
// would be gone by the time the screen is printed. Text mode prints those told since its last prompt
// above the next screen, once; without text mode running they are dropped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct KeyedLine {  // one of a TextLines component's lines
    KeyedLine(std::string text, std::string key = {}, std::function<void()> run = {})
        : text(std::move(text)), key(std::move(key)), run(std::move(run)) {}
    std::string text;           // plain UTF-8, one line
    std::string key;            // "": a plain line; else what the player types to run it
    std::function<void()> run;  // with a key: what the key does (run in a frame, contained); empty: "[-]"
};

// What a component makes of a typed line.
struct TextReply {
    bool taken = false;         // false: not its; text mode reads the line as usual
    std::string message;        // printed at once (why nothing happened, say)
    std::function<void()> run;  // run in the next frame, contained

    static TextReply say(std::string message) { return {true, std::move(message), {}}; }
    static TextReply then(std::function<void()> run) { return {true, {}, std::move(run)}; }
};

class TextLines {
  public:
    virtual ~TextLines() = default;
    virtual std::vector<KeyedLine> text_lines() = 0;
    virtual TextReply text_command(const std::string& line) { return {}; }
};

// A component of the top screen's node that plays on by itself (auto-advance). While it runs, text
// mode does not only wait at the prompt: when the component's next frame of its own comes
// (Component::wake_at), as long after as the player waited, the scene runs to it and what changed
// is printed, as after a press. A line typed meanwhile stops it and does nothing else.
class TextRunner {
  public:
    virtual ~TextRunner() = default;
    virtual bool runs_on() const = 0;
    virtual void stop_running() = 0;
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

#pragma once
// Text mode's screen as a page of a document, for a screen reader beside a drawn front end (the
// browser mirrors it as HTML: tools/web_page/reader.js). The same reading as text mode (title,
// lines, the buttons in reading order with their labels), what is new said once (a new screen's
// title, the lines told, the status and texts that changed, the toasts), and the page's presses and
// typing done as text mode does them.
#include <string>
#include <vector>

#include "engine/frontends.hpp"
#include "engine/text_lines.hpp"
#include "engine/text_screen.hpp"

namespace engine {

class Scene;

class TextPage {
  public:
    explicit TextPage(TextModeWords words) : words_(std::move(words)) {}

    // The page as JSON when the scene ran since the last call and the page or what it has to say
    // changed; "" otherwise:
    //   {"title": "…", "lines": [LINE, …], "say": ["…", …]}
    //   LINE: {"text": "…"} a plain line; {"text": "…", "actions": [{"key": "n", "label": "下一年",
    //         "can": true}, …]} a line of buttons; {"text": "…", "input": 0, "value": "…",
    //         "placeholder": "…"} an input field.
    std::string update(Scene& scene);
    // A button of the page last given, pressed (in the next frame); false when it has no such key.
    bool press(Scene& scene, const std::string& key);
    // The input field of the page last given set to text, and submitted (its Enter) when asked.
    bool type(Scene& scene, int input, const std::string& text, bool submit);

  private:
    TextModeWords words_;
    TextReader told_;
    ToldToasts toasts_;
    TextScreen shown_;
    std::vector<TextScreen> left_;  // screens left for another, as they were
    bool first_ = true;
    double read_at_ = -1;  // the scene's time at the last reading
    std::string page_;     // the last page given, without what it said
};

}  // namespace engine

#pragma once
// How a node reads in text mode (engine/text_mode.cpp). The window never looks at it.
#include <functional>
#include <string>

#include "engine/component.hpp"

namespace engine {

// A node with a title is a screen of its own: while it is the last such node shown (in draw order),
// text mode prints it alone, its title as the first line; a screen beneath it is said by its status
// line only. `omit` leaves a node's texts out (what a status line already says).
class TextView : public Component {
  public:
    std::string type_name() const override { return "TextView"; }

    const std::string& title() const { return title_; }
    void title(std::string t) { title_ = std::move(t); }
    bool omit() const { return omit_; }
    void omit(bool on) { omit_ = on; }
    // Not offered at all, texts nor buttons: what does nothing for one who reads (the look's options).
    bool skip() const { return skip_; }
    void skip(bool on) { skip_ = on; }
    // The buttons under this node are the options of one choice: each reads "choice：label", the
    // selected one marked as the current; the node's own texts (the choice's heading) are left out.
    const std::string& choice() const { return choice_; }
    void choice(std::string name) { choice_ = std::move(name); }
    // One line: printed under the title, and alone while another screen is over this one.
    const std::function<std::string()>& status() const { return status_; }
    void status(std::function<std::string()> fn) { status_ = std::move(fn); }
    // Lines the game prints under the status line, before the node's own texts (a table, words
    // for what is only drawn); may hold several lines.
    const std::function<std::string()>& body() const { return body_; }
    void body(std::function<std::string()> fn) { body_ = std::move(fn); }

  private:
    std::string title_;
    bool omit_ = false;
    bool skip_ = false;
    std::string choice_;
    std::function<std::string()> status_;
    std::function<std::string()> body_;
};

}  // namespace engine

// Text mode: the same scene in a terminal. Plain UTF-8 lines, no terminal control codes, nothing
// drawn with box characters, every button line starting with its key (docs/keys.md). What a
// screen reads is engine/text_screen.cpp; this is the conversation.
#include <algorithm>
#include <istream>
#include <ostream>
#include <set>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/text_lines.hpp"
#include "engine/text_safety.hpp"
#include "engine/text_screen.hpp"
#include "engine/text_view.hpp"

namespace engine {

namespace {
void settle(Scene& scene) {
    double end = scene.time() + 3;
    int frames = 0;
    do {
        scene.frame();
        ++frames;
    } while ((frames < 3 || !scene.settled()) && scene.time() < end);
}

// Toasts are told once, as a line, when they appear.
struct ToldToasts {
    std::set<std::pair<std::string, double>> told;
    void print(Scene& scene, const TextModeWords& words, std::ostream& out) {
        std::erase_if(told, [&](const auto& t) { return t.second <= scene.time(); });  // gone from screen
        for (auto& t : scene.toasts())
            if (t.until > scene.time() && told.insert({t.message, t.until}).second)
                for (auto& l : split_lines(t.message)) out << words.toast << l << '\n';
    }
};
// The answer to a typed line of the first component on screen that takes it.
TextReply ask_liners(const TextScreen& screen, const std::string& line, Ref<Component>& who) {
    for (auto& c : screen.liners)
        if (auto* liner = c ? dynamic_cast<TextLines*>(c.get()) : nullptr) {
            TextReply reply = liner->text_command(line);
            if (reply.taken) {
                who = c;
                return reply;
            }
        }
    return {};
}
}  // namespace

std::string text_mode_screen(Scene& scene, const TextModeWords& words) {
    return drop_controls(read_text_screen(scene, words).whole(), true);
}

int run_text_mode(Scene& scene, std::istream& in, std::ostream& terminal, const TextModeWords& words) {
    // Names and stories come from files: nothing printed may act on the terminal.
    ControlFreeStream clean(terminal);
    std::ostream& out = clean.stream();
    auto failed = [&] { return scene.strict() && !scene.errors().empty(); };
    TextReader told;
    settle(scene);
    ToldToasts toasts;
    TextScreen shown;
    // Screens left for another, so that going back to one (a panel closed over the main page)
    // prints what changed there since, not the whole page again.
    std::vector<TextScreen> left;
    // Lines told since the last prompt come first, after the title of a new screen (so that each
    // screen still begins with where the player is).
    std::vector<std::string> told_now;
    auto tell = [&] {
        for (auto& l : told_now) out << l << '\n';
        told_now.clear();
    };
    auto print_whole = [&](const TextScreen& now) {
        if (!now.top) {
            tell();
            out << now.whole();
            return;
        }
        const std::string whole = now.whole();
        const size_t title_end = whole.find('\n') + 1;
        out << whole.substr(0, title_end);
        tell();
        out << whole.substr(title_end);
    };
    auto print_changes = [&](const TextScreen& was, const TextScreen& now, bool with_title) {
        if (with_title && !now.head.empty()) out << now.head[0] << '\n';
        tell();
        std::vector<std::string> head_was(was.head.begin(), was.head.begin() + was.view_from);
        std::vector<std::string> head_now(now.head.begin(), now.head.begin() + now.view_from);
        for (auto& l : new_lines(head_was, head_now)) out << l << '\n';
        // The game's own view is told again even when unchanged (a look rolled anew may come out
        // the same); the texts only where they changed.
        for (size_t k = now.view_from; k < now.head.size(); ++k) out << now.head[k] << '\n';
        for (auto& l : now.lines) out << l << '\n';
        for (auto& l : new_lines(was.texts, now.texts)) out << l << '\n';
        for (auto& l : now.buttons) out << l << '\n';
    };
    bool first = true, acted = true;
    std::string line;
    while (!scene.platform().quit_requested()) {
        if (failed()) return 1;
        TextScreen screen = read_text_screen(scene, words);
        told_now = told.take();
        toasts.print(scene, words, out);
        if (first || screen.head.empty() != shown.head.empty()) {
            print_whole(screen);
        } else if (!(screen.top == shown.top.get())) {
            std::erase_if(left, [&](const TextScreen& l) { return !l.top || l.top == shown.top.get(); });
            auto back = std::find_if(left.begin(), left.end(),
                                     [&](const TextScreen& l) { return l.top == screen.top.get(); });
            if (back != left.end())
                print_changes(*back, screen, true);
            else
                print_whole(screen);
            if (shown.top) left.push_back(shown);
        } else if (acted) {
            print_changes(shown, screen, false);
        }
        tell();  // nothing else printed: still told
        first = false;
        acted = false;
        shown = screen;
        out << "> " << std::flush;
        if (!std::getline(in, line)) {
            out << '\n';
            return failed() ? 1 : scene.platform().exit_status();
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // The Escape key on a terminal arrives as its byte: the key, as in the window. Other control
        // bytes are dropped, so nothing echoed back can drive the player's terminal.
        if (line == "\x1b") line = "escape";
        std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
        InputField* target = scene.focused_input();
        if (!target && screen.inputs.size() == 1) target = screen.inputs[0].get();
        auto fill = [&](std::string text) {
            if (!target) {
                out << (screen.inputs.empty() ? words.no_input_field : words.several_input_fields) << '\n';
                return;
            }
            Ref<InputField> f = *target;
            scene.post("type", [f, text] {
                if (f) f->text(text);
            });
            acted = true;
        };
        Ref<Component> asked;  // the component that took the line as its command
        if (line.empty()) {
            // Enter confirms a filled field; elsewhere it is the key (下一年 on the main page).
            if (target && !target->text().empty()) {
                Ref<InputField> f = *target;
                scene.post("submit", [f] {
                    if (f) f->submit();
                });
            } else {
                scene.post("key enter", [&scene] { scene.key(Key::enter); });
            }
            acted = true;
        } else if (const TextLineKey* k = screen.find_line(line)) {
            scene.post("text line " + line, [owner = k->owner, run = k->run] {
                if (owner) run();
            });
            acted = true;
        } else if (line[0] == '=' && !screen.inputs.empty()) {
            fill(line.substr(1));  // the form for a name that reads like a key
        } else if (Button* b = screen.find(line)) {
            Ref<Button> ref = *b;
            if (b->interactable()) {
                scene.post("press " + b->label(), [ref] {
                    if (ref) ref->press();
                });
            } else {
                // A dimmed button may say why it cannot be pressed (a toast).
                scene.post("refuse " + b->label(), [ref] {
                    if (ref) ref->refuse();
                });
            }
            acted = true;
        } else if (TextReply reply = ask_liners(screen, line, asked); reply.taken) {
            if (!reply.message.empty()) out << reply.message << '\n';
            if (reply.run)
                scene.post("text command " + line, [asked, run = std::move(reply.run)] {
                    if (asked) run();
                });
            acted = true;  // its lines and keys again, under the answer
        } else if (line == "l") {
            out << screen.whole();
            continue;
        } else if (line == "h") {
            for (auto& l : split_lines(words.help)) out << l << '\n';
            for (auto& l : screen.keyed) out << l << '\n';
            for (auto& l : screen.buttons) out << l << '\n';
            continue;
        } else if (auto k = key_named(line); k && (screen.inputs.empty() || line.size() > 1)) {
            // With a field shown, a one-character key name ("a", "1") is text for it; "escape",
            // "tab" and the like are never a name.
            scene.post("key " + line, [&scene, k] { scene.key(*k); });
            acted = true;
        } else if (!screen.inputs.empty()) {
            fill(line);
        } else {
            // Neither a key nor text for a field.
            out << words.no_such_button << line << '\n' << words.no_input_field << '\n';
        }
        settle(scene);
    }
    return failed() ? 1 : scene.platform().exit_status();
}

}  // namespace engine

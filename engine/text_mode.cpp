// Text mode: the same scene in a terminal. Plain UTF-8 lines, no terminal control codes, nothing
// drawn with box characters, every button line starting with its key (docs/keys.md). What a
// screen reads is engine/text_screen.cpp; this is the conversation.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/platform.hpp"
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
        // The player may leave at any prompt: what is on its way to the disk gets there first, and
        // what came of it (a save that failed) shows in the next frame, not after the next press.
        before_leaving();
    } while ((frames < 3 || !scene.settled()) && scene.time() < end);
}

TextRunner* runner_of(const Ref<Component>& c) {
    return c ? dynamic_cast<TextRunner*>(c.get()) : nullptr;
}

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

TextInput::Got StreamTextInput::read_line(std::string& line, double) {
    return std::getline(in_, line) ? Got::line : Got::end;
}

TextInput::Got StandardTextInput::read_line(std::string& line, double seconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(seconds, 0.0));
    for (;;) {
        if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return Got::line;
        }
        if (ended_) {
            if (buffer_.empty()) return Got::end;
            line = std::move(buffer_);  // the last line, without its newline
            buffer_.clear();
            return Got::line;
        }
        int timeout = -1;
        if (seconds >= 0) {
            const double left =
                std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
            timeout = left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0;
        }
        pollfd fd{.fd = 0, .events = POLLIN, .revents = 0};
        const int ready = poll(&fd, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Got::nothing_yet;
        char chunk[4096];
        const ssize_t n = ready < 0 ? -1 : read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ended_ = true;
        else
            buffer_.append(chunk, static_cast<size_t>(n));
    }
}

int run_text_mode(Scene& scene, std::istream& in, std::ostream& out, const TextModeWords& words) {
    StreamTextInput lines(in);
    return run_text_mode(scene, lines, out, words);
}

int run_text_mode(Scene& scene, TextInput& in, std::ostream& terminal, const TextModeWords& words) {
    // Names and stories come from files: nothing printed may act on the terminal.
    ControlFreeStream clean(terminal);
    std::ostream& out_ = clean.stream();
    // What a turn of the loop prints is gathered first: after a runner's step that changed nothing
    // nothing is printed, not even the prompt again.
    std::ostringstream out;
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
        // Back on a screen left for another: what the closed one told last (a battle's last turn)
        // is its own, so it comes before the screen it returns to.
        tell();
        if (with_title && !now.head.empty()) out << now.head[0] << '\n';
        for (auto& l : new_lines(was.status_lines(), now.status_lines())) out << l << '\n';
        // The game's own view is told again even when unchanged (a look rolled anew may come out
        // the same); the texts only where they changed.
        for (size_t k = now.view_from; k < now.head.size(); ++k) out << now.head[k] << '\n';
        for (auto& l : now.lines) out << l << '\n';
        for (auto& l : new_lines(was.texts, now.texts)) out << l << '\n';
        // A screen reader reads every line: the buttons again only when they changed (l gives all).
        if (now.buttons != was.buttons)
            for (auto& l : now.buttons) out << l << '\n';
    };
    auto done = [&](int status) {
        out_ << out.str() << std::flush;
        return status;
    };
    // woke: the runner's step ran the scene while the prompt stood; what it changed goes on lines
    // of its own under that prompt.
    bool first = true, acted = true, woke = false;
    // The scene time that stands for the wall clock's now: waits at the prompt pass on both, the frames
    // that settle a step only on the scene's, so a runner keeps its pace in real time.
    double now = scene.time();
    std::string line;
    while (!scene.platform().quit_requested()) {
        if (failed()) return done(1);
        TextScreen screen = read_text_screen(scene, words);
        told_now = told.take();
        for (auto& l : toasts.take(scene)) out << words.toast << l << '\n';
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
        if (!woke || !out.str().empty()) {
            out_ << (woke ? "\n" : "") << out.str() << "> " << std::flush;
            out.str("");
        }
        woke = false;
        const Ref<Component> runner = screen.runner;
        auto running = [&] { return runner_of(runner) && runner_of(runner)->runs_on(); };
        // While something runs by itself the prompt waits only until its next step is due.
        const double wait = running() ? std::max(1.0 / 60, runner->due_at() - now) : -1;
        const TextInput::Got got = in.read_line(line, wait);
        if (got == TextInput::Got::end) {
            out << '\n';
            return done(failed() ? 1 : scene.platform().exit_status());
        }
        if (got == TextInput::Got::nothing_yet) {
            // As long as the player waited, the scene runs on to the runner's step.
            now += wait;
            while (scene.time() + 1e-9 < now) scene.frame();
            settle(scene);
            acted = woke = true;
            continue;
        }
        now = scene.time();
        if (running()) {
            // Any line typed stops it; the line does nothing else.
            scene.post("stop", [runner] {
                if (runner_of(runner)) runner_of(runner)->stop_running();
            });
            settle(scene);
            acted = true;
            continue;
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
        } else if (press_text_key(scene, screen, line)) {
            acted = true;
        } else if (line[0] == '=' && !screen.inputs.empty()) {
            fill(line.substr(1));  // the form for a name that reads like a key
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
    return done(failed() ? 1 : scene.platform().exit_status());
}

}  // namespace engine

// Text mode: the same scene in a terminal. Plain UTF-8 lines, no terminal control codes.
#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"

namespace engine {

namespace {
struct Screen {
    std::string text;
    std::vector<Ref<Button>> buttons;  // numbered from 1
    std::vector<Ref<InputField>> inputs;
};

bool inside_button(Node& n) {
    for (Node* p = &n; p; p = p->parent())
        if (p->get<Button>()) return true;
    return false;
}

Screen build_screen(Scene& scene, const TextModeWords& words) {
    std::ostringstream null;
    Driver d(scene, null);
    struct Item {
        float top, left;
        size_t order;
        std::string line;
        Ref<Button> button;
        Ref<InputField> input;
    };
    std::vector<Item> items;
    auto nodes = d.visible_nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = *nodes[i];
        Rect r = n.world_rect();
        if (auto* b = n.get<Button>()) {
            items.push_back({r.y + r.h, r.x, i, b->label().empty() ? n.name() : b->label(), *b, {}});
        } else if (auto* f = n.get<InputField>()) {
            std::string shown = f->text().empty() ? "（" + f->placeholder() + "）" : f->text();
            items.push_back({r.y + r.h, r.x, i, shown, {}, *f});
        } else if (auto* t = n.get<Text>(); t && !inside_button(n)) {
            std::string s = t->plain_text();
            if (s.find_first_not_of(" \n\t") != std::string::npos)
                items.push_back({r.y + r.h, r.x, i, s, {}, {}});
        }
    }
    // Reading order: top to bottom in bands of a line, left to right inside a band.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        float ta = std::round(a.top / 24), tb = std::round(b.top / 24);
        if (ta != tb) return ta > tb;
        if (a.left != b.left) return a.left < b.left;
        return a.order < b.order;
    });
    Screen s;
    std::ostringstream out;
    out << "────────────────────────\n";
    if (words.header) out << words.header(scene);
    for (auto& item : items) {
        if (item.button) {
            if (item.button->interactable()) {
                s.buttons.push_back(item.button);
                out << "[" << s.buttons.size() << "] " << item.line << '\n';
            } else {
                out << "[-] " << item.line << '\n';
            }
        } else if (item.input) {
            s.inputs.push_back(item.input);
            out << words.input << ' ' << item.line << '\n';
        } else {
            out << item.line << '\n';
        }
    }
    for (auto& t : scene.visible_toasts()) out << "【" << t << "】\n";
    s.text = out.str();
    return s;
}

void settle(Scene& scene) {
    double end = scene.time() + 3;
    int frames = 0;
    do {
        scene.frame();
        ++frames;
    } while ((frames < 3 || !scene.settled()) && scene.time() < end);
}
}  // namespace

std::string text_mode_screen(Scene& scene, const TextModeWords& words) {
    return build_screen(scene, words).text;
}

int run_text_mode(Scene& scene, std::istream& in, std::ostream& out, const TextModeWords& words) {
    auto failed = [&] { return scene.strict() && !scene.errors().empty(); };
    settle(scene);
    std::string line;
    while (!scene.platform().quit_requested()) {
        if (failed()) return 1;
        Screen screen = build_screen(scene, words);
        out << screen.text << "> " << std::flush;
        if (!std::getline(in, line)) {
            out << '\n';
            return failed() ? 1 : scene.platform().exit_status();
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        bool digits = !line.empty() && line.size() < 6 &&
                      std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (line.empty()) {
            scene.post("key enter", [&scene] { scene.key(Key::enter); });
        } else if (digits) {
            size_t k = std::stoul(line);
            if (k >= 1 && k <= screen.buttons.size() && screen.buttons[k - 1]) {
                Ref<Button> b = screen.buttons[k - 1];
                scene.post("press " + b->label(), [b] {
                    if (b) b->press();
                });
            } else {
                out << words.no_such_button << line << '\n';
            }
        } else if (auto k = key_named(line); k && screen.inputs.empty()) {
            scene.post("key " + line, [&scene, k] { scene.key(*k); });
        } else {
            InputField* target = scene.focused_input();
            if (!target && screen.inputs.size() == 1) target = screen.inputs[0].get();
            if (target) {
                Ref<InputField> f = *target;
                scene.post("type", [f, line] {
                    if (f) f->text(line);
                });
            } else {
                out << (screen.inputs.empty() ? words.no_input_field : words.several_input_fields) << '\n';
            }
        }
        settle(scene);
    }
    return failed() ? 1 : scene.platform().exit_status();
}

}  // namespace engine

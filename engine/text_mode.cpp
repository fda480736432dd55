// Text mode: the same scene in a terminal. Plain UTF-8 lines, no terminal control codes.
#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "engine/text_view.hpp"

namespace engine {

namespace {
struct Screen {
    std::string text;
    std::map<std::string, Ref<Button>> buttons;  // by the number shown
    std::vector<Ref<InputField>> inputs;
    struct ViewKey {
        Ref<Component> owner;
        std::function<void()> run;
    };
    std::map<std::string, ViewKey> view_keys;
    std::vector<Ref<Component>> views;  // in reading order
};

bool inside_button(Node& n) {
    for (Node* p = &n; p; p = p->parent())
        if (p->get<Button>()) return true;
    return false;
}

// The component that stands for n in text mode: a TextView at n or above it.
Component* view_over(Node& n, Node*& at) {
    for (Node* p = &n; p; p = p->parent())
        for (auto& c : p->components())
            if (dynamic_cast<TextView*>(c.get())) {
                at = p;
                return c.get();
            }
    return nullptr;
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
        std::vector<TextViewLine> view;  // for a view's place: its lines
        Ref<Component> owner;
    };
    std::vector<Item> items;
    std::set<Component*> views_seen;
    std::set<std::string> view_keys;
    auto nodes = d.visible_nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = *nodes[i];
        Node* view_node = nullptr;
        if (Component* owner = view_over(n, view_node)) {
            if (!views_seen.insert(owner).second) continue;
            Rect r = view_node->world_rect();
            Item item{r.y + r.h, r.x, i, {}, {}, {}, dynamic_cast<TextView*>(owner)->text_view(), *owner};
            for (auto& l : item.view)
                if (!l.key.empty()) view_keys.insert(l.key);
            items.push_back(std::move(item));
            continue;
        }
        Rect r = n.world_rect();
        if (auto* b = n.get<Button>()) {
            items.push_back({r.y + r.h, r.x, i, b->label().empty() ? n.name() : b->label(), *b, {}, {}, {}});
        } else if (auto* f = n.get<InputField>()) {
            std::string shown = f->text().empty() ? "（" + f->placeholder() + "）" : f->text();
            items.push_back({r.y + r.h, r.x, i, shown, {}, *f, {}, {}});
        } else if (auto* t = n.get<Text>(); t && !inside_button(n)) {
            std::string s = t->plain_text();
            if (s.find_first_not_of(" \n\t") != std::string::npos)
                items.push_back({r.y + r.h, r.x, i, s, {}, {}, {}, {}});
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
    size_t number = 0;
    auto next_number = [&] {
        do ++number;
        while (view_keys.count(std::to_string(number)));  // a view's keys stay its own
        return std::to_string(number);
    };
    for (auto& item : items) {
        if (item.owner) {
            s.views.push_back(item.owner);
            for (auto& l : item.view) {
                if (l.key.empty()) {
                    out << l.text << '\n';
                } else if (l.run) {
                    s.view_keys[l.key] = {item.owner, std::move(l.run)};
                    out << "[" << l.key << "] " << l.text << '\n';
                } else {
                    out << "[-] " << l.text << '\n';
                }
            }
        } else if (item.button) {
            if (item.button->interactable()) {
                std::string k = next_number();
                s.buttons[k] = item.button;
                out << "[" << k << "] " << item.line << '\n';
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

// A view's answer to a typed line, from the first view that takes it.
TextViewReply ask_views(const Screen& screen, const std::string& line, Ref<Component>& who) {
    for (auto& v : screen.views)
        if (auto* view = v ? dynamic_cast<TextView*>(v.get()) : nullptr) {
            TextViewReply reply = view->text_command(line);
            if (reply.taken) {
                who = v;
                return reply;
            }
        }
    return {};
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
    TextReader told;
    settle(scene);
    std::string line;
    while (!scene.platform().quit_requested()) {
        if (failed()) return 1;
        Screen screen = build_screen(scene, words);
        for (auto& t : told.take()) out << t << '\n';
        out << screen.text << "> " << std::flush;
        if (!std::getline(in, line)) {
            out << '\n';
            return failed() ? 1 : scene.platform().exit_status();
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        bool digits = !line.empty() && line.size() < 6 &&
                      std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
        Ref<Component> asked;
        if (auto key = screen.view_keys.find(line); key != screen.view_keys.end()) {
            scene.post("text view " + line, [owner = key->second.owner, run = key->second.run] {
                if (owner) run();
            });
        } else if (line.empty()) {
            scene.post("key enter", [&scene] { scene.key(Key::enter); });
        } else if (digits) {
            if (auto b = screen.buttons.find(line); b != screen.buttons.end() && b->second) {
                Ref<Button> button = b->second;
                scene.post("press " + button->label(), [button] {
                    if (button) button->press();
                });
            } else {
                out << words.no_such_button << line << '\n';
            }
        } else if (TextViewReply reply = ask_views(screen, line, asked); reply.taken) {
            if (!reply.message.empty()) out << reply.message << '\n';
            if (reply.run)
                scene.post("text view " + line, [asked, run = std::move(reply.run)] {
                    if (asked) run();
                });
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

// Text mode: the same scene in a terminal. Plain UTF-8 lines, no terminal control codes, nothing
// drawn with box characters, every button line starting with its key (docs/keys.md).
#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/button.hpp"
#include "engine/detail.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/layout.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "engine/text_view.hpp"

namespace engine {

namespace {
struct ScreenKey {
    std::string name;
    Ref<Button> button;
};

struct Screen {
    Ref<TextView> top;                 // the screen shown alone; empty when the scene has none
    std::vector<std::string> head;     // title, status lines, the game's body
    size_t view_from = 0;              // where in head the game's body begins
    std::vector<std::string> texts;    // the screen's own texts in reading order
    std::vector<std::string> buttons;  // button, entry and input lines in reading order
    std::vector<std::string> order;    // texts and buttons interleaved as read
    std::vector<ScreenKey> keys;
    std::vector<Ref<InputField>> inputs;

    std::string whole() const {
        std::string s;
        for (auto* part : {&head, &order})
            for (auto& l : *part) s += l + '\n';
        return s;
    }
    Button* find(const std::string& key) const {
        for (auto& k : keys)
            if (k.name == key) return k.button.get();
        return nullptr;
    }
};

std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \t") != std::string::npos) out.push_back(l);
    return out;
}

std::string join(const std::vector<std::string>& parts, const char* between) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? between : "") + parts[i];
    return s;
}

bool inside_button(Node& n) {
    for (Node* p = &n; p; p = p->parent())
        if (p->get<Button>()) return true;
    return false;
}

bool omitted(Node& n, Node* top) {
    for (Node* p = &n; p && p != top; p = p->parent())
        if (auto* v = p->get<TextView>(); v && v->omit()) return true;
    return false;
}

// The list entry holding the node: the outermost child of a vertical or grid list a few levels
// up that is not a button itself (a list of plain buttons has no entries to group). An entry may
// lay out its own parts in a column; they are still one entry.
Node* entry_of(Node& n) {
    Node* entry = nullptr;
    Node* p = &n;
    for (int depth = 0; p && p->parent() && depth < 4; ++depth, p = p->parent()) {
        if (p->get<IgnoreLayout>() || p->get<Button>()) continue;
        if (p->parent()->kinds() & (detail::kind_vertical | detail::kind_grid)) entry = p;
    }
    return entry;
}

// 1-based place of an entry among its shown siblings, which stays put while the list scrolls.
size_t entry_number(Node& entry) {
    Node& list = *entry.parent();
    size_t k = 0;
    for (size_t i = 0; i < list.child_count(); ++i) {
        Node& c = list.child(i);
        if (!c.active_self() || c.destroy_pending()) continue;
        ++k;
        if (&c == &entry) break;
    }
    return k;
}

// A button's words: its label, and its other texts after it in brackets (a premium choice's mark).
std::string button_words(Button& b) {
    std::vector<std::string> parts;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.active_self()) return;
        if (auto* t = n.get<Text>()) {
            std::string s = t->plain_text();
            if (s.find_first_not_of(" \n\t") != std::string::npos) parts.push_back(s);
        }
        for (size_t i = 0; i < n.child_count(); ++i) walk(n.child(i));
    };
    walk(b.node());
    if (parts.empty()) return b.node().name();
    std::string s = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        s += p.rfind("(", 0) == 0 || p.rfind("（", 0) == 0 ? p : "（" + p + "）";  // already bracketed
    }
    return s;
}

Screen build_screen(Scene& scene, const TextModeWords& words) {
    std::ostringstream null;
    Driver d(scene, null);
    auto nodes = d.visible_nodes();

    Screen s;
    Node* top = nullptr;
    size_t top_at = 0;
    TextView* beneath = nullptr;  // the nearest screen under the top one that has a status line
    for (size_t i = 0; i < nodes.size(); ++i)
        if (auto* v = nodes[i]->get<TextView>(); v && !v->title().empty()) {
            if (top && top->get<TextView>()->status()) beneath = top->get<TextView>();
            top = nodes[i];
            top_at = i;
        }
    // A page under a panel that covers it all (the map over the main page) is out of the walk,
    // but still beneath: the last screen with a status line before the top one in draw order.
    if (top && !beneath) {
        std::function<bool(Node&)> find = [&](Node& n) {
            if (&n == top) return true;
            if (!n.active_self() || (n.kinds() & detail::kind_scroll)) return false;  // no screens in lists
            if (auto* v = n.get<TextView>(); v && !v->title().empty() && v->status()) beneath = v;
            for (size_t i = 0; i < n.child_count(); ++i)
                if (find(n.child(i))) return true;
            return false;
        };
        find(scene.root());
    }
    if (top) {
        TextView& v = *top->get<TextView>();
        s.top = v;
        s.head.push_back(v.title());
        if (v.status())
            s.head.push_back(v.status()());
        else if (beneath)
            s.head.push_back(beneath->status()());
    }
    if (words.header)
        for (auto& l : split_lines(words.header(scene))) s.head.push_back(l);
    s.view_from = s.head.size();
    if (top && top->get<TextView>()->body())
        for (auto& l : split_lines(top->get<TextView>()->body()())) s.head.push_back(l);

    // What is read: a text, a button, an input field, or a list entry with its buttons and texts.
    struct Item {
        float top = 0, left = 0;
        size_t order = 0;
        std::string line{};
        Ref<Button> button;
        Ref<InputField> input;
        bool entry = false;
        std::vector<Ref<Button>> entry_buttons;
        std::vector<std::string> entry_texts;
        size_t entry_number = 0;
    };
    std::vector<Item> items;
    std::map<Node*, size_t> entries;  // entry node → its item
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = *nodes[i];
        // Beneath the top screen nothing shows; what is drawn over it (an overlay of its own) does.
        if (top && i < top_at) continue;
        auto* b = n.get<Button>();
        auto* f = n.get<InputField>();
        auto* t = b || f ? nullptr : n.get<Text>();
        if (t && (inside_button(n) || omitted(n, top))) continue;
        if (!b && !f && !t) continue;
        std::string text = t ? t->plain_text() : "";
        if (t && text.find_first_not_of(" \n\t") == std::string::npos) continue;
        if (t && !s.head.empty() && text == s.head[0]) continue;  // the title says it already
        if (Node* e = f ? nullptr : entry_of(n)) {
            auto [it, fresh] = entries.try_emplace(e, items.size());
            if (fresh) {
                Rect er = e->world_rect();
                Item item;
                item.top = er.y + er.h, item.left = er.x, item.order = i;
                item.entry = true;
                item.entry_number = entry_number(*e);
                items.push_back(std::move(item));
            }
            Item& item = items[it->second];
            if (b)
                item.entry_buttons.push_back(*b);
            else
                for (auto& l : split_lines(text)) item.entry_texts.push_back(l);
            continue;
        }
        Rect r = n.world_rect();
        Item item;
        item.top = r.y + r.h, item.left = r.x, item.order = i;
        if (b) {
            item.line = button_words(*b);
            item.button = *b;
            // A button that is itself a list's entry is numbered by its place, like an entry's.
            if (n.parent() && (n.parent()->kinds() & (detail::kind_vertical | detail::kind_grid)))
                item.entry_number = entry_number(n);
        } else if (f) {
            item.line = f->text().empty() ? "（" + f->placeholder() + "）" : f->text();
            item.input = *f;
        } else {
            item.line = text;
        }
        items.push_back(std::move(item));
    }
    // Reading order: top to bottom in bands of a line, left to right inside a band.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        float ta = std::round(a.top / 24), tb = std::round(b.top / 24);
        if (ta != tb) return ta > tb;
        if (a.left != b.left) return a.left < b.left;
        return a.order < b.order;
    });

    // Keys: a button's own key first (with its entry's number inside a list), then 0 for a back
    // button, then the smallest free number, so what a player learnt stays where it was.
    std::set<std::string> taken;
    std::map<Button*, std::string> key_of;
    auto claim = [&](Button& b, size_t number) {
        if (b.key().empty()) return;
        std::string k = b.key() + (number ? std::to_string(number) : "");
        if (taken.insert(k).second) key_of[&b] = k;
    };
    for (auto& item : items) {
        if (item.button) claim(*item.button, item.entry_number);
        for (auto& b : item.entry_buttons)
            if (b) claim(*b, item.entry_number);
    }
    size_t next = 1;
    auto number = [&](Button& b) {
        if (key_of.count(&b)) return;
        if (b.back() && taken.insert("0").second) {
            key_of[&b] = "0";
            return;
        }
        while (taken.count(std::to_string(next))) ++next;
        key_of[&b] = std::to_string(next);
        taken.insert(key_of[&b]);
    };
    for (auto& item : items) {
        if (item.button) number(*item.button);
        for (auto& b : item.entry_buttons)
            if (b) number(*b);
    }
    // A button that cannot be pressed shows no key, but keeps its own so the next one stays put.
    auto shown_key = [&](Button& b) {
        s.keys.push_back({key_of[&b], b});
        return b.interactable() ? "[" + key_of[&b] + "]" : std::string("[-]");
    };
    for (auto& item : items) {
        std::string line;
        if (item.button) {
            line = shown_key(*item.button) + " " + item.line;
        } else if (item.entry && !item.entry_buttons.empty()) {
            for (auto& b : item.entry_buttons)
                if (b) line += (line.empty() ? "" : "　") + shown_key(*b) + " " + button_words(*b);
            for (auto& t : item.entry_texts) line += (line.empty() ? "" : "　") + t;
        } else if (item.input) {
            s.inputs.push_back(item.input);
            line = words.input + " " + item.line;
        }
        if (!line.empty()) {
            s.buttons.push_back(line);
            s.order.push_back(line);
        } else {
            if (item.entry) item.line = join(item.entry_texts, "\n");
            for (auto& l : split_lines(item.line)) {
                s.texts.push_back(l);
                s.order.push_back(l);
            }
        }
    }
    return s;
}

// The lines of `now` that `before` lacks, in order (a longest common subsequence of the two).
std::vector<std::string> new_lines(const std::vector<std::string>& before,
                                   const std::vector<std::string>& now) {
    const size_t n = before.size(), m = now.size();
    std::vector<std::vector<uint16_t>> lcs(n + 1, std::vector<uint16_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = before[i] == now[j] ? static_cast<uint16_t>(lcs[i + 1][j + 1] + 1)
                                            : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::string> out;
    size_t i = 0, j = 0;
    while (j < m) {
        if (i < n && before[i] == now[j]) {
            ++i, ++j;
        } else if (i < n && lcs[i + 1][j] >= lcs[i][j + 1]) {
            ++i;
        } else {
            out.push_back(now[j++]);
        }
    }
    return out;
}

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
        for (auto& t : scene.toasts())
            if (t.until > scene.time() && told.insert({t.message, t.until}).second)
                for (auto& l : split_lines(t.message)) out << words.toast << l << '\n';
    }
};
}  // namespace

std::string text_mode_screen(Scene& scene, const TextModeWords& words) {
    return build_screen(scene, words).whole();
}

int run_text_mode(Scene& scene, std::istream& in, std::ostream& out, const TextModeWords& words) {
    auto failed = [&] { return scene.strict() && !scene.errors().empty(); };
    settle(scene);
    ToldToasts toasts;
    Screen shown;
    // Screens left for another, so that going back to one (a panel closed over the main page)
    // prints what changed there since, not the whole page again.
    std::vector<Screen> left;
    auto print_changes = [&](const Screen& was, const Screen& now, bool with_title) {
        if (with_title && !now.head.empty()) out << now.head[0] << '\n';
        std::vector<std::string> head_was(was.head.begin(), was.head.begin() + was.view_from);
        std::vector<std::string> head_now(now.head.begin(), now.head.begin() + now.view_from);
        for (auto& l : new_lines(head_was, head_now)) out << l << '\n';
        // The game's own view is told again even when unchanged (a look rolled anew may come out
        // the same); the texts only where they changed.
        for (size_t k = now.view_from; k < now.head.size(); ++k) out << now.head[k] << '\n';
        for (auto& l : new_lines(was.texts, now.texts)) out << l << '\n';
        for (auto& l : now.buttons) out << l << '\n';
    };
    bool first = true, acted = true;
    std::string line;
    while (!scene.platform().quit_requested()) {
        if (failed()) return 1;
        Screen screen = build_screen(scene, words);
        toasts.print(scene, words, out);
        if (first || screen.head.empty() != shown.head.empty()) {
            out << screen.whole();
        } else if (!(screen.top == shown.top.get())) {
            std::erase_if(left, [&](const Screen& l) { return !l.top || l.top == shown.top.get(); });
            auto back = std::find_if(left.begin(), left.end(),
                                     [&](const Screen& l) { return l.top == screen.top.get(); });
            if (back != left.end())
                print_changes(*back, screen, true);
            else
                out << screen.whole();
            if (shown.top) left.push_back(shown);
        } else if (acted) {
            print_changes(shown, screen, false);
        }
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
        } else if (line == "l") {
            out << screen.whole();
            continue;
        } else if (line == "h") {
            for (auto& l : split_lines(words.help)) out << l << '\n';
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
            out << words.no_such_button << line << '\n';
        }
        settle(scene);
    }
    return failed() ? 1 : scene.platform().exit_status();
}

}  // namespace engine

#include "engine/text_screen.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/button.hpp"
#include "engine/detail.hpp"
#include "engine/driver.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/layout.hpp"
#include "engine/lazy_column.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "engine/text_lines.hpp"
#include "engine/text_view.hpp"

namespace engine {

std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(" \t") != std::string::npos) out.push_back(l);
    return out;
}

namespace {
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
        if (auto* v = p->get<TextView>(); v && (v->omit() || !v->choice().empty())) return true;
    return false;
}

bool skipped(Node& n) {
    for (Node* p = &n; p; p = p->parent())
        if (auto* v = p->get<TextView>(); v && v->skip()) return true;
    return false;
}

// The choice a button is an option of, or none.
TextView* choice_of(Node& n) {
    for (Node* p = &n; p; p = p->parent())
        if (auto* v = p->get<TextView>(); v && !v->choice().empty()) return v;
    return nullptr;
}

// The component that stands for n with lines of its own: a TextLines at n or above it, and its node.
Component* lines_over(Node& n, Node*& at) {
    for (Node* p = &n; p; p = p->parent())
        for (auto& c : p->components())
            if (dynamic_cast<TextLines*>(c.get())) {
                at = p;
                return c.get();
            }
    return nullptr;
}

// A vertical or grid list whose entries are all buttons (the choices of a step).
bool list_of_buttons(Node& list) {
    if (!(list.kinds() & (detail::kind_vertical | detail::kind_grid))) return false;
    for (size_t i = 0; i < list.child_count(); ++i)
        if (Node& c = list.child(i); c.active_self() && !c.destroy_pending() && !c.get<Button>())
            return false;
    return true;
}

// The list entry holding the node: the outermost child of a vertical or grid list a few levels
// up that is not a button itself (a list of plain buttons has no entries to group). An entry may
// lay out its own parts in a column; they are still one entry.
Node* entry_of(Node& n) {
    Node* entry = nullptr;
    Node* p = &n;
    for (int depth = 0; p && p->parent() && depth < 4; ++depth, p = p->parent()) {
        if (p->get<Button>() && list_of_buttons(*p->parent()))
            return nullptr;  // its own entry, though its list may sit in another list
        if (p->get<IgnoreLayout>() || p->get<Button>() || p->get<LazyColumn>()) continue;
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

// A button's words: its label, and its other texts after it in brackets (a premium choice's mark);
// an option of a choice says the choice and whether it is the current one.
std::string button_words(Button& b, const TextModeWords& words) {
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
    std::string s = parts.empty() ? b.node().name() : parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        s += p.rfind("(", 0) == 0 || p.rfind("（", 0) == 0 ? p : "（" + p + "）";  // already bracketed
    }
    if (TextView* c = choice_of(b.node())) s = c->choice() + "：" + s + (b.selected() ? words.current : "");
    return s;
}

}  // namespace

TextScreen read_text_screen(Scene& scene, const TextModeWords& words) {
    std::ostringstream null;
    Driver d(scene, null);
    auto nodes = d.visible_nodes();

    TextScreen s;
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
        for (auto& c : top->components())
            if (dynamic_cast<TextRunner*>(c.get())) s.runner = *c;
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
        Ref<Component> owner;  // a component's own lines in place of its node's
        std::vector<KeyedLine> lines{};
    };
    std::vector<Item> items;
    std::map<Node*, size_t> entries;  // entry node → its item
    std::set<Component*> liners;
    std::set<std::string> taken;  // keys: the components' own first, so that nothing moves them
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = *nodes[i];
        // Beneath the top screen nothing shows; what is drawn over it (an overlay of its own) does.
        if (top && i < top_at) continue;
        if (skipped(n)) continue;
        Node* at = nullptr;
        if (Component* owner = lines_over(n, at)) {
            if (!liners.insert(owner).second) continue;
            Rect r = at->world_rect();
            Item item;
            item.top = r.y + r.h, item.left = r.x, item.order = i;
            item.owner = *owner;
            item.lines = dynamic_cast<TextLines*>(owner)->text_lines();
            for (auto& l : item.lines)
                if (!l.key.empty()) taken.insert(l.key);
            items.push_back(std::move(item));
            continue;
        }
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
            item.line = button_words(*b, words);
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
    auto offer = [&](Button& b, std::string label) {
        return TextAction{key_of[&b], std::move(label), b.interactable()};
    };
    for (auto& item : items) {
        if (item.owner) {
            s.liners.push_back(item.owner);
            for (auto& l : item.lines) {
                std::string shown = l.text;
                TextRead read;
                if (!l.key.empty()) {
                    shown = (l.run ? "[" + l.key + "] " : std::string("[-] ")) + l.text;
                    read.actions.push_back({l.key, l.text, static_cast<bool>(l.run)});
                    if (l.run) s.line_keys.push_back({l.key, item.owner, std::move(l.run)});
                    s.keyed.push_back(shown);
                }
                s.lines.push_back(shown);
                s.order.push_back(shown);
                s.offers.push_back(std::move(read));
            }
            continue;
        }
        std::string line;
        TextRead read;
        if (item.button) {
            line = shown_key(*item.button) + " " + item.line;
            read.actions.push_back(offer(*item.button, item.line));
        } else if (item.entry && !item.entry_buttons.empty()) {
            // The key first, then what the entry is, its action's word last: no one hears
            // "绝交" before whom it is for.
            const std::string what = join(item.entry_texts, "　");
            for (auto& b : item.entry_buttons) {
                if (!b) continue;
                const std::string word = button_words(*b, words);
                if (line.empty())
                    line = shown_key(*b) + " " + (what.empty() ? word : what + "　" + word);
                else
                    line += "　" + shown_key(*b) + " " + word;
                read.actions.push_back(offer(*b, what.empty() ? word : what + "　" + word));
            }
        } else if (item.input) {
            read.input = static_cast<int>(s.inputs.size());
            s.inputs.push_back(item.input);
            line = words.input + " " + item.line;
        }
        if (!line.empty()) {
            s.buttons.push_back(line);
            s.order.push_back(line);
            s.offers.push_back(std::move(read));
        } else {
            if (item.entry) item.line = join(item.entry_texts, "\n");
            for (auto& l : split_lines(item.line)) {
                s.texts.push_back(l);
                s.order.push_back(l);
                s.offers.emplace_back();
            }
        }
    }
    return s;
}

bool press_text_key(Scene& scene, const TextScreen& screen, const std::string& key) {
    if (const TextLineKey* k = screen.find_line(key)) {
        scene.post("text line " + key, [owner = k->owner, run = k->run] {
            if (owner) run();
        });
        return true;
    }
    Button* b = screen.find(key);
    if (!b) return false;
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
    return true;
}

std::vector<std::string> ToldToasts::take(Scene& scene) {
    std::erase_if(told_, [&](const auto& t) { return t.second <= scene.time(); });  // gone from screen
    std::vector<std::string> out;
    for (auto& t : scene.toasts())
        if (t.until > scene.time() && told_.insert({t.message, t.until}).second)
            for (auto& l : split_lines(t.message)) out.push_back(l);
    return out;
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

}  // namespace engine

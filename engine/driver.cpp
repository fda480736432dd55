/*
 * Runs a scene from text commands or test code, acting through what a player could see and reach.
 * run_script feeds lines to run_line, which parses a verb and calls the matching method. Most
 * verbs look up their target with visible_nodes, queue input on the scene, step frames to let it
 * take effect and end in after_verb. Verbs added by register_verb live in one table shared by
 * every Driver. TestDriver adds a scene of its own, with temporary folders and captured output,
 * which must be built before its Driver base.
 */
#include "engine/driver.hpp"

#include "engine/file_drop.hpp"
#include "engine/file_drop.hpp"
#include "engine/platform.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <istream>
#include <map>
#include <set>
#include <ostream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/compat.hpp"
#include "engine/detail.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/lazy_column.hpp"
#include "engine/render.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "engine/visibility.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The table is a function-local static, built on first use, so a verb can be registered during
// static initialisation whatever the order of the .cpp files.
std::map<std::string, Driver::Verb, std::less<>>& verbs() {
    static std::map<std::string, Driver::Verb, std::less<>> map;
    return map;
}

// Gives a view into the same text, so it lives no longer than its source. The casts matter:
// isspace is undefined for a negative char, which bytes of UTF-8 text can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The next word of `args` (a "quoted phrase" counts as one), removed from args.
std::string next_word(std::string_view& args) {
    args = trim(args);
    std::string out;
    if (!args.empty() && args.front() == '"') {
        // The search starts past the opening quote. There is no escape, so a quoted phrase can't
        // contain a quote, and text right after the closing one becomes the next word.
        size_t end = args.find('"', 1);
        if (end == std::string_view::npos) throw DriverError("unclosed quote");
        out = std::string(args.substr(1, end - 1));
        args.remove_prefix(end + 1);
        return out;
    }
    size_t end = 0;
    while (end < args.size() && !std::isspace(static_cast<unsigned char>(args[end]))) ++end;
    out = std::string(args.substr(0, end));
    args.remove_prefix(end);
    return out;
}

// An empty quoted phrase counts as missing too, since next_word returns an empty string for it
// just as it does at the end of the line.
std::string need_word(std::string_view& args, const char* what) {
    std::string w = next_word(args);
    if (w.empty()) throw DriverError(fmt::format("missing {}", what));
    return w;
}

// True when the hit is n itself or lies anywhere below it, so a hit on a button's label counts for
// the button. A null hit gives false.
bool inside(const Node* hit, const Node& n) {
    for (; hit; hit = hit->parent())
        if (hit == &n) return true;
    return false;
}

// The rect is cut to the canvas first, so parts that hang off screen don't help it reach the 90%
// share.
bool covers_screen(const Rect& r) {
    Rect in = r.intersection({0, 0, canvas_width, canvas_height});
    return in.w * in.h >= 0.9f * canvas_width * canvas_height;
}
}  // namespace

Driver::Driver(Scene& scene, std::ostream& out) : scene_(scene), out_(out) {}
Driver::~Driver() = default;

void Driver::register_verb(std::string name, Verb verb) {
    // A verb registered again under the same name replaces the earlier one.
    verbs()[std::move(name)] = std::move(verb);
}
// Copies the whole table, and the destructor puts the copy back: verbs registered while the scope
// lives vanish with it, and ones that were replaced return.
Driver::VerbsScope::VerbsScope() : saved_(verbs()) {}
Driver::VerbsScope::~VerbsScope() {
    verbs() = std::move(saved_);
}

void Driver::step() {
    scene_.frame();
}

void Driver::after_verb() {
    if (scene_.strict())
        scene_.check();
    else
        scene_.take_errors();  // already logged
}

// --- visibility --------------------------------------------------------------------------------

std::vector<Node*> Driver::visible_nodes(const std::function<bool(Node&)>& wanted) {
    // The walk works from node rects, so layout is brought up to date before anything is measured.
    scene_.layout();
    std::vector<Node*> order;
    size_t cover_from = 0;  // nodes before the last full-screen opaque panel are hidden by it
    // `scrolled`: inside a scroll viewport, where a node outside it is neither drawn nor hit.
    std::function<void(Node&, const detail::Placed&, float, const Rect&, bool)> walk =
        [&](Node& n, const detail::Placed& p, float alpha, const Rect& clip, bool scrolled) {
            // Returning here drops the whole subtree, not just this node.
            if (!n.active_self() || n.destroy_pending()) return;
            if (n.kinds() & detail::kind_group)
                if (auto* g = n.get<CanvasGroup>()) alpha *= g->alpha();
            // Alpha is the product of the groups on the way down: groups of 0.1 and 0.05 nested
            // give 0.005, so the inner subtree is skipped though neither group alone is that
            // faint.
            if (alpha <= 0.01f) return;
            // A node with no size is judged by its corner point instead of by overlap, so an empty
            // holder on screen still counts as shown.
            Rect r = p.rect();
            if (!r.intersects(clip) && !(r.w == 0 && r.h == 0 && clip.contains(r.min()))) {
                // Off screen: its children may still stick out, unless it clips them or it was scrolled away.
                if (scrolled || n.get<ScrollView>()) return;
            } else if (wanted && !wanted(n)) {
                // Not asked for; a cover still hides what came before it.
                if (detail::plain_image(n, alpha, 0.95f) && covers_screen(r)) cover_from = order.size();
            } else if ((n.kinds() & (detail::kind_button | detail::kind_input)) &&
                       !reachable(n, r.intersection(clip))) {
                // Covered by a panel, a modal or an overlay: the window would not let a player press it.
            } else {
                // Noted before the push, so the index is the cover's own: the cover stays listed
                // and what came before it falls away.
                if (detail::plain_image(n, alpha, 0.95f) && covers_screen(r)) cover_from = order.size();
                order.push_back(&n);
            }
            // A scroll view narrows the clip for its children and marks everything below as
            // scrolled. Inside a viewport only the range children_meeting returns is walked;
            // elsewhere each child is, because it may stick out of its parent.
            bool scroll = n.kinds() & detail::kind_scroll;
            Rect inner = scroll ? clip.intersection(r) : clip;
            bool inside = scrolled || scroll;
            auto [first, last] = inside ? detail::children_meeting(n, p, inner)
                                        : std::pair<size_t, size_t>{0, n.child_count()};
            for (size_t i = first; i < last; ++i) {
                Node& c = n.child(i);
                walk(c, detail::place_child(p, c), alpha, inner, inside);
            }
        };
    walk(scene_.root(), detail::place_root(scene_.root()), 1, {0, 0, canvas_width, canvas_height}, false);
    // A button or field the cover leaves a part of (a press reaches it there) stays listed.
    std::vector<Node*> out;
    // With five nodes and cover_from at 3, nodes 0 to 2 are dropped unless they are buttons or
    // fields. Those already passed the reachable test in the walk, so a press does get to them.
    for (size_t i = 0; i < order.size(); ++i)
        if (i >= cover_from || (order[i]->kinds() & (detail::kind_button | detail::kind_input)))
            out.push_back(order[i]);
    return out;
}

// Whether the window's raycast reaches the node (or a node inside it) at its centre or at some
// point of its visible rect, the way a player's press would.
bool Driver::reachable(Node& n, const Rect& shown) {
    // A rect without area has no grid to spread, so its one corner point decides.
    if (shown.w <= 0 || shown.h <= 0) return inside(scene_.raycast(shown.min()), n);
    constexpr int steps = 4;  // the centre first, then a 5 × 5 grid over the visible rect
    if (inside(scene_.raycast({shown.x + shown.w / 2, shown.y + shown.h / 2}), n)) return true;
    // The grid in one walk of the tree: a covered button costs two walks, not 26.
    std::array<Vec2, (steps + 1) * (steps + 1)> grid;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            // The outer points are pulled slightly inward, off the very edge: the fractions run
            // 0.0125, 0.25, 0.5, 0.75, 0.9875. On a rect 200 wide the first point is 2.5 from the
            // left side.
            float fx = (static_cast<float>(i) + (i == 0 ? 0.05f : i == steps ? -0.05f : 0)) / steps;
            float fy = (static_cast<float>(j) + (j == 0 ? 0.05f : j == steps ? -0.05f : 0)) / steps;
            grid[static_cast<size_t>(i * (steps + 1) + j)] = {shown.x + shown.w * fx, shown.y + shown.h * fy};
        }
    const std::vector<Node*> hits = scene_.raycast(grid);
    return std::any_of(hits.begin(), hits.end(), [&](const Node* hit) { return inside(hit, n); });
}

// Names compare exactly, case included. A name with a slash is only ever tried as a path, so a
// label reading "1/2" is not found by its text: that asks for a node "2" whose parent is "1".
bool Driver::matches(Node& node, std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // A path: the last names must be this node and its nearest ancestors.
        std::vector<std::string_view> parts;
        std::string_view rest = name;
        while (true) {
            // When no slash is left, substr with npos takes all the rest, which becomes the last
            // part.
            size_t slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        const Node* n = &node;
        // Goes from the last part upward, one parent for each part with no level skipped:
        // "shop/buy" needs a node "buy" directly under "shop". Running past the root with parts
        // left over is a mismatch.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it, n = n->parent())
            if (!n || n->name() != *it) return false;
        return true;
    }
    if (node.name() == name) return true;
    if (auto* t = (node.kinds() & detail::kind_text) ? node.get<Text>() : nullptr;
        t && t->plain_text_is(name))
        return true;
    return false;
}

// Among several matches the last in tree order wins.
Node* Driver::find_visible(std::string_view name) {
    auto nodes = visible_nodes([&](Node& n) { return matches(n, name); });
    return nodes.empty() ? nullptr : nodes.back();
}

// The filter runs before the costly reachable test, so only buttons of that name are raycast. With
// interactable_only, disabled ones are dropped here as well, so an enabled button is found even
// when a disabled namesake comes after it in the tree. A label that is inactive doesn't name its
// button.
Button* Driver::find_button(std::string_view name, bool interactable_only) {
    auto named = [&](Node& n) {
        Button* b = (n.kinds() & detail::kind_button) ? n.get<Button>() : nullptr;
        if (!b || (interactable_only && !b->interactable())) return false;
        if (matches(n, name)) return true;
        Text* label = b->label_text();
        return label && label->plain_text_is(name) && label->node().active_in_hierarchy();
    };
    auto nodes = visible_nodes(named);
    return nodes.empty() ? nullptr : nodes.back()->get<Button>();
}

// --- verbs -------------------------------------------------------------------------------------

void Driver::frames(int n) {
    if (n < 0 || n > max_frames) throw DriverError(fmt::format("frames {}: not a sensible count", n));
    for (int i = 0; i < n; ++i) {
        step();
        // A strict scene is checked after each frame, not just once the whole run is over.
        if (scene_.strict()) scene_.check();
    }
    after_verb();
}

void Driver::seconds(double s) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(s >= 0) || s > 100000) throw DriverError(fmt::format("seconds {}: not a sensible time", s));
    // The small slack keeps rounding from costing an extra frame. Ten frames of 0.1 s can add up
    // to 0.9999999999999999, which without it would be short of 1 s and run an eleventh. For 0
    // seconds no frame runs at all.
    double end = scene_.time() + s - 1e-9;
    while (scene_.time() < end) {
        step();
        if (scene_.strict()) scene_.check();
    }
    after_verb();
}

// Returns false without stepping a frame when no enabled button is visible by that name, so an
// optional tap leaves scene time where it was.
bool Driver::tap_if(std::string_view name) {
    Button* b = find_button(name, true);
    if (!b) return false;
    // The posted call holds a Ref and tests it, because the button may be gone by the time the
    // call runs.
    Ref<Button> ref = *b;
    scene_.post(fmt::format("tap {}", name), [ref] {
        if (ref) ref->press();
    });
    step();
    after_verb();
    return true;
}

// Only these lowercase names are known; "Enter" gives nullopt.
std::optional<Key> key_named(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"enter", Key::enter},   {"space", Key::space},
        {"escape", Key::escape}, {"tab", Key::tab},
        {"a", Key::letter_a},    {"1", Key::digit1},
        {"2", Key::digit2},      {"3", Key::digit3},
        {"f11", Key::f11},       {"backspace", Key::backspace},
        {"up", Key::up},         {"down", Key::down}};
    for (auto& [n, k] : names)
        if (n == name) return k;
    return std::nullopt;
}

void Driver::key(Key k) {
    scene_.post("key", [this, k] { scene_.key(k); });
    step();
    after_verb();
}

void Driver::tap(std::string_view name) {
    if (tap_if(name)) return;
    // This second search, with disabled buttons let in, only picks the message: it tells a button
    // that can't be pressed from one that isn't there.
    if (find_button(name, false)) throw DriverError(fmt::format("tap {}: the button is disabled", name));
    throw DriverError(fmt::format("tap {}: no visible button by that name or label", name));
}

void Driver::type(std::string_view name, std::string_view text) {
    InputField* field = nullptr;
    auto nodes = visible_nodes();
    // Searched from the back, so the last matching field wins, as in find_visible. The placeholder
    // serves as a name too.
    for (auto it = nodes.rbegin(); it != nodes.rend() && !field; ++it)
        if (auto* f = (*it)->get<InputField>(); f && (matches(**it, name) || f->placeholder() == name))
            field = f;
    if (!field) throw DriverError(fmt::format("type {}: no visible input field by that name", name));
    Ref<InputField> ref = *field;
    // An owned copy goes into the posted call, which therefore doesn't depend on the caller's
    // view. The field's text is set in one go, not key by key.
    std::string value(text);
    scene_.post(fmt::format("type {}", name), [ref, value] {
        if (ref) ref->text(value);
    });
    step();
    after_verb();
}

void Driver::drag(std::string_view name, std::string_view to) {
    Node* from = find_visible(name);
    if (!from) throw DriverError(fmt::format("drag {}: no visible node by that name", name));
    Node* target = find_visible(to);
    if (!target) throw DriverError(fmt::format("drag {} {}: no visible node named {}", name, to, to));
    // Both centres are fixed before the press, so the path doesn't follow a target that moves
    // during the drag. The gesture takes six frames: one for the press, four for the moves and one
    // for the release.
    Vec2 a = from->world_rect().center(), b = target->world_rect().center();
    using K = InputEvent::Kind;
    scene_.push({K::pointer_down, a});
    step();
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Vec2 p = a + (b - a) * t;
        // For a drag from x = 100 to x = 110 the first move goes to 120, and the next ones come
        // back onto the line at 105, 107.5 and 110.
        if (i == 1 && (b - a).length() < 20) p = a + Vec2{20, 0};  // far enough to count as a drag
        scene_.push({K::pointer_move, p});
        step();
    }
    scene_.push({K::pointer_move, b});
    scene_.push({K::pointer_up, b});
    step();
    after_verb();
}

std::string Driver::text(std::string_view name) {
    auto nodes = visible_nodes();
    // Labels are tried before any field, so a field is read only when no visible Text matches.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (auto* t = (*it)->get<Text>(); t && matches(**it, name)) return t->plain_text();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)  // an input field reads as its text
        if (auto* f = (*it)->get<InputField>(); f && matches(**it, name)) return f->text();
    throw DriverError(fmt::format("text {}: no visible label by that name", name));
}

std::vector<std::string> Driver::texts(std::string_view name) {
    Node* n = find_visible(name);
    if (!n) throw DriverError(fmt::format("texts {}: no visible node by that name", name));
    std::vector<std::string> out;
    // Returning false keeps the visit out of that subtree. Only the starting node has to be
    // visible: lines below it that are scrolled away or covered are included.
    n->visit([&](Node& each) {
        if (!each.active_self()) return false;
        if (auto* g = each.get<CanvasGroup>(); g && g->alpha() <= 0.01f) return false;
        if (auto* lazy = each.get<LazyColumn>()) {  // its lines, not only those that are nodes now
            const auto& all = lazy->lines();
            out.insert(out.end(), all.begin(), all.end());
            return false;
        }
        if (auto* t = each.get<Text>()) out.push_back(t->plain_text());
        return true;
    });
    return out;
}

std::vector<ButtonInfo> Driver::buttons() {
    std::vector<ButtonInfo> out;
    for (Node* n : visible_nodes())
        if (auto* b = n->get<Button>()) out.push_back({n->name(), b->label(), b->interactable()});
    return out;
}

// Measures how large each enabled button is to a finger, by probing with presses, not by its rect:
// a neighbour that takes the press makes it smaller, and a press area beyond the rect makes it
// larger.
std::vector<TouchTarget> Driver::touch_targets() {
    // A press may land on a node inside the button, so the nearest button at or above the hit is
    // what gets compared.
    auto button_of = [](Node* n) {
        for (; n; n = n->parent())
            if (auto* b = n->get<Button>()) return b;
        return static_cast<Button*>(nullptr);
    };
    std::vector<TouchTarget> out;
    for (Node* n : visible_nodes()) {
        auto* b = n->get<Button>();
        if (!b || !b->interactable()) continue;
        const Vec2 c = n->world_rect().center();
        if (button_of(scene_.press_target(c)) != b) continue;  // covered
        // Out from the centre until the press reaches something else; far enough to tell.
        constexpr float step = 2, most = 2 * touch_target_min;
        // Distance grows only after the point one step further still hits, so the result is the
        // last distance known to work. An area reaching 23 out from the centre counts as 22, and
        // 22 on both sides makes a width of 44.
        auto run = [&](Vec2 dir) {
            float d = 0;
            while (d < most && button_of(scene_.press_target(c + dir * (d + step))) == b) d += step;
            return d;
        };
        out.push_back({n->name(), b->label(), {run({-1, 0}) + run({1, 0}), run({0, -1}) + run({0, 1})}});
    }
    return out;
}

std::vector<TextContrast> Driver::text_contrasts() {
    const Palette &palette = scene_.palette(), &text_palette = scene_.text_palette();
    // An unset palette leaves the colour as it is. Text and fills go through separate palettes, so
    // contrast is taken between the colours after each mapping.
    auto tone = [&](Color c) { return palette ? palette(c) : c; };
    auto tone_text = [&](Color c) { return text_palette ? text_palette(c) : c; };
    std::vector<TextContrast> out;
    for (Node* n : visible_nodes()) {
        auto* t = n->get<Text>();
        if (!t || t->plain_text().find_first_not_of(" \n\u3000") == std::string::npos) continue;
        // The fills from the label up, until an opaque one.
        std::vector<Color> fills;
        bool measurable = true;
        // Climbs from the label through its ancestors and stops at the first opaque fill, since
        // nothing behind that shows. A dimmed button or an image with a sprite has no single
        // colour to compare with, so such a label is left out of the result.
        for (Node* a = n; a && measurable; a = a->parent()) {
            if (auto* b = a->get<Button>()) {
                if (b->dimmed())
                    measurable = false;
                else if (b->background())
                    fills.push_back(tone(b->current_color()));
            }
            if (auto* im = a->get<Image>()) {
                if (im->sprite())
                    measurable = false;
                else
                    fills.push_back(tone(im->color()));
            }
            if (!fills.empty() && fills.back().a == 255) break;
        }
        if (!measurable) continue;
        Color ground = tone(canvas_base);
        // Blended from the furthest fill to the nearest, the order in which they are painted,
        // starting from the canvas's base colour in case none is opaque.
        for (auto it = fills.rbegin(); it != fills.rend(); ++it) ground = blend(*it, ground);
        // 21 is the highest contrast ratio there is, black on white, so each run can only lower
        // it. Runs of nothing but spaces are passed over, and the label is reported by its worst
        // run.
        float worst = 21;
        for (const auto& line : t->lines(n->rect_size().x))
            for (const auto& run : line.runs)
                if (run.text.find_first_not_of(" \u3000") != std::string::npos)
                    worst = std::min(worst, contrast_ratio(blend(tone_text(run.color), ground), ground));
        out.push_back({n->name(), t->plain_text(), worst});
    }
    return out;
}

std::string Driver::dump(std::string_view name) {
    Node* start = name.empty() ? &scene_.root() : find_visible(name);
    if (!start) throw DriverError(fmt::format("dump {}: no visible node by that name", name));
    auto visible = visible_nodes();
    std::set<Node*> shown(visible.begin(), visible.end());
    std::ostringstream s;
    std::function<void(Node&, int)> walk = [&](Node& n, int depth) {
        if (!n.active_self()) return;
        // A lazy column's lines read as the list's own.
        bool listed = (shown.count(&n) || &n == start) && !n.get<LazyColumn>();
        if (listed) {
            s << std::string(static_cast<size_t>(depth) * 2, ' ')
              << (n.name().empty() ? "(unnamed)" : n.name());
            if (!n.tag().empty()) s << " #" << n.tag();
            if (auto* b = n.get<Button>()) s << (b->interactable() ? " [button]" : " [button*]");
            if (auto* f = n.get<InputField>()) s << " [input] \"" << f->text() << "\"";
            if (auto* t = n.get<Text>()) s << " \"" << t->plain_text() << "\"";
            s << '\n';
        }
        // Children of an unlisted node are still walked, at the depth their parent would have had,
        // so the indentation shows only listed ancestors.
        for (Node* c : n.children()) walk(*c, listed ? depth + 1 : depth);
    };
    walk(*start, 0);
    return s.str();
}

void Driver::shot(const std::string& file) {
    if (file.empty()) throw DriverError("shot: missing file name");
    try {
        save_shot(scene_, file);
    } catch (const std::runtime_error& e) {
        // Rethrown as a DriverError so that the message names the verb and the file.
        throw DriverError(fmt::format("shot {}: {}", file, e.what()));
    }
    after_verb();
}

namespace {
// A finite decimal number, the whole word (no hex, no "inf" or "nan").
double decimal(std::string_view verb, const std::string& word) {
    double v = 0;
    auto [end, ec] =
        engine::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::general);
    // The end must be the word's end, so "12abc" and "1e" are refused. The general format also
    // accepts "inf" and "nan", which is what isfinite is for.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw DriverError(fmt::format("{}: \"{}\" is not a number", verb, word));
    return v;
}

// The rest of the line as one argument (a file name or a NAME may hold spaces), or one quoted word.
std::string rest_or_quoted(std::string_view& args) {
    args = trim(args);
    // What follows the closing quote stays in args, so the caller's no_more still reports it.
    if (!args.empty() && args.front() == '"') return next_word(args);
    std::string all(args);
    args = {};
    return all;
}
}  // namespace

void Driver::run_line(std::string_view line) {
    line = trim(line);
    // Blank lines and comments do nothing, not even a frame.
    if (line.empty() || line.front() == '#') return;
    std::string_view args = line;
    const std::string verb = next_word(args);
    // Every argument is read and checked before the verb acts, so a bad line changes nothing.
    auto no_more = [&] {
        if (!trim(args).empty()) throw DriverError(fmt::format("{}: unexpected \"{}\"", verb, trim(args)));
    };
    if (verb == "frames") {
        const std::string w = need_word(args, "frame count");
        const double n = decimal(verb, w);
        no_more();
        // Checked while still a double, because converting one that is out of int's range is
        // undefined. "1e2" runs 100 frames and "2.5" is refused.
        if (n != std::floor(n) || n < 0 || n > max_frames)
            throw DriverError(fmt::format("frames {}: not a sensible count", w));
        frames(static_cast<int>(n));
    } else if (verb == "flush") {
        no_more();
        // What the game writes on threads of its own (saves, settings) is done, and the next frame has
        // seen it: a script never depends on how fast the disk or the scheduler is.
        before_leaving();
        scene_.platform().preferences().flush();
        frames(1);
    } else if (verb == "seconds") {
        const std::string w = need_word(args, "seconds");
        const double t = decimal(verb, w);
        no_more();
        seconds(t);
    } else if (verb == "tap" || verb == "tap?") {
        const std::string name = need_word(args, "button name");
        no_more();
        if (verb == "tap")
            tap(name);
        else
            tap_if(name);
    } else if (verb == "type") {
        const std::string name = need_word(args, "input field name");
        // The text is the rest of the line as it stands: quotes in it are typed too, and nothing
        // after the name empties the field.
        type(name, trim(args));
    } else if (verb == "drag") {
        const std::string from = need_word(args, "node to drag");
        const std::string to = need_word(args, "node to drop on");
        no_more();
        drag(from, to);
    } else if (verb == "text") {
        const std::string name = need_word(args, "label name");
        no_more();
        out_ << text(name) << '\n';
    } else if (verb == "texts") {
        const std::string name = need_word(args, "node name");
        no_more();
        for (auto& t : texts(name)) out_ << t << '\n';
    } else if (verb == "buttons") {
        no_more();
        // Fields are split by tabs, and a disabled button gets a third one holding "*".
        for (auto& b : buttons()) out_ << b.name << '\t' << b.label << (b.enabled ? "" : "\t*") << '\n';
    } else if (verb == "key") {
        const std::string name = need_word(args, "key name");
        no_more();
        auto k = key_named(name);
        if (!k) throw DriverError(fmt::format("key {}: no such key", name));
        key(*k);
    } else if (verb == "dump") {
        // Without a name, dump starts at the root.
        const std::string name = rest_or_quoted(args);
        no_more();
        out_ << dump(name);
    } else if (verb == "shot") {
        const std::string file = rest_or_quoted(args);
        no_more();
        shot(file);
    } else if (verb == "drop") {
        // As if the file were dropped onto the window.
        const std::string file = rest_or_quoted(args);
        no_more();
        file_dropped(file);
        frames(1);
    } else if (auto it = verbs().find(verb); it != verbs().end()) {
        // Reached only when no built-in verb matched, so a registered verb can't take a built-in
        // name. It gets its arguments unparsed and must check them itself.
        it->second(*this, trim(args));
        after_verb();
    } else {
        throw DriverError(fmt::format("unknown command \"{}\"", verb));
    }
}

// In strict mode the first failed command ends the run with 1. Otherwise each failure is reported
// with its line number and the script goes on, so the result is the platform's exit status.
int Driver::run_script(std::istream& in, bool strict) {
    std::string line;
    int number = 0;
    auto report = [&](const std::string& what) {
        out_ << "error: line " << number << ": " << what << std::endl;
    };
    // The first command meets the start-up scene as it stands once its loads arrived.
    double end = scene_.time() + 5;
    // At least one frame runs, and loads that never settle hold the script up for about five
    // seconds of scene time at most.
    do step();
    while (!scene_.settled() && scene_.time() < end);
    while (std::getline(in, line)) {
        ++number;
        // Editors may start a UTF-8 file with a byte order mark; it is not part of the first command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        try {
            run_line(line);
        } catch (const std::exception& e) {
            report(e.what());
            if (strict) return 1;
        }
        // Flushed after each line, so a program reading the output through a pipe sees a command's
        // result before the next one runs.
        out_.flush();
        if (scene_.platform().quit_requested()) break;
    }
    // Tells a read error from the ordinary end of the script. The count moves on by one, to the
    // line that could not be read.
    if (in.bad()) {
        ++number;
        report("the script could not be read further");
        if (strict) return 1;
    }
    // Results that never reached the reader are a failed run, whatever the commands did.
    out_.flush();
    // A failed write leaves the stream in its failed state, so this one test also catches failures
    // from earlier commands. The message goes to cerr because the output itself no longer works.
    if (!out_) {
        std::cerr << "error: the script's output could not be written\n";
        return 1;
    }
    if (strict && !scene_.errors().empty()) return 1;
    return scene_.platform().exit_status();
}

// --- TestDriver --------------------------------------------------------------------------------

namespace detail {
struct TestDriverState {
    std::vector<fs::path> cleanup;
    std::ostringstream out;
    std::unique_ptr<Scene> scene;
    // Not owned: the scene owns the platform, so this is valid only while the scene lives.
    DesktopPlatform* platform = nullptr;
};

namespace {
fs::path temp_dir(const char* kind) {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        fs::path p = fs::temp_directory_path() / fmt::format("xianlu-{}-{:08x}", kind, rd());
        // create_directory returns false for a folder that already exists, so the path returned is
        // one this call made. Another random name is then tried.
        if (fs::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary folder");
}
}  // namespace

TestDriverHolder::TestDriverHolder(TestDriverOptions options) : state(std::make_unique<TestDriverState>()) {
    // Only folders made here go on the cleanup list; ones the caller passed in are left in place.
    if (options.assets_root.empty()) state->cleanup.push_back(options.assets_root = temp_dir("assets"));
    if (options.data_dir.empty()) state->cleanup.push_back(options.data_dir = temp_dir("data"));
    auto platform = std::make_unique<DesktopPlatform>(DesktopPlatform::Options{
        .data_dir = options.data_dir, .print_messages = false, .browser_tab = options.browser_tab});
    // Taken before the platform is moved into the scene. Moving the unique_ptr doesn't move the
    // object, so the pointer stays good.
    state->platform = platform.get();
    state->scene = std::make_unique<Scene>(
        SceneOptions{.assets_root = options.assets_root, .strict = true, .window_size = options.window_size},
        std::move(platform));
}
TestDriverHolder::~TestDriverHolder() {
    // The scene goes first, so that it is done with the folders before they are removed.
    state->scene.reset();
    for (auto& p : state->cleanup) {
        std::error_code ec;
        // The error_code form doesn't throw on a file system error, which would otherwise escape
        // from a destructor.
        fs::remove_all(p, ec);
    }
}
}  // namespace detail

// Base order matters: the holder is built first, because Driver keeps references to the scene and
// stream it makes, and it is destroyed last for the same reason.
TestDriver::TestDriver(TestDriverOptions options)
    : TestDriverHolder(std::move(options)), Driver(*state->scene, state->out) {}
TestDriver::~TestDriver() = default;

Node& TestDriver::show(std::unique_ptr<Node> root) {
    // A root anchored to the single centre point is stretched over its parent instead; any other
    // anchors are kept as given.
    if (root->anchor_min() == Vec2{0.5f, 0.5f} && root->anchor_max() == Vec2{0.5f, 0.5f}) {
        root->anchors({0, 0}, {1, 1});
        root->size({0, 0});
    }
    Node& n = scene().root().add_child(std::move(root));
    frames(1);
    return n;
}

Node& TestDriver::show(std::string_view template_path) {
    Node& n = scene().assets().instantiate(template_path);
    frames(1);
    return n;
}

void TestDriver::settle(double max_seconds) {
    double end = scene().time() + max_seconds;
    // Runs at least one frame, so work queued just before the call gets its chance. Reaching the
    // time limit is not an error: a caller that needs the scene settled must check that itself.
    do {
        scene().frame();
        scene().check();
    } while (!scene().settled() && scene().time() < end);
    after_verb();
}

// Everything written since the driver was made; reading it doesn't clear it.
std::string TestDriver::output() const {
    return state->out.str();
}
DesktopPlatform& TestDriver::platform() {
    return *state->platform;
}

}  // namespace engine

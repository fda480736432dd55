/*
 * Turns XML text into trees of nodes in two phases. Template::parse walks the document with
 * Compiler, checks elements and attributes through Reader, and records each node as a description
 * holding a list of closures. Template::instantiate then runs those closures on fresh nodes, as
 * often as it is called. Bad syntax, unknown names and malformed values are therefore reported by
 * parse, while sprites, referenced templates and registered component types are looked up on each
 * instantiate. A node's own steps run first, then its children are built, then the steps that need
 * those children. The component registry and the reference depth counter are static and shared by
 * all templates.
 */
#include "engine/template.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/assets.hpp"
#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/compat.hpp"
#include "engine/detail.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/layout.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "engine/text_view.hpp"

namespace engine {

// The base class is initialised before the members, so the message is formatted from the
// parameters while they still hold their text; only then do the members move from them. An empty
// attribute gives the shorter message that names just the element.
TemplateError::TemplateError(std::string f, int l, std::string e, std::string a, std::string problem)
    : std::runtime_error(a.empty() ? fmt::format("{}:{}: <{}>: {}", f, l, e, problem)
                                   : fmt::format("{}:{}: <{}> attribute \"{}\": {}", f, l, e, a, problem)),
      file(std::move(f)),
      line(l),
      element(std::move(e)),
      attribute(std::move(a)) {}

namespace {

// The map is a function-local static, built on first use, so a component may register itself from
// a static initialiser in another file whatever the order. std::less<> allows a lookup by
// string_view without building a string.
std::map<std::string, ComponentFactory, std::less<>>& factories() {
    static std::map<std::string, ComponentFactory, std::less<>> map;
    return map;
}

using Step = Template::Step;

// Reads one element's attributes, refusing the ones it does not know.
class Reader {
  public:
    Reader(const std::string& file, int line, std::string element, const pugi::xml_node& xml,
           std::set<std::string_view> known)
        : file_(file), line_(line), element_(std::move(element)) {
        // Checking happens while constructing, so creating a Reader is enough to refuse a misspelt
        // attribute, even if no value is read afterwards. Values are copied under their names; if
        // a name is repeated, the last value stays.
        for (auto a : xml.attributes()) {
            if (!known.count(a.name())) fail(a.name(), "unknown attribute");
            values_[a.name()] = a.value();
        }
    }
    [[noreturn]] void fail(const std::string& attribute, const std::string& problem) const {
        throw TemplateError(file_, line_, element_, attribute, problem);
    }
    // Null means the attribute is absent. The typed readers below dereference the result
    // unchecked, so call them only after has() or through maybe().
    const std::string* get(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : &it->second;
    }
    bool has(const std::string& name) const { return values_.count(name) != 0; }

    // Splits the value at commas, trims spaces around each part and accepts the list only if its
    // length is one of `counts`. The attribute must be present.
    std::vector<float> numbers(const std::string& name, std::initializer_list<size_t> counts) const {
        const std::string& v = *get(name);
        std::vector<float> out;
        size_t i = 0;
        // The bound is <= so that a trailing comma yields one more, empty part: for "1," the
        // second round starts at i = 2, the size, and the empty part is refused. An empty value
        // fails the same way in the first round.
        while (i <= v.size()) {
            size_t comma = v.find(',', i);
            std::string part = v.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
            while (!part.empty() && part.front() == ' ') part.erase(part.begin());
            while (!part.empty() && part.back() == ' ') part.pop_back();
            float f = 0;
            auto [p, ec] = engine::from_chars(part.data(), part.data() + part.size(), f);
            // Comparing p with the end of the part refuses trailing characters, as in "12px",
            // where the number alone would parse. The isfinite test keeps infinities and NaN out
            // of positions and sizes.
            if (part.empty() || ec != std::errc() || p != part.data() + part.size() || !std::isfinite(f))
                fail(name, fmt::format("\"{}\" is not a list of numbers", v));
            out.push_back(f);
            if (comma == std::string::npos) break;
            i = comma + 1;
        }
        bool ok = false;
        for (size_t c : counts) ok |= out.size() == c;
        if (!ok) fail(name, fmt::format("\"{}\" has {} numbers", v, out.size()));
        return out;
    }
    float number(const std::string& name) const { return numbers(name, {1})[0]; }
    Vec2 vec2(const std::string& name) const {
        auto n = numbers(name, {2});
        return {n[0], n[1]};
    }
    int32_t integer(const std::string& name) const {
        float f = number(name);
        // Values come in as float, so "3.0" passes and "3.5" does not. The limit of 1e9 keeps the
        // cast below within int32_t, whose maximum is 2147483647.
        if (f != std::floor(f) || std::fabs(f) > 1e9f) fail(name, "not a whole number");
        return static_cast<int32_t>(f);
    }
    bool boolean(const std::string& name) const {
        const std::string& v = *get(name);
        if (v == "true" || v == "1") return true;
        if (v == "false" || v == "0") return false;
        fail(name, fmt::format("\"{}\" is not true or false", v));
    }
    Color color(const std::string& name) const {
        auto c = Color::parse(*get(name));
        // The second test narrows what Color::parse accepts to values that start with '#'. It is
        // evaluated only when parsing succeeded.
        if (!c || get(name)->front() != '#')
            fail(name, fmt::format("\"{}\" is not a colour #rrggbb or #rrggbbaa", *get(name)));
        return *c;
    }
    Align align(const std::string& name) const {
        static const std::map<std::string, Align, std::less<>> names = {
            {"top-left", Align::top_left},
            {"top", Align::top},
            {"top-right", Align::top_right},
            {"left", Align::left},
            {"center", Align::center},
            {"right", Align::right},
            {"bottom-left", Align::bottom_left},
            {"bottom", Align::bottom},
            {"bottom-right", Align::bottom_right}};
        auto it = names.find(*get(name));
        if (it == names.end()) fail(name, fmt::format("\"{}\" is not an alignment", *get(name)));
        return it->second;
    }
    Padding padding(const std::string& name) const {
        // One number applies to all four sides; four are handed on in the order written. Two or
        // three are refused by numbers().
        auto n = numbers(name, {1, 4});
        if (n.size() == 1) return {n[0], n[0], n[0], n[0]};
        return {n[0], n[1], n[2], n[3]};
    }
    // Returns the minimum and maximum anchor corners, with y = 0 at the bottom and 1 at the top.
    // An axis whose two values differ is stretched: "top-stretch" is (0,1) to (1,1), so it spans
    // the width and stays on the top edge.
    std::pair<Vec2, Vec2> anchor(const std::string& name) const {
        static const std::map<std::string, std::pair<Vec2, Vec2>, std::less<>> words = {
            {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
            {"top", {{0.5f, 1}, {0.5f, 1}}},
            {"bottom", {{0.5f, 0}, {0.5f, 0}}},
            {"left", {{0, 0.5f}, {0, 0.5f}}},
            {"right", {{1, 0.5f}, {1, 0.5f}}},
            {"top-left", {{0, 1}, {0, 1}}},
            {"top-right", {{1, 1}, {1, 1}}},
            {"bottom-left", {{0, 0}, {0, 0}}},
            {"bottom-right", {{1, 0}, {1, 0}}},
            {"stretch", {{0, 0}, {1, 1}}},
            {"top-stretch", {{0, 1}, {1, 1}}},
            {"bottom-stretch", {{0, 0}, {1, 0}}},
            {"middle-stretch", {{0, 0.5f}, {1, 0.5f}}},
            {"left-stretch", {{0, 0}, {0, 1}}},
            {"right-stretch", {{1, 0}, {1, 1}}},
            {"center-stretch", {{0.5f, 0}, {0.5f, 1}}}};
        const std::string& v = *get(name);
        if (auto it = words.find(v); it != words.end()) return it->second;
        // A value that cannot begin a number is refused here, so a misspelt word is reported as a
        // bad anchor and not as a bad list of numbers. Two numbers give a point: "0.5,1" sets both
        // corners to (0.5, 1). Four give the minimum corner, then the maximum.
        if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '-' || v[0] == '.'))
            fail(name, fmt::format("\"{}\" is not an anchor", v));
        auto n = numbers(name, {2, 4});
        if (n.size() == 2) return {{n[0], n[1]}, {n[0], n[1]}};
        return {{n[0], n[1]}, {n[2], n[3]}};
    }
    // The attribute read with `read` when it is there.
    template <class F>
    auto maybe(const std::string& name, F read) const -> std::optional<decltype((this->*read)(name))> {
        // An absent attribute becomes nullopt, not a default value. The build steps then skip the
        // setter, and the component keeps its own default. The has() test also meets the readers'
        // need for a present attribute.
        if (!has(name)) return std::nullopt;
        return (this->*read)(name);
    }
    float fraction(const std::string& name) const {
        float f = number(name);
        // Both ends are allowed, so 0 and 1 themselves pass.
        if (f < 0 || f > 1) fail(name, "must be between 0 and 1");
        return f;
    }

  private:
    // A reference, so a Reader must not outlive the file name it was given. Errors thrown later,
    // from build steps, use a copy of the name instead.
    const std::string& file_;
    int line_;
    std::string element_;
    std::map<std::string, std::string> values_;
};

int line_of(const std::string_view& text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == '\n') ++line;
    return line;
}

// The line of every offset from one pass over the text: each node and component asks for its line,
// and counting from the start each time made a long template's parse quadratic.
class LineIndex {
  public:
    // Offsets are gathered from front to back, so breaks_ is sorted, as the binary search in
    // line() requires.
    explicit LineIndex(std::string_view text) {
        for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
            breaks_.push_back(static_cast<ptrdiff_t>(i));
    }
    // As line_of: one more than the line breaks before the offset.
    int line(ptrdiff_t offset) const {
        return 1 +
               static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
    }

  private:
    std::vector<ptrdiff_t> breaks_;
};

// Walks the XML once and fills the NodeDesc tree. Both xml and file are borrowed and need to live
// only as long as the walk, because the recorded steps keep their own copies of what they use.
struct Compiler {
    std::string_view xml;
    const std::string& file;
    // Members are initialised in declaration order, so this must stay below xml, from which it is
    // built.
    LineIndex lines{xml};

    int line(const pugi::xml_node& n) const { return lines.line(n.offset_debug()); }

    // Steps are pushed in a fixed order, whatever the order of the attributes in the XML. Anchors
    // come before size, position and margin because the later steps build on them. Component steps
    // are added after these, so they find the node's own geometry already set.
    void node(const pugi::xml_node& x, Template::NodeDesc& desc) {
        desc.line = line(x);
        for (auto a : x.attributes()) desc.attributes.push_back({a.name(), a.value()});
        Reader r(file, desc.line, "node", x,
                 {"name", "tag", "active", "anchor", "pivot", "pos", "size", "margin", "scale", "ref"});
        // Only the path is stored here; build() loads the other template. The steps recorded for
        // this node then run on that template's root, so attributes given beside ref override what
        // the root set itself.
        if (auto* v = r.get("ref")) {
            if (v->empty()) r.fail("ref", "empty template path");
            desc.ref = *v;
        }
        if (auto* v = r.get("name")) desc.steps.push_back([n = *v](Node& node, Assets*) { node.name(n); });
        if (auto* v = r.get("tag")) desc.steps.push_back([t = *v](Node& node, Assets*) { node.tag(t); });
        if (r.has("active"))
            desc.steps.push_back([a = r.boolean("active")](Node& node, Assets*) { node.set_active(a); });
        if (r.has("pivot"))
            desc.steps.push_back([p = r.vec2("pivot")](Node& node, Assets*) { node.pivot(p); });
        if (r.has("anchor")) {
            auto [mn, mx] = r.anchor("anchor");
            // Whether a size was written is decided now, since the step runs before the size step
            // and could not tell.
            bool sized = r.has("size");
            // With no size attribute, a node of 100 × 50 anchored "top-stretch" becomes 0 × 50: x
            // differs between the anchors (0 and 1) and is cleared, while y is 1 in both and keeps
            // its 50. The init-captures copy the structured bindings, which C++17 lambdas cannot
            // capture directly.
            desc.steps.push_back([mn = mn, mx = mx, sized](Node& node, Assets*) {
                node.anchors(mn, mx);
                if (!sized) {  // a stretched axis adds nothing unless a size says so
                    Vec2 s = node.size();
                    node.size({mn.x != mx.x ? 0 : s.x, mn.y != mx.y ? 0 : s.y});
                }
            });
        }
        if (r.has("size")) desc.steps.push_back([s = r.vec2("size")](Node& node, Assets*) { node.size(s); });
        if (r.has("pos"))
            desc.steps.push_back([p = r.vec2("pos")](Node& node, Assets*) { node.anchored_position(p); });
        if (r.has("margin")) {
            Padding m = r.padding("margin");
            // Both offsets are read before either is written, so a point axis gets its current
            // values back. On a stretched axis right and top are negated to make positive margins
            // point inwards: left 10 and right 20 give a minimum x of 10 and a maximum x of -20.
            // Being after size and pos, margin wins on stretched axes.
            desc.steps.push_back([m](Node& node, Assets*) {
                // Only the stretched axes take insets; a point axis keeps its pos and size.
                Vec2 mn = node.offset_min(), mx = node.offset_max();
                if (node.anchor_min().x != node.anchor_max().x) mn.x = m.left, mx.x = -m.right;
                if (node.anchor_min().y != node.anchor_max().y) mn.y = m.bottom, mx.y = -m.top;
                node.offset_min(mn);
                node.offset_max(mx);
            });
        }
        if (r.has("scale"))
            desc.steps.push_back([s = r.vec2("scale")](Node& node, Assets*) { node.local_scale(s); });

        // Component element names already used on this node. <component> is exempt below, since
        // several different registered types share that one element name.
        std::set<std::string> seen;
        for (auto child : x.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                std::string_view v = child.value();
                // Blank text is let through, since the parse flags can deliver it for a <node>
                // that holds nothing else.
                if (v.find_first_not_of(" \t\r\n") != std::string_view::npos)
                    throw TemplateError(file, line(child), "node", "",
                                        "text directly inside <node> (put it in a <text>)");
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            std::string name = child.name();
            if (name == "node") {
                desc.children.emplace_back();
                // The recursion adds only to the new child's own lists, so the reference to back()
                // stays valid until the next sibling is appended.
                node(child, desc.children.back());
                continue;
            }
            if (name != "component" && !seen.insert(name).second)
                throw TemplateError(file, line(child), name, "", "a node carries one of each component");
            component(child, desc);
        }
    }

    // Each branch reads and checks its attributes now, then pushes a step that captures the
    // results by value. The copies matter: the steps outlive the XML document and this Compiler,
    // and run again on each instantiate.
    void component(const pugi::xml_node& x, Template::NodeDesc& desc) {
        std::string name = x.name();
        int ln = line(x);
        Template::Element el{name, ln, {}, {}};
        for (auto a : x.attributes()) el.attributes.push_back({a.name(), a.value()});
        for (auto c : x.children()) {
            // Pieces are joined, so text interrupted by a CDATA section arrives whole. Child
            // elements are refused in every component, <text> included, so markup meant as text
            // has to be escaped or put in CDATA.
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                el.body += c.value();
            else if (c.type() == pugi::node_element)
                throw TemplateError(file, line(c), c.name(), "",
                                    fmt::format("unknown element inside <{}>", name));
        }
        bool has_body = el.body.find_first_not_of(" \t\r\n") != std::string::npos;
        if (has_body && name != "text")
            throw TemplateError(file, ln, name, "", "unexpected text inside the element");
        desc.components.push_back(el);
        auto& steps = desc.steps;
        if (name == "text") {
            Reader r(file, ln, name, x,
                     {"text", "size", "color", "align", "wrap", "plain", "spacing", "hit", "scalable"});
            if (r.has("text") && has_body) r.fail("text", "the text is given twice (attribute and content)");
            // The content is trimmed, so it may sit on lines of its own in the file.
            std::string body = el.body;
            // For blank content the search returns npos and everything is erased. The next line
            // then finds nothing either, and npos + 1 wraps to 0, so it erases from the start of
            // an already empty string.
            body.erase(0, body.find_first_not_of(" \t\r\n"));
            body.erase(body.find_last_not_of(" \t\r\n") + 1);
            // Only element content is trimmed; the attribute is used exactly as given. With
            // neither, the text is set to an empty string.
            std::string content = r.has("text") ? *r.get("text") : (has_body ? body : std::string());
            bool plain = r.has("plain") && r.boolean("plain");
            std::optional<float> size = r.maybe("size", &Reader::number);
            std::optional<Color> color = r.maybe("color", &Reader::color);
            std::optional<Align> align = r.maybe("align", &Reader::align);
            std::optional<bool> wrap = r.maybe("wrap", &Reader::boolean);
            std::optional<float> spacing = r.maybe("spacing", &Reader::number);
            bool scalable = r.has("scalable") && r.boolean("scalable");
            std::optional<bool> hit = r.maybe("hit", &Reader::boolean);
            steps.push_back([=](Node& n, Assets*) {
                Text& t = n.add<Text>();
                t.scalable(scalable);
                if (size) t.font_size(*size);
                if (color) t.color(*color);
                if (align) t.align(*align);
                if (wrap) t.wrap(*wrap);
                if (spacing) t.line_spacing(*spacing);
                if (hit) t.catches_hits(*hit);
                if (plain)
                    t.plain(content);
                else
                    t.text(content);
            });
        } else if (name == "image") {
            Reader r(file, ln, name, x, {"sprite", "color", "fill", "native", "radius", "hit", "themed"});
            std::string sprite = r.has("sprite") ? *r.get("sprite") : "";
            std::optional<Color> color = r.maybe("color", &Reader::color);
            float fill = r.has("fill") ? r.fraction("fill") : 1;
            bool native = r.has("native") && r.boolean("native");
            float radius = r.has("radius") ? r.number("radius") : 0;
            std::optional<bool> hit = r.maybe("hit", &Reader::boolean);
            bool themed = r.has("themed") && r.boolean("themed");
            // A copy for the step below. Naming the member `file` inside the lambda would capture
            // `this`, and the Compiler is gone once parse returns.
            std::string f = file;
            steps.push_back([=](Node& n, Assets* assets) {
                Image& im = n.add<Image>();
                im.themed(themed);
                if (color) im.color(*color);
                im.fill_amount(fill);
                im.corner_radius(radius);
                if (hit) im.catches_hits(*hit);
                if (!sprite.empty()) {
                    if (!assets)
                        throw TemplateError(f, ln, "image", "sprite", "no assets to load the sprite from");
                    // The sprite is looked up on each instantiate, so parse accepts a path that
                    // does not exist and the error appears here, with the line of the <image>. An
                    // image with no sprite path needs no assets at all.
                    auto s = assets->try_sprite(sprite);
                    if (!s)
                        throw TemplateError(f, ln, "image", "sprite",
                                            fmt::format("no sprite at \"{}\"", sprite));
                    im.sprite(s);
                    // Must follow sprite(), whose width and height it uses. Without a sprite the
                    // native attribute has no effect.
                    if (native) im.set_native_size();
                }
            });
        } else if (name == "button") {
            // "back" marks the close or cancel button that the back action (Escape) presses.
            Reader r(file, ln, name, x,
                     {"interactable", "color", "pressed", "disabled", "selected", "radius", "background",
                      "back", "key"});
            std::optional<bool> on = r.maybe("interactable", &Reader::boolean);
            std::optional<Color> normal = r.maybe("color", &Reader::color);
            std::optional<Color> pressed = r.maybe("pressed", &Reader::color);
            std::optional<Color> disabled = r.maybe("disabled", &Reader::color);
            std::optional<Color> selected = r.maybe("selected", &Reader::color);
            std::optional<float> radius = r.maybe("radius", &Reader::number);
            std::optional<bool> bg = r.maybe("background", &Reader::boolean);
            bool back = r.maybe("back", &Reader::boolean).value_or(false);
            std::string key = r.has("key") ? *r.get("key") : "";
            // back and key are set in every case, to false and an empty string when not given. The
            // other setters are called only for attributes that were written.
            steps.push_back([=](Node& n, Assets*) {
                Button& b = n.add<Button>();
                b.back(back);
                b.key(key);
                if (on) b.interactable(*on);
                if (normal) b.normal_color(*normal);
                if (pressed) b.pressed_color(*pressed);
                if (disabled) b.disabled_color(*disabled);
                if (selected) b.selected_color(*selected);
                if (radius) b.corner_radius(*radius);
                if (bg) b.background(*bg);
            });
        } else if (name == "input") {
            Reader r(file, ln, name, x,
                     {"text", "placeholder", "limit", "size", "color", "placeholder-color", "background"});
            std::string text = r.has("text") ? *r.get("text") : "";
            std::string placeholder = r.has("placeholder") ? *r.get("placeholder") : "";
            int32_t limit = r.has("limit") ? r.integer("limit") : 0;
            if (limit < 0) r.fail("limit", "must not be negative");
            std::optional<float> size = r.maybe("size", &Reader::number);
            std::optional<Color> color = r.maybe("color", &Reader::color);
            std::optional<Color> pcolor = r.maybe("placeholder-color", &Reader::color);
            std::optional<Color> bg = r.maybe("background", &Reader::color);
            steps.push_back([=](Node& n, Assets*) {
                InputField& f = n.add<InputField>();
                f.character_limit(limit);
                f.placeholder(placeholder);
                if (size) f.font_size(*size);
                if (color) f.color(*color);
                if (pcolor) f.placeholder_color(*pcolor);
                if (bg) f.background_color(*bg);
                // Set last, so the character limit and the styling are already in place when the
                // text arrives.
                f.text(text);
            });
        } else if (name == "scroll") {
            Reader r(file, ln, name, x, {"content", "wheel", "position"});
            std::string content = r.has("content") ? *r.get("content") : "";
            std::optional<float> wheel = r.maybe("wheel", &Reader::number);
            float position = r.has("position") ? r.fraction("position") : 1;
            std::string f = file;
            steps.push_back([=](Node& n, Assets*) {
                ScrollView& s = n.add<ScrollView>();
                if (wheel) s.wheel_step(*wheel);
            });
            // Kept apart from the step above because the content is a child, and children do not
            // exist yet when the ordinary steps run. The ScrollView added by that step is fetched
            // again here.
            desc.after_children.push_back([=](Node& n, Assets*) {
                ScrollView& s = *n.get<ScrollView>();
                Node* c =
                    content.empty() ? (n.child_count() ? &n.child(0) : nullptr) : n.child_named(content);
                if (!c)
                    throw TemplateError(f, ln, "scroll", "content",
                                        content.empty() ? "the scroll view has no child to scroll"
                                                        : fmt::format("no child named \"{}\"", content));
                // The content hangs from the viewport's top edge at full width.
                c->anchors({0, 1}, {1, 1});
                c->pivot({0.5f, 1});
                // Width 0 on an axis stretched from 0 to 1 means exactly the viewport's width; the
                // height is kept. The child's own steps have already run, so these lines override
                // any anchor, pivot, position or width written on it.
                c->size({0, c->size().y});
                c->anchored_position({0, 0});
                s.content(*c);
                // Held as pending until the next layout, because the hidden height it is measured
                // against depends on the laid-out content. The default of 1 starts at the top.
                s.vertical_position(position);
            });
        } else if (name == "canvasgroup") {
            Reader r(file, ln, name, x, {"alpha", "blocks"});
            float alpha = r.has("alpha") ? r.fraction("alpha") : 1;
            bool blocks = r.has("blocks") ? r.boolean("blocks") : true;
            steps.push_back([=](Node& n, Assets*) {
                auto& g = n.add<CanvasGroup>();
                g.alpha(alpha);
                g.blocks_hits(blocks);
            });
        } else if (name == "vertical" || name == "horizontal") {
            Reader r(file, ln, name, x, {"spacing", "padding", "align", "expand"});
            std::optional<float> spacing = r.maybe("spacing", &Reader::number);
            std::optional<Padding> padding = r.maybe("padding", &Reader::padding);
            std::optional<Align> align = r.maybe("align", &Reader::align);
            std::optional<bool> expand = r.maybe("expand", &Reader::boolean);
            bool vertical = name == "vertical";
            steps.push_back([=](Node& n, Assets*) {
                // A generic lambda, since the two layouts are separate types that share these
                // setters. Capturing by reference is fine because it is called only within this
                // step.
                auto apply = [&](auto& g) {
                    if (spacing) g.spacing(*spacing);
                    if (padding) g.padding(*padding);
                    if (align) g.child_alignment(*align);
                    if (expand) g.expand(*expand);
                };
                if (vertical)
                    apply(n.add<VerticalLayout>());
                else
                    apply(n.add<HorizontalLayout>());
            });
        } else if (name == "grid") {
            Reader r(file, ln, name, x, {"cell", "spacing", "columns", "padding", "align", "start"});
            std::optional<Vec2> cell = r.maybe("cell", &Reader::vec2);
            std::optional<Vec2> spacing = r.maybe("spacing", &Reader::vec2);
            int columns = r.has("columns") ? r.integer("columns") : 0;
            if (columns < 0) r.fail("columns", "must not be negative");
            std::optional<Padding> padding = r.maybe("padding", &Reader::padding);
            std::optional<Align> align = r.maybe("align", &Reader::align);
            std::optional<Align> start = r.maybe("start", &Reader::align);
            steps.push_back([=](Node& n, Assets*) {
                auto& g = n.add<GridLayout>();
                if (start) g.start_corner(*start);
                if (cell) g.cell_size(*cell);
                if (spacing) g.spacing(*spacing);
                g.columns(columns);
                if (padding) g.padding(*padding);
                if (align) g.child_alignment(*align);
            });
        } else if (name == "fit") {
            Reader r(file, ln, name, x, {"horizontal", "vertical", "min", "padding"});
            bool h = r.has("horizontal") && r.boolean("horizontal");
            // The defaults differ: a bare <fit/> fits the height and leaves the width alone.
            bool v = r.has("vertical") ? r.boolean("vertical") : true;
            std::optional<Vec2> least = r.maybe("min", &Reader::vec2);
            std::optional<Padding> padding = r.maybe("padding", &Reader::padding);
            steps.push_back([=](Node& n, Assets*) {
                auto& f = n.add<ContentFit>();
                f.horizontal(h);
                f.vertical(v);
                if (least) f.minimum(*least);
                if (padding) f.padding(*padding);
            });
        } else if (name == "textview") {
            Reader r(file, ln, name, x, {"title", "omit", "skip", "choice"});
            std::string title = r.has("title") ? *r.get("title") : "";
            std::string choice = r.has("choice") ? *r.get("choice") : "";
            bool omit = r.has("omit") && r.boolean("omit");
            bool skip = r.has("skip") && r.boolean("skip");
            steps.push_back([=](Node& n, Assets*) {
                auto& v = n.add<TextView>();
                v.title(title);
                v.omit(omit);
                v.skip(skip);
                v.choice(choice);
            });
        } else if (name == "ignorelayout") {
            // Never read from, but its constructor refuses any attribute, as the set of known
            // names is empty.
            Reader r(file, ln, name, x, {});
            steps.push_back([](Node& n, Assets*) { n.add<IgnoreLayout>(); });
        } else if (name == "component") {
            Reader r(file, ln, name, x, {"type"});
            if (!r.has("type") || r.get("type")->empty()) r.fail("type", "missing component type");
            std::string type = *r.get("type");
            std::string f = file;
            steps.push_back([=](Node& n, Assets*) {
                // The factory is looked up when the step runs, so a type may be registered after
                // the template was parsed, as long as that happens before instantiate.
                auto it = factories().find(type);
                if (it == factories().end())
                    throw TemplateError(f, ln, "component", "type",
                                        fmt::format("no component registered as \"{}\"", type));
                it->second(n);
            });
        } else {
            throw TemplateError(file, ln, name, "", "unknown element");
        }
    }
};

// How many references are being followed at the moment, across all templates. It is one plain int
// for the whole process, so templates must be instantiated on one thread at a time.
int& ref_depth() {
    static int depth = 0;
    return depth;
}

}  // namespace

void register_component(std::string type, ComponentFactory factory) {
    // Registering a type again replaces its factory. Templates already parsed use the new one from
    // their next instantiate.
    factories()[std::move(type)] = std::move(factory);
}
bool component_registered(std::string_view type) {
    return factories().count(type) != 0;
}

std::shared_ptr<const Template> Template::parse(std::string_view xml, std::string file) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_utf8);
    if (!result)
        throw TemplateError(file, line_of(xml, result.offset), "xml", "",
                            fmt::format("not well-formed XML: {}", result.description()));
    pugi::xml_node root;
    for (auto c : doc.children()) {
        if (c.type() != pugi::node_element) continue;
        // The parser accepts several top-level elements, so the single root is enforced here.
        // Nodes of other kinds, such as comments, are passed over.
        if (root)
            throw TemplateError(file, line_of(xml, c.offset_debug()), c.name(), "",
                                "a template has one root <node>");
        root = c;
    }
    if (!root) throw TemplateError(file, 1, "xml", "", "no root <node>");
    if (std::string_view(root.name()) != "node")
        throw TemplateError(file, line_of(xml, root.offset_debug()), root.name(), "",
                            "the root element must be <node>");
    auto t = std::make_shared<Template>();
    t->file_ = file;
    // Refers to the template's own copy of the file name, so file_ has to be set first. If
    // compiling throws, the half-filled template is released with t.
    Compiler c{xml, t->file_};
    c.node(root, t->root_);
    return t;
}

// Returns a finished subtree owned by the caller. Children are built recursively and handed to
// their parent; if anything throws, the nodes built so far are freed on the way out.
std::unique_ptr<Node> Template::build(const NodeDesc& desc, Assets* assets, int depth) const {
    std::unique_ptr<Node> node;
    if (!desc.ref.empty()) {
        if (!assets)
            throw TemplateError(file_, desc.line, "node", "ref", "no assets to load the template from");
        // Tested before the increment, so counts 0 to 16 pass: seventeen nested references are
        // allowed and the eighteenth fails. A template that refers to itself ends here and not in
        // a stack overflow.
        if (ref_depth() > 16)
            throw TemplateError(file_, desc.line, "node", "ref", "templates refer to each other in a loop");
        ++ref_depth();
        // Lowers the counter when the block is left, by exception too, so a failed build does not
        // leave it raised for later ones. It lives until the referenced tree is complete, so
        // sibling references do not add up.
        struct Down {
            ~Down() { --ref_depth(); }
        } down;
        std::shared_ptr<const Template> other;
        try {
            other = assets->template_at(desc.ref);
        } catch (const TemplateError&) {
            // Passed on unchanged, to keep the file and line inside the other template where the
            // mistake is. This handler must come first, since TemplateError is itself a
            // std::exception; other exceptions are given the line of this reference.
            throw;
        } catch (const std::exception& e) {
            throw TemplateError(file_, desc.line, "node", "ref", e.what());
        }
        // Called on `other`, so errors name its file. Its whole tree, after_children steps
        // included, is done before this node's steps run.
        node = other->build(other->root_, assets, 0);
    } else {
        node = std::make_unique<Node>();
    }
    for (auto& step : desc.steps) step(*node, assets);
    // On a referenced template these children are added to a root that may already have children
    // of its own.
    for (auto& child : desc.children) node->add_child(build(child, assets, depth + 1));
    for (auto& step : desc.after_children) step(*node, assets);
    return node;
}

std::unique_ptr<Node> Template::instantiate(Assets* assets) const {
    // Created before the first node and run only once the whole tree stands. Referenced templates
    // go through build(), not through here, so one batch covers them too. If build throws, run()
    // is not reached.
    detail::AwakeBatch batch;
    auto node = build(root_, assets, 0);
    batch.run();
    return node;
}

}  // namespace engine

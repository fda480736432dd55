// The built-in UI elements' own logic (drawing is in render.cpp, layout in layout.cpp).
#include <algorithm>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/detail.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"
#include "engine/visibility.hpp"

namespace engine {

namespace {
// Passed to wrap_text as the width of one code point, so that lines break by the current scene's
// fonts.
float measure(char32_t cp, float size) {
    if (Scene* s = Scene::current_or_null()) return s->fonts().advance(cp, size);
    static Fonts fallback("-");  // no scene: the fixed metrics, without opening a font
    return fallback.advance(cp, size);
}

template <class L, class Id>
void erase_listener(std::vector<L>& list, Id id) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const L& l) { return l.id == id; }), list.end());
}

std::string where(const Component& c, const char* what) {
    return std::string(what) + " of " + Scene::describe(c);
}

// Runs a listener contained by the scene (or lets it throw without one).
template <class F>
void run_contained(const Component& c, const char* what, F&& f) {
    if (Scene* s = Scene::current_or_null())
        s->guarded(where(c, what), f);
    else
        f();
}
}  // namespace

// --- Text --------------------------------------------------------------------------------------

void Text::changed() {
    // Both caches go together: the wrapped lines, and the natural width, where -1 means not
    // measured yet.
    lines_valid_ = false;
    natural_width_ = -1;
    layout_changed();
}
void Text::text(std::string rich) {
    // The same string can read differently as tagged and as literal text, so plain_ is part of the
    // comparison.
    if (!plain_ && rich == source_) return;
    source_ = std::move(rich);
    plain_ = false;
    changed();
}
void Text::plain(std::string literal) {
    if (plain_ && literal == source_) return;
    source_ = std::move(literal);
    plain_ = true;
    changed();
}
std::string Text::plain_text() const {
    return plain_ ? source_ : strip_tags(source_);
}
bool Text::plain_text_is(std::string_view s) const {
    // Only a '<' starts anything the tags change.
    if (plain_ || source_.find('<') == std::string::npos) return source_ == s;
    return strip_tags(source_) == s;
}
void Text::font_size(float s) {
    if (s != font_size_) font_size_ = s, changed();
}
void Text::scalable(bool on) {
    if (on != scalable_) scalable_ = on, changed();
}
float Text::current_text_scale() {
    const Scene* s = Scene::current_or_null();
    return s ? s->text_scale() : 1;
}
void Text::color(Color c) {
    // The cached lines are parsed with this colour, so a new one has to rebuild them.
    if (c != color_) color_ = c, changed();
}
void Text::wrap(bool w) {
    if (w != wrap_) wrap_ = w, changed();
}
void Text::line_spacing(float f) {
    // Spacing alters the height but not where lines break, so the wrapped lines stay cached.
    if (f != line_spacing_) line_spacing_ = f, layout_changed();
}

// Wraps again only when the text changed or the width moved by more than 0.01. With wrapping off
// the width counts as 0, so one result serves every width. The reference is to the cache, and a
// later call with another width overwrites what it shows.
const std::vector<TextLine>& Text::lines(float width) const {
    float w = wrap_ ? width : 0;
    if (!lines_valid_ || std::fabs(w - lines_width_) > 0.01f) {
        lines_ = wrap_text(parse_rich_text(source_, color_, plain_), font_size(), w, measure);
        lines_width_ = w;
        lines_valid_ = true;
    }
    return lines_;
}
float Text::preferred_width() const {
    if (natural_width_ < 0) {
        // From here the width counts as measured, so an empty text stays at 0 and is not parsed on
        // each call.
        natural_width_ = 0;
        for (auto& l : wrap_text(parse_rich_text(source_, color_, plain_), font_size(), 0, measure))
            natural_width_ = std::max(natural_width_, l.width);
    }
    return natural_width_;
}
float Text::preferred_height(float width) const {
    return static_cast<float>(lines(width).size()) * line_height();
}

// --- Image -------------------------------------------------------------------------------------

void Image::fill_amount(float f) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    fill_ = std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}

void Image::set_native_size() {
    if (!sprite_) return;
    Node& n = node();
    // With stretch anchors the size is what is added to the anchor rectangle; keep the rect native.
    Vec2 anchored = n.rect_size() - n.size();
    // With a rect 300 wide and a size of 200, the anchors give 100; a sprite 64 wide then sets the
    // size to -36, and the rect comes out at 64.
    n.size(Vec2{static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())} - anchored);
}

// --- Button ------------------------------------------------------------------------------------

ListenerId Button::on_press(std::function<void()> listener) {
    // Press and refused listeners draw ids from one counter, so no id occurs in both lists.
    listeners_.push_back({next_id_, std::move(listener)});
    return next_id_++;
}
void Button::remove_listener(ListenerId id) {
    erase_listener(listeners_, id);
}

// Returns whether the press counted. A button that is dimmed, inactive or about to be destroyed
// makes no sound and runs no listener.
bool Button::press() {
    if (!interactable_ || !node().active_in_hierarchy() || node().destroy_pending()) return false;
    if (const auto& sound = ui_sounds().pressed) sound();
    auto copy = listeners_;  // listeners may add or remove listeners
    // A listener removed during this press still runs in this round, and one added waits for the
    // next press.
    for (auto& l : copy)
        if (l.fn) run_contained(*this, "press listener", l.fn);
    return true;
}

ListenerId Button::on_refused(std::function<void()> listener) {
    refused_.push_back({next_id_, std::move(listener)});
    return next_id_++;
}

// The counterpart of press for a dimmed button. False also when no listener is there to say why,
// so the caller can tell that nothing was told.
bool Button::refuse() {
    if (interactable_ || refused_.empty() || !node().active_in_hierarchy() || node().destroy_pending())
        return false;
    auto copy = refused_;
    for (auto& l : copy)
        if (l.fn) run_contained(*this, "refused-press listener", l.fn);
    return true;
}

Text* Button::label_text() const {
    Text* found = nullptr;
    node().visit([&](Node& n) {
        // Once a Text is found, later nodes must not replace it: the first one in visiting order
        // is the label.
        if (found) return false;
        found = n.get<Text>();
        return !found;
    });
    return found;
}
std::string Button::label() const {
    Text* t = label_text();
    return t ? t->plain_text() : std::string();
}
// The states are ranked: selected hides disabled, disabled hides held, and held hides hovered.
Color Button::current_color() const {
    if (selected_) return selected_color_;
    if (!interactable_) return disabled_;
    if (held_) return pressed_;
    if (!hovered_) return normal_;
    // A sixth of the way to white: visible on the dark and the accent buttons alike.
    auto lift = [](uint8_t c) { return static_cast<uint8_t>(c + (255 - c) / 6); };
    // 135 becomes 135 + 120 / 6 = 155, and 255 stays 255, so a channel cannot overflow. Alpha is
    // left alone.
    return {lift(normal_.r), lift(normal_.g), lift(normal_.b), normal_.a};
}

// --- InputField --------------------------------------------------------------------------------

void InputField::character_limit(int32_t n) {
    // Zero, which negative values become, means no limit. Text already too long is cut here
    // directly, without a change notification.
    limit_ = std::max<int32_t>(0, n);
    if (limit_ > 0 && utf8_length(text_) > static_cast<size_t>(limit_)) text_ = utf8_prefix(text_, limit_);
}
void InputField::text(std::string t) {
    // Cut before comparing: typing into a full field gives back the same text, and no change
    // listener is called.
    if (limit_ > 0) t = utf8_prefix(t, static_cast<size_t>(limit_));
    if (t == text_) return;
    text_ = std::move(t);
    notify(false);
}
ListenerId InputField::on_submit(std::function<void(const std::string&)> listener) {
    listeners_.push_back({next_id_, true, std::move(listener)});
    return next_id_++;
}
ListenerId InputField::on_change(std::function<void(const std::string&)> listener) {
    listeners_.push_back({next_id_, false, std::move(listener)});
    return next_id_++;
}
void InputField::remove_listener(ListenerId id) {
    erase_listener(listeners_, id);
}
void InputField::notify(bool submit) {
    // Listeners may change the list or the text while they run. The copies give each one in this
    // round the same value, even after an earlier one has set another.
    auto copy = listeners_;
    std::string value = text_;
    for (auto& l : copy)
        if (l.submit == submit && l.fn)
            run_contained(*this, submit ? "submit listener" : "change listener", [&] { l.fn(value); });
}
void InputField::submit() {
    notify(true);
}
bool InputField::focused() const {
    Scene* s = Scene::current_or_null();
    return s && s->focused_input() == this;
}
void InputField::focus() {
    // A field that is not interactable passes nullptr instead of itself, so it never gets the
    // focus this way.
    if (Scene* s = Scene::current_or_null()) s->focus(interactable_ ? this : nullptr);
}
// Appends at the end, without line breaks: "a\r\nb" adds "ab". The whole piece goes through text()
// once, so the limit applies and a paste causes one change notification at most.
void InputField::insert(std::string_view typed) {
    std::string next = text_;
    for (char c : typed)
        if (c != '\n' && c != '\r') next.push_back(c);
    text(std::move(next));
}
void InputField::backspace() {
    if (!text_.empty()) text(utf8_drop_last(text_));
}

// --- ScrollView --------------------------------------------------------------------------------

Node* ScrollView::content() const {
    if (Node* c = content_.get()) return c;
    return node().child_count() ? &node().child(0) : nullptr;
}
void ScrollView::content(Node& n) {
    content_ = n;
    layout_changed();
}

// How far the content can move: 900 units of content in a view of 600 hide 300, and content that
// fits hides 0.
float ScrollView::hidden_height() const {
    Node* c = content();
    if (!c) return 0;
    return std::max(0.0f, c->rect_size().y - node().rect_size().y);
}
// 1 is the top and 0 the bottom: with 300 hidden and an offset of 75 it is 0.75. A position still
// waiting for layout is reported as if reached, and content that fits counts as being at the top.
float ScrollView::vertical_position() const {
    if (pending_ >= 0) return pending_;
    float hidden = hidden_height();
    if (hidden <= 0) return 1;
    return std::clamp(1 - offset_ / hidden, 0.0f, 1.0f);
}
void ScrollView::vertical_position(float p) {
    pending_ = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 1.0f);
    apply_layout();  // right away with the sizes known now; again after the next layout
    // apply_layout resets pending_ to -1 once it has used it, so the request is stored again for
    // the next layout, when the content may have another height.
    pending_ = std::isnan(p) ? 0 : std::clamp(p, 0.0f, 1.0f);
    node().layout_reach();
}
void ScrollView::scroll_by(float units) {
    // Scrolling by hand cancels a position still waiting, which would otherwise undo this move at
    // the next layout. Positive units go towards the top.
    pending_ = -1;
    offset_ -= units;
    apply_layout();
}
// Keeps the lines in view still when others are added above them: at offset 100, 50 new units
// above make it 150. A waiting position sets the offset anyway, so then there is nothing to do.
// grown_ remembers the part that the last layout did not know of.
void ScrollView::content_grew_above(float units) {
    if (pending_ >= 0 || units == 0) return;
    offset_ += units;  // clamped once the content has its new size
    grown_ += units;
    node().layout_reach();
}
bool ScrollView::at_bottom() const {
    if (pending_ >= 0) return pending_ == 0;
    float hidden = hidden_height();
    // Content that fits has no bottom to be at, so the answer is then false.
    return hidden > 0 && offset_ - grown_ >= hidden;  // as laid out: the growth is not yet
}
// Turns the wanted position into an offset for the sizes as they are now. A waiting position wins
// over staying at the bottom, and the clamp at the end also catches what scroll_by or
// content_grew_above overshot.
void ScrollView::apply_layout() {
    Node* c = content();
    if (!c) return;
    float hidden = hidden_height();
    // A view at the bottom stays there when its content changes height (a larger text size makes
    // every line taller): the newest lines stay in view, as before.
    const bool was_at_bottom = laid_hidden_ > 0 && offset_ - grown_ >= laid_hidden_ - 0.5f;
    // Cleared only after was_at_bottom has used it. A view at 300 of 300 that grew by 50 above has
    // offset 350, and 350 - 50 still counts as the bottom.
    grown_ = 0;
    if (pending_ >= 0) {
        // Position 0.25 with 400 hidden gives offset 300.
        offset_ = (1 - pending_) * hidden;
        pending_ = -1;
    } else if (was_at_bottom && hidden != laid_hidden_) {
        offset_ = hidden;
    }
    // Kept for the next call, which compares against it to see whether the view stood at the
    // bottom and the height changed.
    laid_hidden_ = hidden;
    offset_ = std::clamp(offset_, 0.0f, hidden);
    // The content hangs from the viewport's top edge and moves up by offset_.
    Vec2 ap = c->anchored_position();
    c->anchored_position({ap.x, offset_});
}
void ScrollView::on_drag(const PointerEvent& e) {
    // A larger offset moves the content up, so the content follows the pointer by the same
    // distance.
    scroll_by(-e.delta.y);
}
void ScrollView::on_wheel(float steps) {
    scroll_by(steps * wheel_step_);
}

// --- toast placement ---------------------------------------------------------------------------

namespace {
// The canvas rects of the active buttons, skipping what scroll views hide (as drawing does: a long
// list costs its lines in view).
void button_rects(Node& n, const detail::Placed& p, const Rect* viewport,
                  std::vector<std::pair<Node*, Rect>>& out) {
    if (!n.active_self() || n.destroy_pending()) return;
    Rect r = p.rect();
    // A node outside the viewport is left out together with everything under it.
    if (viewport && !r.intersects(*viewport)) return;
    // Only the visible part of a button counts, so a toast does not avoid what is scrolled out of
    // sight.
    if (n.kinds() & detail::kind_button) out.emplace_back(&n, viewport ? r.intersection(*viewport) : r);
    bool clip = n.kinds() & detail::kind_scroll;
    // A scroll view inside another shows only where both overlap, so the clip shrinks on the way
    // down.
    Rect inner = clip ? (viewport ? viewport->intersection(r) : r) : Rect{};
    const Rect* next = clip ? &inner : viewport;
    auto [first, last] =
        next ? detail::children_meeting(n, p, *next) : std::pair<size_t, size_t>{0, n.child_count()};
    const auto& kids = n.child_list();
    for (size_t i = first; i < last; ++i) button_rects(*kids[i], detail::place_child(p, *kids[i]), next, out);
}

// A hit on something inside the button, such as its label, counts as a hit on the button.
bool within(const Node* hit, const Node& n) {
    for (; hit; hit = hit->parent())
        if (hit == &n) return true;
    return false;
}
}  // namespace

// Stacks the toasts upwards from a fixed height, the last message lowest, and lifts each one above
// the reachable buttons it would cover.
std::vector<PlacedToast> Scene::place_toasts() {
    std::vector<PlacedToast> out;
    auto messages = visible_toasts();
    if (messages.empty()) return out;
    constexpr float bottom = 260, gap = 20, pad_x = 30, pad_y = 20, max_text = 880;
    // Buttons under another panel or a modal's veil are not reached by a press and may be covered;
    // whether one is reached is asked only of the buttons a toast would cover.
    std::vector<std::pair<Node*, Rect>> buttons;
    button_rects(*root_, detail::place_root(*root_), nullptr, buttons);
    // -1 is not asked yet, 0 not reached, 1 reached. Each button is raycast at its centre at most
    // once per call, however many toasts meet it.
    std::vector<int> reached(buttons.size(), -1);
    auto blocks = [&](size_t i) {
        if (reached[i] < 0) {
            const Rect& r = buttons[i].second;
            reached[i] = within(raycast({r.x + r.w / 2, r.y + r.h / 2}), *buttons[i].first) ? 1 : 0;
        }
        return reached[i] == 1;
    };
    float y = bottom;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        PlacedToast t;
        t.lines = wrap_text(parse_rich_text(*it, look::text, true), toast_font_size, max_text,
                            [&](char32_t cp, float size) { return fonts().advance(cp, size); });
        float w = 0;
        for (auto& l : t.lines) w = std::max(w, l.width);
        float h = toast_font_size * 1.3f * static_cast<float>(t.lines.size()) + 2 * pad_y;
        t.box = {canvas_width / 2 - (w + 2 * pad_x) / 2, y, w + 2 * pad_x, h};
        // Lifting the box over one button can push it onto another, even one checked earlier, so
        // the buttons are gone through again until none is hit. It ends because each move goes up,
        // past the button just met.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t i = 0; i < buttons.size(); ++i)
                if (t.box.intersects(buttons[i].second) && blocks(i)) {
                    // A button at y 250 and 80 high puts the toast at 250 + 80 + 20 = 350.
                    t.box.y = buttons[i].second.y + buttons[i].second.h + gap;
                    moved = true;
                }
        }
        if (t.box.y + t.box.h > canvas_height) t.box.y = y;  // no room above them: its usual place
        // Counted from where this toast ended up, so the next one starts above it even if it was
        // lifted.
        y = t.box.y + h + gap;
        out.push_back(std::move(t));
    }
    return out;
}

// --- CanvasGroup -------------------------------------------------------------------------------

void CanvasGroup::alpha(float a) {
    alpha_ = std::isnan(a) ? 0 : std::clamp(a, 0.0f, 1.0f);
}

}  // namespace engine

namespace engine {
void Scene::replace_font(std::string file) {
    fonts_->replace_file(std::move(file));
    root().visit([](Node& n) {
        // New glyph widths concern every text, so unlike a change of scale this does not ask
        // whether the text is scalable.
        if (auto* t = n.get<Text>()) t->rescaled();
        return true;
    });
}

void Scene::text_scale(float scale) {
    if (scale == text_scale_) return;
    // Stored before the walk, so that a text asking for the scale while it is rescaled gets the
    // new one.
    text_scale_ = scale;
    root().visit([](Node& n) {
        if (auto* t = n.get<Text>(); t && t->scalable()) t->rescaled();
        return true;
    });
}
}  // namespace engine

/*
 * Keeps a run of text lines as strings with measured or estimated heights, and gives nodes only to
 * the range near the scroll view. prepend and replace change the strings; after_layout turns the
 * scroll position into a range, measures its lines and hands it to make_range, which swaps nodes
 * and sizes the spacers. A routine measures the remaining lines over later frames. They share
 * heights_ and the tops_ summed from it, so whatever changes a height clears tops_valid_, and
 * tops() must run before tops_ is read.
 */
#include "engine/lazy_column.hpp"

#include <algorithm>

#include "engine/layout.hpp"
#include "engine/node.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"

namespace engine {

namespace {
// `running` is the column's routine_ flag, cleared at the end so that a later prepend can start a
// new routine. While the width is unknown measure_some does nothing, and the loop just waits
// another frame.
Routine measuring(LazyColumn& c, bool& running) {
    while (c.unmeasured() > 0) {
        c.measure_some(LazyColumn::slice);
        co_await next_frame();
    }
    running = false;
}

void set_text(Node& n, const std::string& line) {
    auto* t = n.get<Text>();
    if (t && !(t->is_plain() && t->text() == line)) t->plain(line);
}
}  // namespace

LazyColumn::LazyColumn(float spacing, Maker make) : spacing_(spacing), make_(std::move(make)) {}

void LazyColumn::awake() {
    auto& g = node().add<VerticalLayout>();
    g.spacing(spacing_);
    node().add<ContentFit>();  // as tall as its lines and spacers
    top_ = &node().create_child("");
    bottom_ = &node().create_child("");
    top_->set_active(false);
    bottom_->set_active(false);
}

void LazyColumn::start() {
    scene().after_layout(*this, [this] { return after_layout(); });
    // prepend starts no routine before the component has started, so lines handed in earlier are
    // picked up here.
    if (unmeasured_ > 0 && !routine_) {
        routine_ = true;
        start_routine(measuring(*this, routine_));
    }
}

const std::vector<std::string>& LazyColumn::lines() {
    if (finish_) {
        // finish_ is emptied before the call, so the callback runs once and may itself call
        // lines() without recursing.
        auto f = std::move(finish_);
        finish_ = nullptr;
        f();
    }
    return lines_;
}

void LazyColumn::prepend(std::vector<std::string> older) {
    if (older.empty()) return;
    tops();
    // Total height before the insert. An empty run counts as -spacing_, so the growth includes one
    // gap per new line either way: two lines of 40 with spacing 10 add 100, whether to nothing (90
    // + 10) or above existing lines.
    const float before = lines_.empty() ? -spacing_ : tops_.back() + height(lines_.size() - 1);
    const size_t k = older.size();
    lines_.insert(lines_.begin(), std::make_move_iterator(older.begin()),
                  std::make_move_iterator(older.end()));
    heights_.insert(heights_.begin(), k, -1.0f);
    unmeasured_ += k;
    // The same lines stay nodes; only their indexes shift by k.
    if (!made_.empty()) first_ += k;
    view_first_ += k;
    tops_valid_ = false;
    reset_if_resized();
    tops();
    follow(tops_.back() + height(lines_.size() - 1) - before);
    make_range(first_, first_ + made_.size());
    if (started() && !routine_) {
        routine_ = true;
        start_routine(measuring(*this, routine_));
    }
}

void LazyColumn::replace(size_t i, std::string line) {
    if (i >= lines_.size() || lines_[i] == line) return;
    lines_[i] = std::move(line);
    if (probe_ && width_ > 0) {
        const float d = measure(i);
        tops();
        // Only a change above the view has to move it; a line in view or below grows without
        // shifting what precedes it.
        if (i < view_first_) follow(d);
    } else if (heights_[i] >= 0) {
        heights_[i] = -1;  // learnt again once the width is known
        ++unmeasured_;
        tops_valid_ = false;
    }
    if (i >= first_ && i < first_ + made_.size()) set_text(*made_[i - first_], lines_[i]);
    make_range(first_, first_ + made_.size());
}

ScrollView* LazyColumn::view() {
    if (auto* v = view_.get()) return v;
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* v = n->get<ScrollView>()) {
            view_ = *v;
            return v;
        }
    return nullptr;
}

float LazyColumn::width() const {
    // The width the list's layout gives it, known before its first layout: its height is then
    // right from the first frame, and a view at the bottom stays there.
    if (const Node* list = node().parent())
        if (const auto* g = list->get<LinearLayout>(); g && g->vertical() && g->expand())
            return list->rect_size().x - g->padding().left - g->padding().right;
    return node().rect_size().x;
}

void LazyColumn::reset_if_resized() {
    const float w = width();
    const float scale = Text::current_text_scale();
    if (w <= 0 || (w == width_ && scale == text_scale_)) return;
    width_ = w;
    text_scale_ = scale;
    pool_.clear();  // their texts were laid out at the old size
    if (!probe_) probe_ = make_();
    if (auto* t = probe_->get<Text>()) {
        t->plain("一");
        t->rescaled();
    }
    // estimate_ is still 0 until the probe has been fitted once, which marks the first sizing.
    const bool first = width_ < 0 || estimate_ == 0;
    estimate_ = fitted_height(*probe_, w);
    std::fill(heights_.begin(), heights_.end(), -1.0f);
    unmeasured_ = lines_.size();
    tops_valid_ = false;
    // A new width or text size (a setting changed) lays every line out anew at once, as a list of
    // nodes would; only the first sizes are learnt a slice a frame.
    if (!first)
        for (size_t i = 0; i < lines_.size(); ++i) measure(i);
    if (started() && !routine_ && unmeasured_ > 0) {
        routine_ = true;
        start_routine(measuring(*this, routine_));
    }
}

// Needs probe_ and width_. The change is taken against height(i), the estimate for an unmeasured
// line, because that is what tops_ assumed: estimate 40, measured 80, returns 40.
float LazyColumn::measure(size_t i) {
    const float old = height(i);
    if (auto* t = probe_->get<Text>()) t->plain(lines_[i]);
    const float h = fitted_height(*probe_, width_);
    if (heights_[i] < 0) --unmeasured_;
    heights_[i] = h;
    tops_valid_ = false;
    return h - old;
}

// Running sum of heights and gaps: heights 40, 80, 40 with spacing 10 give tops 0, 50, 140.
void LazyColumn::tops() {
    if (tops_valid_) return;
    tops_.resize(lines_.size());
    float y = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        tops_[i] = y;
        y += height(i) + spacing_;
    }
    tops_valid_ = true;
}

// Two binary searches over valid tops_. With tops 0, 50, 140 and heights 40, 80, 40, the span 45
// to 60 gives {1, 2}; a span inside a gap, 42 to 48, gives the empty {1, 1}.
std::pair<size_t, size_t> LazyColumn::meeting(float from, float to) const {
    const size_t n = lines_.size();
    size_t a = 0, hi = n;
    while (a < hi) {  // the first line whose bottom is under `from`
        size_t mid = a + (hi - a) / 2;
        if (tops_[mid] + height(mid) <= from)
            a = mid + 1;
        else
            hi = mid;
    }
    size_t b = a;
    hi = n;
    while (b < hi) {  // the first line whose top is at or under `to`
        size_t mid = b + (hi - b) / 2;
        if (tops_[mid] < to)
            b = mid + 1;
        else
            hi = mid;
    }
    return {a, b};
}

void LazyColumn::follow(float above) {
    ScrollView* v = view();
    if (!v || above == 0) return;
    if (v->at_bottom())
        v->vertical_position(0);
    else
        v->content_grew_above(above);
}

void LazyColumn::measure_some(size_t n) {
    if (width_ <= 0 || !probe_) return;
    float above = 0;
    size_t done = 0;
    for (size_t i = lines_.size(); i-- > 0 && done < n;)
        if (heights_[i] < 0) {
            const float d = measure(i);
            if (i < view_first_) above += d;
            ++done;
        }
    if (done == 0) return;
    tops();
    make_range(first_, first_ + made_.size());
    ScrollView* v = view();
    // Pinned here even when `above` is 0, where follow would return early: lines in or below the
    // view may have changed too.
    if (v && v->at_bottom())
        v->vertical_position(0);
    else
        follow(above);
}

bool LazyColumn::after_layout() {
    reset_if_resized();
    const size_t n = lines_.size();
    if (width_ <= 0) return false;
    tops();
    ScrollView* v = view();
    if (!v) return make_range(0, n);
    const float scale = node().world_scale().y > 0 ? node().world_scale().y : 1;
    const Rect seen = v->node().world_rect(), mine = node().world_rect();
    const float view_h = seen.h / scale;
    const float below = (mine.y - seen.y) / scale;  // from this node's bottom down to the view's
    const bool bottom = v->at_bottom();
    auto total = [&] { return n ? tops_.back() + height(n - 1) : 0.0f; };
    // Distance from this node's top to the view's top. At the bottom it comes from the current
    // heights, not the rect: total 5000, below 20, view 1000 gives 4020.
    float from = bottom ? total() + below - view_h : (mine.y + mine.h - seen.y - seen.h) / scale;
    const float margin = view_h / 2;
    float moved = 0;
    std::pair<size_t, size_t> r;
    // Lines measured near the view can move it; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        // Half a view extra on both sides: a view of 1000 at 3000 covers 2500 to 4500.
        r = meeting(from - margin, from + view_h + margin);
        const size_t first_seen = meeting(from, from + view_h).first;
        float above = 0;
        bool any = false;
        for (size_t i = r.first; i < r.second; ++i)
            if (heights_[i] < 0) {
                const float d = measure(i);
                if (i < first_seen) above += d;
                any = true;
            }
        if (!any) break;
        tops();
        if (bottom) {
            from = total() + below - view_h;
        } else {
            // A line above the view growing from 40 to 80 pushes the seen content down by 40, so
            // the window follows and the sum goes to the ScrollView afterwards.
            from += above;
            moved += above;
        }
    }
    view_first_ = meeting(from, from + view_h).first;
    bool changed = make_range(r.first, r.second);
    if (changed || moved != 0) {
        if (bottom)
            v->vertical_position(0);
        else
            v->content_grew_above(moved);
    }
    return changed;
}

// Needs a <= b <= lines_.size(). Leaving nodes enter the pool before new ones are taken, so going
// from [10, 20) to [12, 22) reuses the nodes of 10 and 11 for 20 and 21.
bool LazyColumn::make_range(size_t a, size_t b) {
    const size_t n = lines_.size();
    tops();
    bool changed = false;
    std::vector<Node*> next;
    next.reserve(b - a);
    const size_t old_first = first_, old_end = first_ + made_.size();
    for (size_t i = old_first; i < old_end; ++i)
        if (i < a || i >= b) {
            Node* gone = made_[i - old_first];
            pool_.push_back(gone->detach());
            changed = true;
        }
    for (size_t i = a; i < b; ++i) {
        Node* line = nullptr;
        if (i >= old_first && i < old_end) {
            line = made_[i - old_first];
        } else {
            std::unique_ptr<Node> fresh;
            if (!pool_.empty()) {
                fresh = std::move(pool_.back());
                pool_.pop_back();
            } else {
                fresh = make_();
            }
            line = &node().add_child(std::move(fresh));
            changed = true;
        }
        set_text(*line, lines_[i]);
        next.push_back(line);
    }
    if (changed) {
        // Index 0 belongs to the top spacer, so lines start at 1.
        for (size_t k = 0; k < next.size(); ++k) next[k]->sibling_index(k + 1);
        bottom_->set_as_last_sibling();
    }
    made_ = std::move(next);
    first_ = a;
    const float all = n ? tops_.back() + height(n - 1) : 0;
    float top = 0, bottom = 0;
    bool top_on = false, bottom_on = false;
    if (a >= b) {
        top_on = n > 0;
        top = all;
    } else {
        top_on = a > 0;
        top = a > 0 ? tops_[a] - spacing_ : 0;
        bottom_on = b < n;
        bottom = b < n ? all - tops_[b] : 0;
    }
    for (auto [spacer, on, h] : {std::tuple{top_, top_on, top}, std::tuple{bottom_, bottom_on, bottom}}) {
        // A resized spacer counts as a change even when no node was swapped, since the column's
        // layout depends on it.
        if (spacer->active_self() != on || spacer->size().y != h) changed = true;
        spacer->set_active(on);
        spacer->size({spacer->size().x, h});
    }
    return changed;
}

}  // namespace engine

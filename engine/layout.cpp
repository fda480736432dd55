/*
 * Sizes and places the nodes of a tree according to their layout groups and content fits.
 * layout_tree() starts LayoutPass::run() at the root; it skips unchanged subtrees by the flags on
 * each node, clears those flags and hands the node to the linear, grid or text code, which calls
 * run() again for the children. Widths mostly flow down and fitted sizes come back up, so the
 * order of sizing, running and placing matters in each group. A column remembers its last totals,
 * so children added at its end can be placed without touching the others.
 */
#include "engine/layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/detail.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"

namespace engine {

namespace {
// The share of the free width that goes before the content: with 100 units spare, center shifts it
// by 50 and the right-hand alignments by 100.
float hfrac(Align a) {
    switch (a) {
        case Align::top_left:
        case Align::left:
        case Align::bottom_left:
            return 0;
        case Align::top:
        case Align::center:
        case Align::bottom:
            return 0.5f;
        default:
            return 1;
    }
}
float vfrac(Align a) {  // 0 = top, 1 = bottom
    switch (a) {
        case Align::top_left:
        case Align::top:
        case Align::top_right:
            return 0;
        case Align::left:
        case Align::center:
        case Align::right:
            return 0.5f;
        default:
            return 1;
    }
}

// Sets the node's rect width/height (whatever its anchors) to w/h.
void set_rect_width(Node& n, float w) {
    // The rect is the span between the anchors plus size. A rect 300 wide with size 100 has 200
    // from its anchors, so a wanted width of 250 sets size to 50.
    float anchored = n.rect_size().x - n.size().x;
    n.size({w - anchored, n.size().y});
}
void set_rect_height(Node& n, float h) {
    float anchored = n.rect_size().y - n.size().y;
    n.size({n.size().x, h - anchored});
}

// Layout groups own their children's anchors: top-left, keeping the rect size.
void take_over(Node& c) {
    // Read before the anchors change: once both anchors sit on one point, size alone makes the
    // rect.
    Vec2 rs = c.rect_size();
    c.anchors({0, 1}, {0, 1});
    c.size(rs);
}

// Puts a child's top-left corner at (left, -top) from the parent's top-left corner.
void place(Node& c, float left, float top) {
    // The anchored position is that of the pivot, and y grows upwards. A 100 by 40 child with a
    // centred pivot, placed at left 10 and top 20, gets (60, -40).
    Vec2 rs = c.rect_size();
    Vec2 p = c.pivot();
    c.anchored_position({left + rs.x * p.x, -top - rs.y * (1 - p.y)});
}
}  // namespace

struct LayoutPass {
    // Children left out here take neither room nor spacing in a group.
    static std::vector<Node*> managed(Node& n) {
        std::vector<Node*> out;
        out.reserve(n.child_count());
        for (auto& c : n.child_list())
            if (c->active_self() && !(c->kinds() & detail::kind_ignore)) out.push_back(c.get());
        return out;
    }

    // A subtree where nothing changed since the last layout is left as it is (the step is
    // idempotent); a node whose rect or inputs changed has its whole subtree laid out again.
    static void run(Node& n, bool force) {
        // Leaves before the flags are cleared, so changes made to an inactive node are still
        // marked when it becomes active.
        if (!n.active_self()) return;
        force = force || n.layout_self_;
        if (!force && !n.layout_below_ && !n.layout_children_) return;
        // Only children added at the end changed (every changed child is a new one).
        const bool appended_only =
            !force && !n.layout_children_ && n.appended_ > 0 && n.dirty_children_ == n.appended_;
        // Kept for append(), since the counter is reset below.
        const uint32_t appended = n.appended_;
        // Takes this node out of its parent's count of changed children, the count appended_only
        // compares with appended_. Three new children and one changed old one give 4 against 3,
        // and the column is laid out in full.
        if (n.layout_below_ && n.parent_) --n.parent_->dirty_children_;
        n.layout_self_ = n.layout_children_ = n.layout_below_ = false;
        n.appended_ = 0;
        uint32_t k = n.kinds();
        if (!(k & detail::kind_layout)) {  // most nodes: nothing to do here
            for (auto& c : n.child_list()) run(*c, force);
            return;
        }
        ContentFit* fit = (k & detail::kind_fit) ? n.get<ContentFit>() : nullptr;
        if (k & (detail::kind_vertical | detail::kind_horizontal)) {
            auto& g = *n.get<LinearLayout>();
            // append() returns false before it has changed anything, so linear() can then start
            // afresh.
            if (!appended_only || !append(n, g, fit, appended)) linear(n, g, fit, force);
        } else if (k & detail::kind_grid) {
            grid(n, *n.get<GridLayout>(), fit, force);
        } else {
            // The text is fitted first, so the children are laid out in the rect it ends up with.
            if (fit) fit_text(n, *fit);
            for (auto& c : n.child_list()) run(*c, force);
        }
        // Comes last, when the node and the children laid out above have their sizes.
        if (k & detail::kind_scroll) n.get<ScrollView>()->apply_layout();
    }

    static void fit_text(Node& n, ContentFit& fit) {
        if (!(n.kinds() & detail::kind_text)) return;
        Text* t = n.get<Text>();
        Padding pad = fit.padding();
        Vec2 least = fit.minimum();
        // Width goes before height because the height is measured at the final width. A preferred
        // width of 100.3 with padding of 8 on each side gives 101 + 16 = 117.
        if (fit.horizontal())
            set_rect_width(n, std::max(least.x, std::ceil(t->preferred_width()) + pad.left + pad.right));
        if (fit.vertical()) set_rect_height(n, text_height(*t, fit, n.rect_size().x));
    }

    // Shared by fit_text() and fitted_height(), so a height asked for in advance agrees with the
    // one the layout sets. Padding wider than the node leaves an inner width of 0, not a negative
    // one.
    static float text_height(const Text& t, const ContentFit& fit, float width) {
        const Padding pad = fit.padding();
        const float inner = std::max(0.0f, width - pad.left - pad.right);
        return std::max(fit.minimum().y, std::ceil(t.preferred_height(inner)) + pad.top + pad.bottom);
    }

    // Works in two passes: the first sizes the children and adds up the content, the second places
    // them. They cannot be merged, as the alignment needs the total and a fit may resize the node
    // in between.
    static void linear(Node& n, LinearLayout& g, ContentFit* fit, bool force) {
        bool vertical = g.vertical_, expand = g.expand_;
        float spacing = g.spacing_;
        Padding pad = g.padding_;
        auto kids = managed(n);
        Vec2 rs = n.rect_size();
        float inner_cross = vertical ? rs.x - pad.left - pad.right : rs.y - pad.top - pad.bottom;
        float main = 0, cross = 0;
        for (Node* c : kids) {
            take_over(*c);
            // Done before the child is run, because a fitted text's height depends on the width it
            // is given.
            if (expand) {
                if (vertical)
                    set_rect_width(*c, inner_cross);
                else
                    set_rect_height(*c, inner_cross);
            }
            run(*c, force);  // sizes fitted children; their insides are placed relative to themselves
            Vec2 cs = c->rect_size();
            main += vertical ? cs.y : cs.x;
            cross = std::max(cross, vertical ? cs.x : cs.y);
        }
        // Spacing lies only between children: three of 40 with spacing 10 make 140. Without the
        // check, an empty group would wrap the unsigned count.
        if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
        // append() continues from these totals, and compares laid_ with the number of older
        // children.
        g.main_ = main, g.cross_ = cross, g.laid_ = kids.size();
        g.content_ = vertical ? Vec2{cross + pad.left + pad.right, main + pad.top + pad.bottom}
                              : Vec2{main + pad.left + pad.right, cross + pad.top + pad.bottom};
        if (fit) {
            if (fit->horizontal()) set_rect_width(n, std::max(fit->minimum().x, g.content_.x));
            if (fit->vertical()) set_rect_height(n, std::max(fit->minimum().y, g.content_.y));
            rs = n.rect_size();
        }
        float inner_w = rs.x - pad.left - pad.right, inner_h = rs.y - pad.top - pad.bottom;
        float fx = hfrac(g.align_), fy = vfrac(g.align_);
        // In an inner height of 200, content of 140 centred starts 30 below the padding. Content
        // larger than the room starts at the padding itself.
        float cursor = vertical ? pad.top + std::max(0.0f, inner_h - main) * fy
                                : pad.left + std::max(0.0f, inner_w - main) * fx;
        for (Node* c : kids) {
            Vec2 cs = c->rect_size();
            if (vertical) {
                place(*c, pad.left + std::max(0.0f, inner_w - cs.x) * fx, cursor);
                cursor += cs.y + spacing;
            } else {
                place(*c, cursor, pad.top + std::max(0.0f, inner_h - cs.y) * fy);
                cursor += cs.x + spacing;
            }
        }
        // Every child in the column at scale 1 with no overlap: their rects fall in child order.
        n.column_ = vertical && spacing >= 0 && kids.size() == n.child_count() &&
                    std::all_of(kids.begin(), kids.end(), [](Node* c) {
                        return c->local_scale() == Vec2{1, 1} && c->size().y >= 0;
                    });
    }

    // A column grown by children added at its end, the others as they were: the new ones are laid
    // out and placed under the last, and the content grows by their heights. False (nothing
    // placed) when the old children would move: then the whole column is laid out.
    static bool append(Node& n, LinearLayout& g, ContentFit* fit, uint32_t appended) {
        const auto& kids = n.child_list();
        // Index of the first new child; those before it were there at the last layout.
        const size_t first = kids.size() - appended;
        // Refused unless the older children form a plain column whose totals are still known. A
        // horizontal fit could change the node's width and so shift the older children sideways.
        if (!g.vertical_ || !n.column_ || first == 0 || first != g.laid_ || (fit && fit->horizontal()))
            return false;
        // Checked for all new children before the first is touched, so a refusal leaves nothing
        // half done.
        for (size_t i = first; i < kids.size(); ++i)
            if (!kids[i]->active_self() || (kids[i]->kinds() & detail::kind_ignore)) return false;
        const Padding pad = g.padding_;
        const float fy = vfrac(g.align_), fx = hfrac(g.align_);
        // The rect before growth. With an inner height of 500, older content of 400 and centring,
        // there are 50 units above the children, so the column is refused; with older content of
        // 520 there are none, and it goes on.
        Vec2 rs = n.rect_size();
        // Space above the first child (a column aligned lower than its top): it shrinks as the
        // column grows, moving the old children. Without it now there is none after either.
        if (std::max(0.0f, rs.y - pad.top - pad.bottom - g.main_) * fy != 0) return false;
        const float inner_w = rs.x - pad.left - pad.right;
        float main = g.main_, cross = g.cross_;
        for (size_t i = first; i < kids.size(); ++i) {
            Node& c = *kids[i];
            take_over(c);
            if (g.expand_) set_rect_width(c, inner_w);
            run(c, false);
            Vec2 cs = c.rect_size();
            // An older child always precedes, so each new one brings its spacing: 140 plus 10 plus
            // 40 gives 190, the same total linear() would reach for four.
            main += g.spacing_ + cs.y;
            cross = std::max(cross, cs.x);
        }
        Vec2 content{cross + pad.left + pad.right, main + pad.top + pad.bottom};
        if (fit && fit->vertical()) set_rect_height(n, std::max(fit->minimum().y, content.y));
        rs = n.rect_size();
        // Starts from the old total, so g.main_ must not be updated until the placing is done.
        // With top padding 8, 140 of older content and spacing 10, the first new child goes at
        // 158.
        float cursor = pad.top + g.main_ + g.spacing_;
        for (size_t i = first; i < kids.size(); ++i) {
            Node& c = *kids[i];
            Vec2 cs = c.rect_size();
            place(c, pad.left + std::max(0.0f, inner_w - cs.x) * fx, cursor);
            cursor += cs.y + g.spacing_;
            n.column_ = n.column_ && c.local_scale() == Vec2{1, 1} && c.size().y >= 0;
        }
        g.main_ = main, g.cross_ = cross, g.laid_ = kids.size();
        g.content_ = content;
        return true;
    }

    // Cells have a fixed size, so the block is computed from the child count alone, before any
    // child is laid out.
    static void grid(Node& n, GridLayout& g, ContentFit* fit, bool force) {
        Padding pad = g.padding_;
        auto kids = managed(n);
        Vec2 rs = n.rect_size();
        float inner_w = rs.x - pad.left - pad.right;
        // One spacing is added to the width because the last column has none after it. A width of
        // 500 with cells of 120 and spacing 10 gives 510 / 130, so 3 columns; at least one is used
        // even when a cell does not fit.
        int cols = g.columns_ > 0 ? g.columns_
                                  : std::max(1, static_cast<int>(std::floor((inner_w + g.spacing_.x) /
                                                                            (g.cell_.x + g.spacing_.x))));
        int count = static_cast<int>(kids.size());
        // A single short row counts only its own columns, so two children in a three-column grid
        // are aligned as a block of two.
        int used_cols = std::min(cols, std::max(count, 1));
        // Rounds up: 7 children in 3 columns need 3 rows.
        int rows = count == 0 ? 0 : (count + cols - 1) / cols;
        float block_w = used_cols * g.cell_.x + std::max(0, used_cols - 1) * g.spacing_.x;
        float block_h = rows * g.cell_.y + std::max(0, rows - 1) * g.spacing_.y;
        g.content_ = {block_w + pad.left + pad.right, block_h + pad.top + pad.bottom};
        if (fit) {
            if (fit->horizontal()) set_rect_width(n, std::max(fit->minimum().x, g.content_.x));
            if (fit->vertical()) set_rect_height(n, std::max(fit->minimum().y, g.content_.y));
            rs = n.rect_size();
            // Only the room for alignment is refreshed after the fit; the column count stays as
            // worked out above.
            inner_w = rs.x - pad.left - pad.right;
        }
        float inner_h = rs.y - pad.top - pad.bottom;
        float x0 = pad.left + std::max(0.0f, inner_w - block_w) * hfrac(g.align_);
        float y0 = pad.top + std::max(0.0f, inner_h - block_h) * vfrac(g.align_);
        // Only right-hand and bottom starts reverse the order; a centred start counts as left or
        // top.
        bool from_right = hfrac(g.start_) == 1, from_bottom = vfrac(g.start_) == 1;
        for (int i = 0; i < count; ++i) {
            Node& c = *kids[static_cast<size_t>(i)];
            take_over(c);
            c.size(g.cell_);
            int col = i % cols, row = i / cols;
            // Mirrored within the used columns: with three in use, the first child goes to column
            // 2 and the third to column 0.
            if (from_right) col = used_cols - 1 - col;
            if (from_bottom) row = rows - 1 - row;
            place(c, x0 + col * (g.cell_.x + g.spacing_.x), y0 + row * (g.cell_.y + g.spacing_.y));
            // Run after placing, unlike in linear(), since the cell and not the child's content
            // decides its place.
            run(c, force);
        }
    }
};

// Answers without changing the node. A text that is also a layout group is excluded, because run()
// then fits the node to its children and not to its text; for such nodes the present height is
// returned.
float fitted_height(const Node& n, float width) {
    const uint32_t k = n.kinds();
    if ((k & detail::kind_fit) && (k & detail::kind_text) &&
        !(k & (detail::kind_vertical | detail::kind_horizontal | detail::kind_grid)))
        if (auto* fit = n.get<ContentFit>(); fit && fit->vertical())
            return LayoutPass::text_height(*n.get<Text>(), *fit, width);
    return n.rect_size().y;
}

namespace detail {
void layout_tree(Node& root) {
    // Both objects live until the walk has returned. The walk is not forced, so a tree without
    // changes ends at the root.
    TreeWalkLock lock;
    LayoutRun run;
    LayoutPass::run(root, false);
}
}  // namespace detail

}  // namespace engine

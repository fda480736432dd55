#include "engine/visibility.hpp"

#include <algorithm>

#include "engine/button.hpp"
#include "engine/canvas_group.hpp"
#include "engine/image.hpp"
#include "engine/node.hpp"

namespace engine::detail {

std::pair<size_t, size_t> children_meeting(const Node& n, const Placed& pl, const Rect& clip) {
    const auto& kids = n.child_list();
    size_t count = kids.size();
    if (count < 8 || !n.children_in_column() || pl.scale.y <= 0) return {0, count};
    auto rect_of = [&](size_t i) { return place_child(pl, *kids[i]).rect(); };
    // Down the column both edges only fall: bisect for the first child whose bottom is under the
    // clip's top, then for the first whose top is no longer over the clip's bottom.
    float top = clip.y + clip.h;
    size_t lo = 0, hi = count;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (rect_of(mid).y < top)
            hi = mid;
        else
            lo = mid + 1;
    }
    size_t first = lo;
    hi = count;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        Rect r = rect_of(mid);
        if (r.y + r.h > clip.y)
            lo = mid + 1;
        else
            hi = mid;
    }
    // One more on each side: rounding may leave touching neighbours a hair out of order.
    return {first > 0 ? first - 1 : 0, std::min(count, lo + 1)};
}

const Image* plain_image(const Node& n, float alpha, float min_alpha) {
    if (!(n.kinds() & kind_image)) return nullptr;
    const Image* im = n.get<Image>();
    if (!im || im->sprite() || im->fill_amount() < 1) return nullptr;
    return im->color().a * alpha >= min_alpha * 255 ? im : nullptr;
}

namespace {
struct CoverWalk {
    const std::function<bool(const Image&, const Rect&, float)>& hides;
    const Image* found = nullptr;

    // The same path drawing takes: the opacity a node is drawn with and what it skips.
    void walk(Node& n, const Placed& pl, float alpha, const Rect& clip, bool clipping) {
        if (!n.active_self()) return;
        uint32_t kinds = n.kinds();
        if (kinds & kind_group)
            if (auto* g = n.get<CanvasGroup>()) alpha *= g->alpha();
        if (alpha <= 0.001f) return;
        Rect rect = pl.rect();
        if (clipping && !rect.intersects(clip)) return;
        if (kinds & kind_button)
            if (auto* b = n.get<Button>(); b && !b->interactable()) alpha *= 0.55f;
        // Drawn at full opacity only: 255 after rounding, so the fill replaces what is under it.
        if (const Image* im = plain_image(n, alpha, 254.5f / 255);
            im && hides(*im, rect, std::min(pl.scale.x, pl.scale.y)))
            found = im;
        Rect child_clip = clip;
        bool child_clipping = clipping;
        if (kinds & kind_scroll) {
            child_clip = clip.intersection(rect);
            child_clipping = true;
        }
        auto [first, last] = child_clipping ? children_meeting(n, pl, child_clip)
                                            : std::pair<size_t, size_t>{0, n.child_count()};
        const auto& kids = n.child_list();
        for (size_t i = first; i < last; ++i)
            walk(*kids[i], place_child(pl, *kids[i]), alpha, child_clip, child_clipping);
    }
};
}  // namespace

const Image* last_cover(Node& root, const std::function<bool(const Image&, const Rect&, float)>& hides) {
    CoverWalk w{hides};
    w.walk(root, place_root(root), 1, {0, 0, canvas_width, canvas_height}, false);
    return w.found;
}

}  // namespace engine::detail

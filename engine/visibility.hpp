#pragma once
// What can show: the children of a list that can meet a viewport, and the plain opaque images
// that hide whatever was drawn before them. Drawing, the raycast and the driver's lookups share
// these, so a long list costs its visible lines and a covered page costs nothing.
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/detail.hpp"
#include "engine/geometry.hpp"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace engine::detail {

// The range [first, last) of n's children whose own rects can meet `clip` (canvas units), given
// n placed at `pl`. All of them unless n is a column its vertical layout keeps in order, laid out
// since its last change: then only those near the clip, found by bisection.
std::pair<size_t, size_t> children_meeting(const Node& n, const Placed& pl, const Rect& clip);

// The node's image when it paints a plain, untextured, full rectangle at `alpha` times its own
// colour with at least `min_alpha` of opacity (a sprite may have holes, a bar may be part full).
const Image* plain_image(const Node& n, float alpha, float min_alpha);

// The image of the last node in draw order that hides everything drawn before it: a plain image, fully opaque
// at the opacity it is drawn with, for which `hides(image, rect)` holds (rect in canvas units).
// Skips what drawing skips (inactive, faded out, outside its scroll viewport).
// `scale` is the smaller of the node's world scales (for its corner radius).
const Image* last_cover(Node& root, const std::function<bool(const Image&, const Rect&, float scale)>& hides);

}  // namespace engine::detail

/*
 * Lists the buttons that keys can press by asking a temporary Driver, given a stream with no
 * buffer, for the scene's visible nodes, and moves a focus among them. The list is built anew on
 * each call, so order and reachability are not cached. The ring keeps just a weak handle and finds
 * its place by searching the fresh list.
 */
#include "engine/focus.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/scene.hpp"

namespace engine {

std::vector<Button*> pressable_buttons(Scene& scene) {
    std::ostream none(nullptr);
    Driver look(scene, none);
    struct Placed {
        float top, left;
        size_t order;
        Button* button;
    };
    std::vector<Placed> found;
    auto nodes = look.visible_nodes();  // buttons there are already the reachable ones
    for (size_t i = 0; i < nodes.size(); ++i)
        if (auto* b = nodes[i]->get<Button>(); b && b->interactable()) {
            Rect r = nodes[i]->world_rect();
            found.push_back({r.y + r.h, r.x, i, b});
        }
    // Reading order as text mode numbers them: bands of a line, left to right inside a band.
    std::stable_sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
        // Tops 100 and 104 both round to band 4, so the left edge decides; 110 rounds to band 5
        // and comes first, as y grows upwards.
        float ta = std::round(a.top / 24), tb = std::round(b.top / 24);
        if (ta != tb) return ta > tb;
        if (a.left != b.left) return a.left < b.left;
        return a.order < b.order;
    });
    std::vector<Button*> out;
    for (auto& p : found) out.push_back(p.button);
    return out;
}

Button* back_button(Scene& scene) {
    std::ostream none(nullptr);
    Driver look(scene, none);
    auto nodes = look.visible_nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)  // drawn last = top-most
        if (auto* b = (*it)->get<Button>(); b && b->back() && b->interactable()) return b;
    return nullptr;
}

Button* FocusRing::focused(Scene& scene) {
    Button* b = focused_.get();
    if (!b) return nullptr;
    auto all = pressable_buttons(scene);
    // A button that is covered or disabled loses the focus for good; it does not return when the
    // button becomes pressable again.
    if (std::find(all.begin(), all.end(), b) == all.end()) {
        focused_ = {};
        return nullptr;
    }
    return b;
}

void FocusRing::next(Scene& scene) {
    auto all = pressable_buttons(scene);
    if (all.empty()) {
        focused_ = {};
        return;
    }
    // An empty or dead handle gives null, which is not in the list, so the ring starts at the
    // first button.
    auto it = std::find(all.begin(), all.end(), focused_.get());
    focused_ = (it == all.end() || it + 1 == all.end()) ? *all.front() : **(it + 1);
}

}  // namespace engine

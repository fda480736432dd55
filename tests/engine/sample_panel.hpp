#pragma once
// The sample panel of assets/UI/_样例.xml with a little behaviour, for the engine's tests (the engine
// itself ships no game).
#include "engine/scene.hpp"

namespace engine {

// Instantiates "UI/_样例" under the scene root and wires "下一年" (and Enter/Space) to add a log
// line, scrolled into view.
Node& show_sample_panel(Scene& scene);

}  // namespace engine

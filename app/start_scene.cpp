// The first scene. Until the game's start-up panel exists this shows the engine's sample panel;
// the screens replace the body of build_start_scene with their start-up.
#include "app/start_scene.hpp"

#include "engine/sample_panel.hpp"

void build_start_scene(engine::Scene& scene, const StartOptions& options) {
  (void)options;
  engine::show_sample_panel(scene);
}

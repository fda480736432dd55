// A frame of a scroll view holding 3,000 log lines: update, layout and software drawing. Budget:
// 2 ms of CPU (only the visible lines are laid out and drawn; text textures are cached).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/engine.hpp"

namespace {
void BM_FrameWith3000LogLines(benchmark::State& state) {
  engine::Scene scene(engine::SceneOptions{});
  engine::Node& view = scene.root().create_child("日志");
  view.anchors({0, 0}, {1, 1});
  view.offset_min({40, 300});
  view.offset_max({-40, -300});
  view.add<engine::Image>().color({0x0f, 0x12, 0x17, 0xff});
  auto& scroll = view.add<engine::ScrollView>();
  engine::Node& list = view.create_child("日志列表");
  list.anchors({0, 1}, {1, 1});
  list.pivot({0.5f, 1});
  list.size({0, 0});
  list.add<engine::VerticalLayout>().spacing(12);
  list.add<engine::ContentFit>();
  scroll.content(list);
  for (int i = 0; i < 3000; ++i) {
    engine::Node& line = list.create_child(std::to_string(i));
    line.add<engine::Text>().text(fmt::format("<color=#c8a96a>{}岁</color>：路遇一位散修，交谈甚欢，结为好友。第{}行。", i / 3 + 1, i));
    line.add<engine::ContentFit>();
  }
  scroll.vertical_position(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::Painter painter(renderer, scene.fonts());
    scene.frame();
    painter.paint(scene);  // the first frame fills the caches
    for (auto _ : state) {
      scene.frame();
      painter.paint(scene);
    }
    state.counters["cached_texts"] = static_cast<double>(painter.cached_texts());
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_FrameWith3000LogLines)->Unit(benchmark::kMillisecond);
}  // namespace

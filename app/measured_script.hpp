#pragma once
// What the benchmarks (bench/game_binary_bench.cpp) need of the game binary itself, so that they
// measure the game as a player meets it: frames drawn, their times, the home screen drawn.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "engine/driver.hpp"
#include "engine/geometry.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Painter;
}

// Script mode whose frames are drawn with the software renderer at the window size, as the window
// draws them (--draw), and whose frames' wall times go to a file in ms, one a line (--frame-times).
class MeasuredDriver : public engine::Driver {
  public:
    MeasuredDriver(engine::Scene& scene, std::ostream& out, bool draw,
                   const std::filesystem::path& frame_times);
    ~MeasuredDriver() override;

  protected:
    void step() override;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Painter> painter_;
    std::optional<std::ofstream> times_;
};

// `scroll NAME POSITION`: sets the vertical position (0 bottom, 1 top) of the visible scroll view
// NAME and runs one frame.
void register_scroll_verb();

// --first-frame: the run ends after the first frame that shows the home screen with its buttons.
void quit_once_home_shown(engine::Scene& scene);

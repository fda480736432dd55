// The window front end: SDL2, portrait, resizable, letterboxed over the canvas.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace engine {

bool display_present() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return std::string(driver) != "offscreen" && std::string(driver) != "dummy";
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

namespace {
Key key_of(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::enter;
    case SDLK_SPACE: return Key::space;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::escape;
    case SDLK_TAB: return Key::tab;
    case SDLK_1: case SDLK_KP_1: return Key::digit1;
    case SDLK_2: case SDLK_KP_2: return Key::digit2;
    case SDLK_3: case SDLK_KP_3: return Key::digit3;
    case SDLK_a: return Key::letter_a;
    case SDLK_F11: return Key::f11;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    default: return Key::other;
  }
}
}  // namespace

int run_window(Scene& scene, Vec2 size, const std::string& title, int max_frames) {
  if (!display_present() && max_frames == 0) throw NoDisplay("no display");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                                        static_cast<int>(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplay(why);
  }
  SDL_SetWindowMinimumSize(window, 270, 400);
  // Without a screen (offscreen driver: benchmarks, tests) the software renderer is the honest
  // choice and loads no GL stack.
  bool offscreen = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = offscreen ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplay(why);
  }
  int status = 0;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  {
    Painter painter(renderer, scene.fonts());
    SDL_StopTextInput();
    bool text_input = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    int drawn = 0;
    double slept = 0;  // seconds the last wait for events allowed
    while (running) {
      int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
      SDL_GetWindowSize(window, &win_w, &win_h);
      SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
      scene.window_size({static_cast<float>(out_w), static_cast<float>(out_h)});
      Letterbox box = Letterbox::fit(out_w, out_h);
      float sx = static_cast<float>(out_w) / static_cast<float>(win_w), sy = static_cast<float>(out_h) / static_cast<float>(win_h);
      auto canvas = [&](int x, int y) { return box.to_canvas(static_cast<float>(x) * sx, static_cast<float>(y) * sy); };
      SDL_Event e;
      // Nothing due and nothing changing: sleep until an event (or the next timed wait) instead of
      // drawing the same frame again.
      // A run of a fixed number of frames (tests, the start-up benchmark) draws them without waiting.
      if (double idle = drawn > 0 && max_frames == 0 ? scene.idle_seconds() : 0; idle < 0) {
        SDL_WaitEvent(nullptr);
        slept = 1e9;
      } else if (idle > 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000)));
        slept = idle;
      }
      while (SDL_PollEvent(&e)) {
        using K = InputEvent::Kind;
        switch (e.type) {
          case SDL_QUIT: running = false; break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) scene.push({K::pointer_down, canvas(e.button.x, e.button.y)});
            break;
          case SDL_MOUSEMOTION: scene.push({K::pointer_move, canvas(e.motion.x, e.motion.y)}); break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) scene.push({K::pointer_up, canvas(e.button.x, e.button.y)});
            break;
          case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            InputEvent w{K::wheel, canvas(mx, my)};
            w.wheel = e.wheel.preciseY;
            scene.push(w);
            break;
          }
          case SDL_KEYDOWN: {
            InputEvent k{K::key};
            k.key = key_of(e.key.keysym.sym);
            if (k.key != Key::other) scene.push(k);
            break;
          }
          case SDL_TEXTINPUT: {
            InputEvent t{K::text};
            t.text = e.text.text;
            scene.push(t);
            break;
          }
          case SDL_TEXTEDITING: {
            InputEvent t{K::editing};
            t.text = e.edit.text;
            scene.push(t);
            break;
          }
          default: break;
        }
      }
      Uint64 now = SDL_GetPerformanceCounter();
      // A long gap is a stall and counts as 0.1 s, unless the loop slept it on purpose: then timed
      // waits must see the time that passed.
      double dt = std::min(0.1 + slept, static_cast<double>(now - last) / freq);
      slept = 0;
      last = now;
      scene.frame(dt);
      // The IME is on only while an input field has focus, placed under it.
      InputField* f = scene.focused_input();
      if (f && !text_input) {
        Rect r = f->node().world_rect();
        SDL_Rect ime{static_cast<int>((box.offset_x + r.x * box.scale) / sx),
                     static_cast<int>((box.offset_y + (canvas_height - r.y - r.h) * box.scale) / sy),
                     static_cast<int>(r.w * box.scale / sx), static_cast<int>(r.h * box.scale / sy)};
        SDL_SetTextInputRect(&ime);
        SDL_StartTextInput();
        text_input = true;
      } else if (!f && text_input) {
        SDL_StopTextInput();
        text_input = false;
      }
      painter.paint(scene);
      SDL_RenderPresent(renderer);
      ++drawn;
      if (scene.platform().quit_requested() || (max_frames > 0 && drawn >= max_frames)) running = false;
      if (running && !vsync) {  // without vsync, about 60 frames a second rather than a busy loop
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
      }
      if (scene.strict() && !scene.errors().empty()) {
        status = 1;
        running = false;
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  // The video subsystem stays up until the process ends: unloading its drivers gains nothing at
  // exit and leaves their caches unaccounted for.
  return status ? status : scene.platform().exit_status();
}

}  // namespace engine

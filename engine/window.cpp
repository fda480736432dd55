// The window front end: SDL2, portrait, resizable, letterboxed over the canvas.
#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web.hpp"
#endif

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <regex>
#include <string>

#include "engine/audio.hpp"
#include "engine/file_drop.hpp"
#include "engine/frontends.hpp"
#include "engine/input_field.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace engine {

bool display_present() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return std::string(driver) != "offscreen" && std::string(driver) != "dummy";
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

namespace {
Key key_of(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::enter;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::escape;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::digit3;
        case SDLK_a:
            return Key::letter_a;
        case SDLK_F11:
            return Key::f11;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        default:
            return Key::other;
    }
}
constexpr int min_width = 270, min_height = 400;

// A remembered place is used only while some display still shows a good part of it (a monitor
// unplugged since must not open the window out of sight).
bool on_a_display(const Rect& r) {
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect d{};
        if (SDL_GetDisplayUsableBounds(i, &d) != 0) continue;
        float w = std::min(r.x + r.w, static_cast<float>(d.x + d.w)) - std::max(r.x, static_cast<float>(d.x));
        float h = std::min(r.y + r.h, static_cast<float>(d.y + d.h)) - std::max(r.y, static_cast<float>(d.y));
        if (w >= 100 && h >= 100) return true;
    }
    return false;
}

std::string place_text(SDL_Window* w) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
           std::to_string(height);
}

// Preferences are the player's comfort, never a reason to stop: a failed write is only logged.
void keep(Preferences& prefs, const std::string& key, const std::string& value) {
    if (key.empty() || (prefs.has(key) && prefs.get_string(key) == value)) return;
    try {
        prefs.set_string(key, value);
    } catch (const std::exception& e) {
        std::cerr << "warning: " << e.what() << "\n";
    }
}

void set_icon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) return;  // a missing icon leaves the system's default: nothing to tell
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The state of a running window and one pass of its loop: events, a frame, the draw. The desktop
// calls frame() until it says stop; the browser calls it once per animation frame.
struct WindowLoop {
    WindowLoop(Scene& scene, const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer)
        : scene(scene),
          options(options),
          prefs(scene.platform().preferences()),
          window(window),
          renderer(renderer),
          painter(renderer, scene.fonts()) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }

    void set_fullscreen(bool on) {
        if (on == fullscreen) return;
        if (on) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        }
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        fullscreen = on;
        // Not every desktop gives the window its size back: it returns where it was before.
        if (!on && windowed.w > 0) {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }

    // The size and place the player leaves are kept; the store gathers the changes of a drag or a
    // resize into one write a second at most, off the frame.
    void keep_place() {
        if (!place_changed || fullscreen ||
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
            return;
        keep(prefs, options.place_key, place_text(window));
        place_changed = false;
    }

    // One pass; false when the run is over.
    bool frame() {
        int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
        SDL_GetWindowSize(window, &win_w, &win_h);
        SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
        scene.window_size({static_cast<float>(out_w), static_cast<float>(out_h)});
        Letterbox box = Letterbox::fit(out_w, out_h);
        float sx = static_cast<float>(out_w) / static_cast<float>(win_w),
              sy = static_cast<float>(out_h) / static_cast<float>(win_h);
        auto canvas = [&](float x, float y) { return box.to_canvas(x * sx, y * sy); };
        bool running = true;
        SDL_Event e;
#ifndef __EMSCRIPTEN__
        // Nothing due and nothing changing: sleep until an event (or the next timed wait) instead of
        // drawing the same frame again. (The browser paces its frames itself and must never block.)
        // A run of a fixed number of frames (tests, the start-up benchmark) draws them without waiting.
        if (double idle = drawn > 0 && options.max_frames == 0 ? scene.idle_seconds() : 0; idle < 0) {
            SDL_WaitEvent(nullptr);
            slept = 1e9;
        } else if (idle > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000)));
            slept = idle;
        }
#endif
        [[maybe_unused]] bool any_event = false;
        while (SDL_PollEvent(&e)) {
            any_event = true;
            using K = InputEvent::Kind;
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        InputEvent p{e.type == SDL_MOUSEBUTTONDOWN ? K::pointer_down : K::pointer_up,
                                     canvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
                        p.touch = e.button.which == SDL_TOUCH_MOUSEID;  // SDL's mouse made of a finger
                        scene.push(p);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    scene.push({K::pointer_move,
                                canvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                    break;
                case SDL_MOUSEWHEEL: {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    InputEvent w{K::wheel, canvas(static_cast<float>(mx), static_cast<float>(my))};
                    w.wheel = e.wheel.preciseY;
                    scene.push(w);
                    break;
                }
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        place_changed = true;
                    // No sound from a window nobody sees (the browser: a hidden tab).
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        audio().hidden(true);
                    else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                             e.window.event == SDL_WINDOWEVENT_RESTORED ||
                             e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                        audio().hidden(false);
                    break;
                case SDL_KEYDOWN: {
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        set_fullscreen(!fullscreen);
                        if (!options.fullscreen_key.empty())
                            keep(prefs, options.fullscreen_key, fullscreen ? "1" : "0");
                        break;
                    }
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
                case SDL_DROPFILE:
                    if (e.drop.file) {
                        const std::filesystem::path dropped = e.drop.file;
                        SDL_free(e.drop.file);
                        file_dropped(dropped);
                    }
                    break;
                default:
                    break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
        // The browser calls every animation frame: with nothing due and nothing arrived, the frame is
        // skipped as the desktop would sleep through it (the canvas keeps what was drawn).
        if (!any_event && drawn > 0 && options.max_frames == 0) {
            const double idle = scene.idle_seconds();
            const double waited = static_cast<double>(now - last) / freq;
            if (idle < 0 || waited < idle) {
                slept = idle < 0 ? 1e9 : idle;
                return running;
            }
        }
#endif
        // A long gap is a stall and counts as 0.1 s, unless the loop slept it on purpose: then timed
        // waits must see the time that passed.
        double dt = std::min(0.1 + slept, static_cast<double>(now - last) / freq);
        slept = 0;
        last = now;
        scene.frame(dt);
        // The settings may have switched fullscreen during the frame.
        if (!options.fullscreen_key.empty()) set_fullscreen(prefs.get_int(options.fullscreen_key) == 1);
        if (!options.place_key.empty()) keep_place();
        // The IME is on only while an input field has focus, placed under it.
        InputField* f = scene.focused_input();
        if (f && !text_input) {
            Rect r = f->node().world_rect();
            SDL_Rect ime{static_cast<int>((box.offset_x + r.x * box.scale) / sx),
                         static_cast<int>((box.offset_y + (canvas_height - r.y - r.h) * box.scale) / sy),
                         static_cast<int>(r.w * box.scale / sx), static_cast<int>(r.h * box.scale / sy)};
#ifdef __EMSCRIPTEN__
            // The phone's keyboard comes with the page's hidden input element, laid over the field.
            web_keyboard(true, {static_cast<float>(ime.x), static_cast<float>(ime.y),
                                static_cast<float>(ime.w), static_cast<float>(ime.h)});
#else
            SDL_SetTextInputRect(&ime);
            SDL_StartTextInput();
#endif
            text_input = true;
        } else if (!f && text_input) {
#ifdef __EMSCRIPTEN__
            web_keyboard(false, {});
#else
            SDL_StopTextInput();
#endif
            text_input = false;
        }
        painter.paint(scene);
        SDL_RenderPresent(renderer);
        ++drawn;
        if (scene.platform().quit_requested() || (options.max_frames > 0 && drawn >= options.max_frames))
            running = false;
        // The icon (an SVG to rasterise) waits until the first screen is drawn rather than holding it.
        if (running && !icon_set && (scene.assets().pending() == 0 || drawn >= 10)) {
            set_icon(window, options.icon);
            icon_set = true;
        }
#ifndef __EMSCRIPTEN__
        // Without vsync, about 60 frames a second rather than a busy loop; but a background load due in
        // the next frame (the home screen after start-up) is not kept waiting.
        if (running && !vsync && scene.assets().pending() == 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
#endif
        if (scene.strict() && !scene.errors().empty()) {
            status = 1;
            running = false;
        }
        return running;
    }

    Scene& scene;
    const WindowOptions options;
    Preferences& prefs;
    SDL_Window* window;
    SDL_Renderer* renderer;
    Painter painter;
    bool vsync = false;
    bool fullscreen = false;
    SDL_Rect windowed{};
    bool place_changed = false;
    bool text_input = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int drawn = 0;
    bool icon_set = false;
    double slept = 0;  // seconds the last wait for events allowed
    int status = 0;
};
}  // namespace

Rect fit_portrait(Rect usable) {
    float h = std::floor(std::min(usable.h, usable.w * 2));
    float w = std::floor(h / 2);
    return {usable.x + std::floor((usable.w - w) / 2), usable.y + std::floor((usable.h - h) / 2), w, h};
}

std::optional<Rect> parse_window_place(const std::string& text) {
    static const std::regex form("(-?[0-9]{1,6}),(-?[0-9]{1,6}),([0-9]{1,6}),([0-9]{1,6})");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    Rect r{std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
    if (r.w < min_width || r.h < min_height) return std::nullopt;
    return r;
}

int run_window(Scene& scene, const WindowOptions& options) {
    const int max_frames = options.max_frames;
    if (!display_present() && max_frames == 0) throw NoDisplay("no display");
#ifdef __EMSCRIPTEN__
    // The keys of the canvas only: what goes to the page's keyboard element must reach it unhindered.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    Preferences& prefs = scene.platform().preferences();
    std::optional<Rect> place;
    if (!options.place_key.empty()) place = parse_window_place(prefs.get_string(options.place_key));
    if (place && !on_a_display(*place)) place.reset();
    // The first start: as tall as the usable area of the main display allows (its taskbar left out).
    SDL_Rect usable{};
    bool fit = !place && options.fit_display && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (fit) {
        Rect r = fit_portrait({static_cast<float>(usable.x), static_cast<float>(usable.y),
                               static_cast<float>(usable.w), static_cast<float>(usable.h)});
        if (r.w >= min_width && r.h >= min_height)
            place = r;
        else
            fit = false;
    }
    Rect start =
        place.value_or(Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y});
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), static_cast<int>(start.x), static_cast<int>(start.y),
                         static_cast<int>(start.w), static_cast<int>(start.h),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(why);
    }
    SDL_SetWindowMinimumSize(window, min_width, min_height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (fit && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        top + bottom + left + right > 0) {
        // The frame the desktop puts round the window counts against the usable area too.
        Rect r = fit_portrait({static_cast<float>(usable.x + left), static_cast<float>(usable.y + top),
                               static_cast<float>(usable.w - left - right),
                               static_cast<float>(usable.h - top - bottom)});
        if (r.w >= min_width && r.h >= min_height) {
            SDL_SetWindowSize(window, static_cast<int>(r.w), static_cast<int>(r.h));
            SDL_SetWindowPosition(window, static_cast<int>(r.x), static_cast<int>(r.y));
        }
    }
    // Without a screen (offscreen driver: benchmarks, tests) the software renderer is the honest
    // choice and loads no GL stack.
    bool offscreen =
        std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        offscreen ? nullptr
                  : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(why);
    }
    auto loop = std::make_unique<WindowLoop>(scene, options, window, renderer);
    // A change from another thread (the save writer's) ends the wait for events; in the browser, where
    // the writer saves inside the frame, it brings the next frame.
    [[maybe_unused]] auto before = set_wake_window([] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    if (!options.fullscreen_key.empty()) loop->set_fullscreen(prefs.get_int(options.fullscreen_key) == 1);
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    // The browser calls the frames; the loop lives as long as the page (this call does not return).
    emscripten_set_main_loop_arg([](void* loop) { static_cast<WindowLoop*>(loop)->frame(); }, loop.release(),
                                 0, 1);
    return 0;
#else
    while (loop->frame()) {
    }
    set_wake_window(std::move(before));
    if (!options.place_key.empty()) loop->keep_place();
    // Quitting: the last change is written now, not a second later.
    prefs.flush();
    const int status = loop->status;
    loop.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // The video subsystem stays up until the process ends: unloading its drivers gains nothing at
    // exit and leaves their caches unaccounted for.
    return status ? status : scene.platform().exit_status();
#endif
}

}  // namespace engine

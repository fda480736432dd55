// The start-up and idle peer: a bare SDL2 program that opens a window, opens the same font and
// presents one frame with a line of text. With IDLE_SECONDS it then waits on window events for
// that long (or until it is asked to quit), as an idle window of a well-behaved program does.
// Usage: bench_peer_bare_sdl FONT [IDLE_SECONDS]. In the browser (bench/web/bare.html) the window
// stays with its frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FONT\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1080,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    // The same choice the game's window makes: software drawing without a screen.
    bool offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = offscreen ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(argv[1], 36);
    if (!renderer || !font) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "仙路", SDL_Color{232, 228, 216, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 18, 21, 27, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dst{200, 100, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
#ifdef __EMSCRIPTEN__
    // A page keeps showing its frame, as the game's does: quitting would leave a blank canvas.
    return 0;
#endif
    if (argc > 2) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[2]) * 1000);
        SDL_Event e;
        for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
            if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now)) && e.type == SDL_QUIT) break;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

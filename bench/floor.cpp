// The least a desktop program of this kind can cost: a 640 x 480 window shown through its own
// pixel buffer, a light cyan bar where the menu's title stands, and a rectangle that blinks
// every 0.55 s, sleeping in between. With the argument "ticks" it also wakes at every tick of
// an 18.2 Hz clock, as a program does that polls such a clock while it blinks. bench/run.sh
// sets the program's figures beside these.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool wake_at_ticks = argc > 1 && std::strcmp(argv[1], "ticks") == 0;
    const Uint32 longest_sleep_ms = wake_at_ticks ? 55 : 550;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    if (window == nullptr) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect title{192, 0, 64, 16};
    SDL_FillRect(surface, &title, SDL_MapRGB(surface->format, 85, 255, 255));
    SDL_UpdateWindowSurface(window);

    const SDL_Rect blinking{0, 64, 48, 16};
    bool lit = false;
    Uint32 next_blink = SDL_GetTicks() + 550;
    for (;;) {
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(next_blink - now) <= 0) {
            lit = !lit;
            SDL_FillRect(surface, &blinking,
                         lit ? SDL_MapRGB(surface->format, 170, 0, 170)
                             : SDL_MapRGB(surface->format, 85, 255, 255));
            SDL_UpdateWindowSurfaceRects(window, &blinking, 1);
            next_blink += 550;
            continue;
        }
        SDL_Event event;
        const auto sleep_ms = static_cast<int>(std::min(next_blink - now, longest_sleep_ms));
        if (SDL_WaitEventTimeout(&event, sleep_ms) != 0 &&
            (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)) {
            break;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

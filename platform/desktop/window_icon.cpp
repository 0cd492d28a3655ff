#include "platform/desktop/window_icon.h"

namespace {

constexpr int icon_size = 64;

// RGBA, row by row, written by the build (solvardo-make-icon).
const unsigned char icon_pixels[] = {
#include "window_icon.inc"
};
static_assert(sizeof icon_pixels == icon_size * icon_size * 4);

} // namespace

void set_window_icon(SDL_Window* window) {
    // SDL copies the pixels: the surface only lends them for the call.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon_pixels), icon_size,
                                           icon_size, 32, icon_size * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        return; // no icon is no reason not to run
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

/*
 * Opens a window sized to the desktop and paints the changed parts of the picture straight into
 * its SDL surface. present() fetches the surface, renews the scaling and palette if the surface
 * calls for it, asks m_picture for the changed areas, paints them and sends them to the screen.
 * The order matters: m_picture must be invalidated before take(), which uses up that request and
 * records the areas as presented.
 */
#include "platform/desktop/sdl_window.h"

#include "platform/desktop/window_icon.h"
#include "platform/window_options/window_placement.h"
#include "services/palette.h"
#include "services/service_state.h"

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title, Scaling scaling,
                                           const Palette& colours, std::string& error) {
    // Starts at the picture's own size, as both display queries below can fail.
    SDL_Rect desktop{0, 0, screen_width, screen_height};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        SDL_GetDisplayBounds(0, &desktop);
    }
    const MonitorRect usable{desktop.x, desktop.y, desktop.w, desktop.h};
    // The frame is known only once the window manager has framed the window: the window opens
    // hidden at the scale that fits without it, and then gets its size and place with it.
    WindowPlacement placement = place_first_window(usable, {});
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, placement.width,
                         placement.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, screen_width, screen_height);
    set_window_icon(window);
    // A window manager names the frame before it maps the window: once SDL has seen the window
    // mapped, one look at the events that came before brings the frame's size in.
    SDL_ShowWindow(window);
    SDL_PumpEvents();
    FrameBorders frame;
    // SDL hands the borders over as top, left, bottom, right. If it cannot tell them, the window
    // keeps the centred, frameless placement it was created with.
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
        0) {
        placement = place_first_window(usable, frame);
        SDL_SetWindowSize(window, placement.width, placement.height);
        SDL_SetWindowPosition(window, placement.x, placement.y);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, scaling, colours));
}

SdlWindow::SdlWindow(SDL_Window* window, Scaling scaling, const Palette& colours)
    : m_window(window), m_scaling(scaling), m_colours(colours) {}

SdlWindow::~SdlWindow() {
    // The surface belongs to the window and goes with it, so m_surface is not freed separately.
    SDL_DestroyWindow(m_window);
}

void SdlWindow::toggle_full_screen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test also recognises the mode set
    // below.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

void SdlWindow::map_palette(const SDL_PixelFormat* format) {
    m_palette = blend_palette(m_colours, {{format->Rshift, format->Gshift, format->Bshift},
                                          {format->Rloss, format->Gloss, format->Bloss},
                                          format->Amask});
    m_black = SDL_MapRGB(format, 0, 0, 0);
    m_palette_format = format->format;
}

void SdlWindow::present(const std::uint8_t* pixels, const CursorMark& cursor,
                        bool picture_unchanged) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr) {
        return; // minimised or being rebuilt; the next present tries again
    }
    // The size is checked as well as the pointer, since a new surface may get the old one's
    // address. Testing m_placing first keeps the first present from reading an empty optional.
    if (surface != m_surface || !m_placing || surface->w != m_placing->width() ||
        surface->h != m_placing->height()) {
        m_picture.invalidate();
        m_placing.emplace(m_scaling, surface->w, surface->h);
    }
    if (surface->format->format != m_palette_format) {
        map_palette(surface->format);
    }
    const std::span<const PictureRect> areas =
        m_picture.take(PictureView(pixels), cursor, picture_unchanged);
    // A new surface makes take() return the whole picture, so this return is reached only with the
    // surface already in m_surface.
    if (areas.empty()) {
        return;
    }
    const bool whole = m_picture.whole();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        // take() has already recorded these areas as presented, though nothing was painted;
        // without this they would be missing from the next present.
        m_picture.invalidate();
        return;
    }
    // Filled in after locking, because a surface that needs a lock has valid pixels only while it
    // is held.
    const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                             surface->format->BytesPerPixel, surface->w, surface->h};
    if (whole) {
        // Clears the borders around the picture too, which partial presents leave alone.
        SDL_FillRect(surface, nullptr, m_black);
    }
    for (const PictureRect& area : areas) {
        m_placing->paint(target, m_picture.shown(), m_palette, area);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }

    if (whole) {
        SDL_UpdateWindowSurface(m_window);
    } else {
        m_rects.clear();
        for (const PictureRect& area : areas) {
            const WindowRect changed = m_placing->window_rect_of(target, area);
            if (!changed.empty()) {
                m_rects.push_back({changed.x, changed.y, changed.width, changed.height});
            }
        }
        if (!m_rects.empty()) {
            SDL_UpdateWindowSurfaceRects(m_window, m_rects.data(),
                                         static_cast<int>(m_rects.size()));
        }
    }
    // Set only once painting is done: a new surface that could not be locked still counts as new
    // next time.
    m_surface = surface;
}

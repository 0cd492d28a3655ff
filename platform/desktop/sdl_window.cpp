#include "platform/desktop/sdl_window.h"

#include "platform/desktop/window_icon.h"
#include "platform/scaling/window_placement.h"
#include "services/palette.h"
#include "services/service_state.h"

#include <cstring>

namespace {

// More separate areas than this are sent as the one rectangle around them all.
constexpr std::size_t most_areas = 16;

void copy_area(MutablePictureView destination, PictureView source, const PictureRect& area) {
    for (int y = area.y; y < area.bottom(); ++y) {
        std::memcpy(&destination.at(area.x, y), &source.at(area.x, y),
                    static_cast<std::size_t>(area.width));
    }
}

void fill_area(MutablePictureView picture, const PictureRect& area, std::uint8_t colour) {
    const PictureRect inside = clipped_to_picture(area);
    for (int y = inside.y; y < inside.bottom(); ++y) {
        std::memset(&picture.at(inside.x, y), colour, static_cast<std::size_t>(inside.width));
    }
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title, Scaling scaling, std::string& error) {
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
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
        0) {
        placement = place_first_window(usable, frame);
        SDL_SetWindowSize(window, placement.width, placement.height);
        SDL_SetWindowPosition(window, placement.x, placement.y);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, scaling));
}

SdlWindow::SdlWindow(SDL_Window* window, Scaling scaling)
    : m_window(window), m_scaling(scaling),
      m_presented(static_cast<std::size_t>(screen_width) * screen_height, 0),
      m_shown(m_presented.size(), 0) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(m_window);
}

void SdlWindow::toggle_full_screen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

void SdlWindow::map_palette(const SDL_PixelFormat* format) {
    const auto& colours = display_colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        m_palette.packed[i] = SDL_MapRGB(format, colours[i].red, colours[i].green, colours[i].blue);
        m_palette.channels[i] = {colours[i].red, colours[i].green, colours[i].blue};
    }
    m_palette.packing = {{format->Rshift, format->Gshift, format->Bshift},
                         {format->Rloss, format->Gloss, format->Bloss},
                         format->Amask};
    m_black = SDL_MapRGB(format, 0, 0, 0);
    m_palette_format = format->format;
}

void SdlWindow::present(const std::uint8_t* pixels, const CursorMark& cursor,
                        bool picture_unchanged) {
    const PictureView picture(pixels);
    const MutablePictureView shown(m_shown.data());
    const MutablePictureView presented(m_presented.data());
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr) {
        return; // minimised or being rebuilt; the next present tries again
    }
    if (surface != m_surface || !m_placing || surface->w != m_placing->width() ||
        surface->h != m_placing->height()) {
        m_whole_frame_due = true;
        m_placing.emplace(m_scaling, surface->w, surface->h);
    }
    if (surface->format->format != m_palette_format) {
        map_palette(surface->format);
    }

    const bool whole = m_whole_frame_due;
    m_areas.clear();
    if (whole) {
        m_areas.push_back(whole_picture);
    } else {
        if (!picture_unchanged) {
            add_changed_areas(picture, presented, m_areas);
        }
        if (cursor != m_presented_cursor) {
            if (m_presented_cursor.visible) {
                m_areas.push_back(cursor_area(m_presented_cursor));
            }
            if (cursor.visible) {
                m_areas.push_back(cursor_area(cursor));
            }
        }
        if (m_areas.empty()) {
            return;
        }
        if (m_areas.size() > most_areas) {
            const PictureRect all = around(m_areas);
            m_areas.assign(1, all);
        }
    }

    for (const PictureRect& area : m_areas) {
        copy_area(shown, picture, clipped_to_picture(area));
    }
    if (cursor.visible) {
        fill_area(shown, cursor_area(cursor), static_cast<std::uint8_t>(cursor.colour & 15));
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                             surface->format->BytesPerPixel, surface->w, surface->h};
    if (whole) {
        SDL_FillRect(surface, nullptr, m_black);
    }
    for (const PictureRect& area : m_areas) {
        m_placing->paint(target, shown, m_palette, area);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }

    if (whole) {
        SDL_UpdateWindowSurface(m_window);
    } else {
        m_rects.clear();
        for (const PictureRect& area : m_areas) {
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
    for (const PictureRect& area : m_areas) {
        copy_area(presented, picture, clipped_to_picture(area));
    }
    m_presented_cursor = cursor;
    m_surface = surface;
    m_whole_frame_due = false;
}

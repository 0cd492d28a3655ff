#include "platform/desktop/sdl_window.h"

#include "platform/desktop/vga_palette.h"

#include <cstring>

namespace {

constexpr int picture_width = 640;
constexpr int picture_height = 480;

// The cursor is the bottom two pixel rows of its 8 x 16 cell.
PictureRect cursor_area(const CursorMark& cursor) {
    const int left = (cursor.column - 1) * 8;
    const int top = (cursor.row - 1) * 16;
    return {left, top + 14, left + 8, top + 16};
}

// The smallest rectangle holding every pixel where the two pictures differ.
PictureRect changed_area(const std::uint8_t* now, const std::uint8_t* before) {
    PictureRect changed;
    for (int y = 0; y < picture_height; ++y) {
        const std::uint8_t* a = now + y * picture_width;
        const std::uint8_t* b = before + y * picture_width;
        if (std::memcmp(a, b, picture_width) == 0)
            continue;
        int left = 0;
        while (a[left] == b[left])
            ++left;
        int right = picture_width;
        while (a[right - 1] == b[right - 1])
            --right;
        changed = united(changed, {left, y, right, y + 1});
    }
    return changed;
}

void copy_area(std::uint8_t* destination, const std::uint8_t* source, const PictureRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(destination + y * picture_width + area.left,
                    source + y * picture_width + area.left,
                    static_cast<std::size_t>(area.right - area.left));
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title, std::string& error) {
    SDL_Rect desktop{0, 0, picture_width, picture_height};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        SDL_GetDisplayBounds(0, &desktop);
    const int scale = layout_for_window(desktop.w, desktop.h).scale;
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture_width * scale, picture_height * scale, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, picture_width, picture_height);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window)
    : m_window(window), m_presented(static_cast<std::size_t>(picture_width) * picture_height, 0) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(m_window);
}

void SdlWindow::toggle_full_screen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    invalidate();
}

void SdlWindow::map_palette(const SDL_PixelFormat* format) {
    const auto& colours = vga_palette();
    for (std::size_t i = 0; i < colours.size(); ++i)
        m_palette[i] = SDL_MapRGB(format, colours[i].red, colours[i].green, colours[i].blue);
    m_black = SDL_MapRGB(format, 0, 0, 0);
    m_palette_format = format->format;
}

void SdlWindow::present(const std::uint8_t* picture, const CursorMark& cursor) {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr)
        return; // minimised or being rebuilt; the next present tries again
    if (surface != m_surface || surface->w != m_surface_width || surface->h != m_surface_height)
        m_whole_frame_due = true;
    if (surface->format->format != m_palette_format)
        map_palette(surface->format);

    const bool whole = m_whole_frame_due;
    PictureRect area = whole_picture;
    if (!whole) {
        area = changed_area(picture, m_presented.data());
        if (cursor != m_presented_cursor) {
            if (m_presented_cursor.visible)
                area = united(area, cursor_area(m_presented_cursor));
            if (cursor.visible)
                area = united(area, cursor_area(cursor));
        }
        if (area.empty())
            return;
    }

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                             surface->format->BytesPerPixel, surface->w, surface->h};
    const FrameLayout layout = layout_for_window(surface->w, surface->h);
    if (whole)
        SDL_FillRect(surface, nullptr, m_black);
    paint_picture(target, layout, picture, m_palette, area);
    if (cursor.visible)
        fill_picture_area(target, layout, cursor_area(cursor), m_palette[cursor.colour & 15]);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);

    if (whole) {
        SDL_UpdateWindowSurface(m_window);
    } else {
        const WindowRect changed = window_rect_of(target, layout, area);
        const SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
        if (rect.w > 0 && rect.h > 0)
            SDL_UpdateWindowSurfaceRects(m_window, &rect, 1);
    }
    copy_area(m_presented.data(), picture, area);
    m_presented_cursor = cursor;
    m_surface = surface;
    m_surface_width = surface->w;
    m_surface_height = surface->h;
    m_whole_frame_due = false;
}

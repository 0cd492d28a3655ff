// The program's window: opened at the largest whole scale that fits the desktop, resizable and
// switchable to full screen, showing the picture centred on black as large as fits (sharply
// scaled) or at the largest whole scale. It shows the picture through the window's own pixel
// buffer: no renderer, no GPU, no OpenGL.
#pragma once

#include "platform/common/cursor_blink.h"
#include "platform/common/frame_painter.h"
#include "platform/common/shown_picture.h"
#include "platform/scaling/window_scaling.h"
#include "services/palette.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SdlWindow {
  public:
    // SDL video must be running. The picture shows in `colours`, which must outlive the window.
    // On failure: nullptr, and `error` says why.
    static std::unique_ptr<SdlWindow> open(const char* title, Scaling scaling,
                                           const Palette& colours, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void toggle_full_screen();
    // What the window showed is lost (exposed, resized): the next present paints it all afresh.
    void invalidate() { m_picture.invalidate(); }
    // Shows the picture (640 x 480 colour numbers) with the cursor drawn over it. Only what
    // changed since the last present is painted and sent; with `picture_unchanged` only the
    // cursor is looked at.
    void present(const std::uint8_t* picture, const CursorMark& cursor,
                 bool picture_unchanged = false);

  private:
    SdlWindow(SDL_Window* window, Scaling scaling, const Palette& colours);
    void map_palette(const SDL_PixelFormat* format);

    SDL_Window* m_window = nullptr;
    Scaling m_scaling;
    const Palette& m_colours;
    ShownPicture m_picture;
    // What this present sends, kept to spare allocations.
    std::vector<SDL_Rect> m_rects;
    // The window buffer last painted; a new one (after a resize) is painted whole.
    const SDL_Surface* m_surface = nullptr;
    std::optional<WindowScaling> m_placing; // for the window buffer's size
    std::uint32_t m_palette_format = SDL_PIXELFORMAT_UNKNOWN;
    BlendPalette m_palette;
    std::uint32_t m_black = 0;
};

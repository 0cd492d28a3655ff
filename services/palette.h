// The 16 colours of the picture as 8-bit red, green and blue, as the window, the page and the
// render tool's images all show them: the display's levels of 0 to 63, each level v shown as
// round(v * 255 / 63). Beside them the paper palette, for pictures that are printed.
#pragma once

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

namespace palette_detail {

struct Levels {
    int red, green, blue; // 0-63, as the VGA's digital-to-analogue converter takes them
};

constexpr Levels levels[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Nearest 8-bit level; 63 is odd, so no level falls half-way.
constexpr std::uint8_t eight_bit(int level) {
    return static_cast<std::uint8_t>((level * 255 + 31) / 63);
}

constexpr std::array<Rgb, 16> eight_bit_colours() {
    std::array<Rgb, 16> colours{};
    for (std::size_t colour = 0; colour < colours.size(); ++colour) {
        colours[colour] = {eight_bit(levels[colour].red), eight_bit(levels[colour].green),
                           eight_bit(levels[colour].blue)};
    }
    return colours;
}

} // namespace palette_detail

// Red, green and blue for each colour number 0-15.
using Palette = std::array<Rgb, 16>;

// Colour numbers 0-15.
inline constexpr Palette display_colours = palette_detail::eight_bit_colours();
static_assert(display_colours[11].red == 85 && display_colours[11].green == 255 &&
              display_colours[11].blue == 255);
static_assert(display_colours[6].green == 85 && display_colours[7].red == 170);

// The same colour numbers for printing on white paper: the background (0) white, white lines (15)
// black, and every other colour dark enough to read on white (contrast at least 3 : 1) and far
// enough from every other one (at least 20 apart in CIELAB) that no two meanings merge. Each keeps
// its hue; the light colour of a pair is the lighter shade, as on the screen. The README lists
// the figures, and the tests recompute them.
inline constexpr Palette paper_colours = {{
    {255, 255, 255}, // white paper
    {0, 0, 170},     // blue
    {0, 110, 0},     // green
    {0, 100, 96},    // cyan: dark teal
    {150, 0, 0},     // red
    {140, 0, 140},   // magenta
    {120, 70, 20},   // brown
    {132, 132, 132}, // light grey
    {68, 68, 68},    // dark grey
    {60, 90, 255},   // light blue
    {0, 160, 0},     // light green
    {0, 158, 170},   // light cyan: teal
    {230, 40, 40},   // light red
    {220, 50, 220},  // light magenta
    {160, 125, 0},   // yellow: dark gold
    {0, 0, 0},       // black ink
}};

// The colour-safe palettes, on the screen (black background, white lines) and on paper (white
// paper, black ink), for pupils who see red and green, or blue and yellow, poorly. Any two colours
// that one screen shows together stay at least 20 apart in CIELAB under normal vision and under
// simulated protanopia, deuteranopia and tritanopia; every drawn colour has a contrast of at least
// 3 : 1 against the background; all 16 stay at least 10 apart, so that a picture's colours can be
// read back as colour numbers. Of the palettes that keep this, each is the one whose largest
// distance from the standard colour of the same number is least. Made by
// tools/palette_search.cpp (a cube of levels 5 apart, the rules kept with 0.05 to spare); the
// tests check the rules again on every screen.
inline constexpr Palette colour_safe_screen_colours = {{
    {0, 0, 0},       // black
    {0, 0, 170},     // blue
    {0, 140, 0},     // green: darker
    {115, 175, 175}, // cyan: greyish teal
    {170, 0, 0},     // red
    {170, 0, 170},   // magenta
    {170, 85, 0},    // brown
    {180, 170, 140}, // light grey: warm beige
    {90, 90, 90},    // dark grey
    {85, 85, 255},   // light blue
    {0, 200, 25},    // light green: deeper
    {0, 230, 255},   // light cyan: sky blue
    {245, 80, 85},   // light red
    {255, 85, 255},  // light magenta
    {250, 230, 55},  // yellow
    {255, 255, 255}, // white
}};

inline constexpr Palette colour_safe_paper_colours = {{
    {255, 255, 255}, // white paper
    {0, 0, 170},     // blue
    {0, 75, 0},      // green: dark
    {0, 110, 135},   // cyan: petrol
    {150, 0, 0},     // red
    {140, 0, 140},   // magenta
    {120, 70, 20},   // brown
    {180, 135, 145}, // light grey: rose grey
    {65, 65, 65},    // dark grey
    {35, 70, 250},   // light blue
    {105, 165, 5},   // light green: yellowish
    {0, 160, 200},   // light cyan: sky blue
    {255, 85, 95},   // light red: coral
    {205, 55, 230},  // light magenta
    {115, 110, 25},  // yellow: olive
    {0, 0, 0},       // black ink
}};

// The palette of a picture: for the screen or for paper, standard or colour-safe.
constexpr const Palette& picture_colours(bool paper, bool colour_safe) {
    if (colour_safe) {
        return paper ? colour_safe_paper_colours : colour_safe_screen_colours;
    }
    return paper ? paper_colours : display_colours;
}

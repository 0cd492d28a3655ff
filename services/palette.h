// The 16 colours of the picture as 8-bit red, green and blue, as the window, the page and the
// render tool's images all show them: the display's levels of 0 to 63, each level v shown as
// round(v * 255 / 63).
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

// Colour numbers 0-15.
inline constexpr std::array<Rgb, 16> display_colours = palette_detail::eight_bit_colours();
static_assert(display_colours[11].red == 85 && display_colours[11].green == 255 &&
              display_colours[11].blue == 255);
static_assert(display_colours[6].green == 85 && display_colours[7].red == 170);

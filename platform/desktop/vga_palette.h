// The 16 colours of the picture as 8-bit red, green and blue.
#pragma once

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Colour numbers 0-15 of the VGA palette, its 0-63 levels scaled to 0-255.
const std::array<Rgb, 16>& vga_palette();

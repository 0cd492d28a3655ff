/*
 * Scales the 16 VGA colours from their 0-63 levels to 8 bits while compiling, so that callers of
 * the one accessor share a single constant table by reference.
 */
#include "platform/desktop/vga_palette.h"

namespace {

struct Levels {
    int red, green, blue; // 0-63, as the VGA's digital-to-analogue converter takes them
};

constexpr std::array<Levels, 16> vga_levels = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// Nearest 8-bit level; 63 is odd, so no level falls half-way.
constexpr std::uint8_t eight_bit(int level) {
    // Adding 31, half of 63 rounded down, turns the truncating division into rounding: 42 gives
    // (10710 + 31) / 63 = 170, and 63 gives 255.
    return static_cast<std::uint8_t>((level * 255 + 31) / 63);
}

constexpr std::array<Rgb, 16> make_palette() {
    std::array<Rgb, 16> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {eight_bit(vga_levels[i].red), eight_bit(vga_levels[i].green),
                      eight_bit(vga_levels[i].blue)};
    return palette;
}

constexpr std::array<Rgb, 16> palette = make_palette();
// Between them these entries check the levels 21, 42 and 63.
static_assert(palette[11].red == 85 && palette[11].green == 255 && palette[11].blue == 255);
static_assert(palette[6].green == 85 && palette[7].red == 170);

} // namespace

const std::array<Rgb, 16>& vga_palette() {
    return palette;
}

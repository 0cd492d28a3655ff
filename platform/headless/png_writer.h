// The picture as an 8-bit palette PNG: palette index = colour number.
#pragma once

#include "platform/headless/headless.h"

#include <array>
#include <string>

struct Rgb {
    std::uint8_t red, green, blue;
};

// The 16 colours of the display, each level v of 0-63 shown as round(v * 255 / 63).
const std::array<Rgb, 16>& display_palette();

// Writes the 640 x 480 picture, enlarged `scale` times (picture_scale.h); false, with `error`
// set, when the file cannot be written.
bool write_png(const std::string& path, const Snapshot& snapshot, std::string& error,
               int scale = 1);

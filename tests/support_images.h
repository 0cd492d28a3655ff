// The image files the render tools write, read back with the libraries' own decoders: a PNG with
// libpng, an animated GIF with giflib, every frame as the whole picture it shows.
#pragma once

#include "platform/render/png_writer.h"

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    std::uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels; // palette indices, row by row
};

// The PNG at `path`; a test failure and an empty image when it cannot be read.
PngImage read_png(const std::string& path);

struct GifFrame {
    int delay_cs = 0;
    int disposal = 0;
    int transparent_colour = -1;
    int left = 0, top = 0, width = 0, height = 0; // the rectangle the frame's image covers
    bool local_palette = false;
    std::vector<std::uint8_t> picture; // the whole canvas once the frame is drawn
};

struct GifAnimation {
    std::string version; // "89a"
    int width = 0, height = 0;
    std::vector<Rgb> palette; // the global colour table
    bool loops_for_ever = false;
    std::vector<GifFrame> frames;
    int total_cs() const;
};

// The GIF at `path`; a test failure and an empty animation when it cannot be read.
GifAnimation read_gif(const std::string& path);

// The 640 x 480 picture enlarged `scale` times by repeating pixels, for comparisons.
std::vector<std::uint8_t> enlarged(const std::vector<std::uint8_t>& picture, int scale);

bool operator==(const Rgb& a, const Rgb& b);

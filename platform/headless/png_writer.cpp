/*
 * Supplies the display's 16 colours in 8-bit form and writes a snapshot as a palette PNG through
 * libpng. write_png stores the pixel bytes unchanged as palette indexes and puts display_palette()
 * in the file's palette. Failures come back as false with a message that starts with the path.
 */
#include "platform/headless/png_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

const std::array<Rgb, 16>& display_palette() {
    // Red, green, blue of each colour number on the display's scale of 0 to 63.
    static constexpr std::uint8_t levels[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    // Computed on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Levels 21, 42 and 63 become 85, 170 and 255.
    static const std::array<Rgb, 16> palette = [] {
        auto to_8_bit = [](std::uint8_t level) {
            return static_cast<std::uint8_t>(std::lround(level * 255.0 / 63.0));
        };
        std::array<Rgb, 16> colours{};
        for (int colour = 0; colour < 16; ++colour) {
            colours[colour] = {to_8_bit(levels[colour][0]), to_8_bit(levels[colour][1]),
                               to_8_bit(levels[colour][2])};
        }
        return colours;
    }();
    return palette;
}

bool write_png(const std::string& path, const Snapshot& snapshot, std::string& error) {
    // Closes the file on every return; the libpng structures have to be destroyed by hand.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is also null when png is, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = path + ": out of memory";
        return false;
    }
    // libpng reports an error by jumping back to this point with a nonzero value, so it must be
    // set before the writing calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = path + ": the PNG could not be written";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, screen_width, screen_height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int colour = 0; colour < 16; ++colour) {
        colours[colour] = {display_palette()[colour].red, display_palette()[colour].green,
                           display_palette()[colour].blue};
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < screen_height; ++y) {
        png_write_row(png, snapshot.pixels.data() + y * screen_width);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show here. The test
    // needs the file still open, since the result of the later fclose is dropped.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

#include "platform/render/png_writer.h"
#include "platform/common/picture_scale.h"
#include "platform/output_files/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
#include <vector>

namespace {

// libpng reports through these instead of printing: an error ends the encoding with its message
// kept, and a write goes through the output file, which keeps the reason it failed.
struct PngWriting {
    OutputFile* file;
    std::string message;
};

[[noreturn]] void on_png_error(png_structp png, png_const_charp message) {
    static_cast<PngWriting*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void on_png_write(png_structp png, png_bytep bytes, png_size_t length) {
    if (!static_cast<PngWriting*>(png_get_io_ptr(png))->file->write(bytes, length)) {
        png_error(png, "write error");
    }
}

void on_png_flush(png_structp) {}

} // namespace

bool write_png(OutputFile& file, const Snapshot& snapshot, std::string& error, int scale,
               const Palette& palette) {
    PngWriting writing{&file, {}};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        file.fail("out of memory");
        return file.commit(error);
    }
    // Before the jump point, so that a jump back from libpng leaves no object half in scope.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(screen_width * scale));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.fail("cannot write the PNG: " + writing.message);
        return file.commit(error);
    }
    png_set_write_fn(png, &writing, on_png_write, on_png_flush);
    png_set_IHDR(png, info, screen_width * scale, screen_height * scale, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int colour = 0; colour < 16; ++colour) {
        colours[colour] = {palette[colour].red, palette[colour].green, palette[colour].blue};
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < screen_height; ++y) {
        widen_row(snapshot.picture().row(y), screen_width, scale, row.data());
        for (int copy = 0; copy < scale; ++copy) {
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file.commit(error);
}

/*
 * Turns PNG and GIF files into plain structures that tests can compare, and enlarges a picture by
 * repeating its pixels. The PNG path copies header, palette and rows straight from libpng. The GIF
 * path lets giflib decode the whole file, then draws the frames in order onto one canvas,
 * translating each frame's table indices into numbers of the caller's 16-colour palette. A second
 * pass over the raw bytes supplies the code sizes. Unreadable files are reported as test failures
 * and give an empty result instead of an exception.
 */
#include "tests/support_images.h"

#include "services/picture_view.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>

// The search in colour_numbers relies on this: two colours match only when all three channels are
// equal.
bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

PngImage read_png(const std::string& path) {
    PngImage image;
    // The pointer closes the file on every return, and does not call fclose when the open failed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return image;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in any read below ends in this
    // branch, which returns a fresh empty image and not the half-filled one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << path << " is not a readable PNG";
        return PngImage{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    png_get_IHDR(png, info, &image.width, &image.height, &image.bit_depth, &image.colour_type,
                 nullptr, nullptr, nullptr);
    png_colorp colours = nullptr;
    // Stays 0 when the PNG has no palette chunk, which leaves the palette empty.
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int colour = 0; colour < count; ++colour) {
        image.palette.push_back({colours[colour].red, colours[colour].green, colours[colour].blue});
    }
    // Widened before multiplying, so that large dimensions do not wrap in 32 bits.
    image.pixels.resize(std::size_t{image.width} * image.height);
    for (png_uint_32 y = 0; y < image.height; ++y) {
        png_read_row(png, image.pixels.data() + std::size_t{y} * image.width, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

// GIF delays are in hundredths of a second: frames of 10, 10 and 50 give 70, or 0.7 s.
int GifAnimation::total_cs() const {
    int total = 0;
    for (const GifFrame& frame : frames) {
        total += frame.delay_cs;
    }
    return total;
}

namespace {

// Looping takes two adjacent blocks: the 11-byte application name, then a 3-byte block holding 1
// and a 16-bit repeat count. Only a count of 0 means endless, so a finite count is not accepted.
// The check on `at + 1` comes before the second block is touched.
bool is_loop_extension(const ExtensionBlock* blocks, int count, int at) {
    return blocks[at].Function == APPLICATION_EXT_FUNC_CODE && blocks[at].ByteCount == 11 &&
           std::memcmp(blocks[at].Bytes, "NETSCAPE2.0", 11) == 0 && at + 1 < count &&
           blocks[at + 1].Function == CONTINUE_EXT_FUNC_CODE && blocks[at + 1].ByteCount == 3 &&
           blocks[at + 1].Bytes[0] == 1 && blocks[at + 1].Bytes[1] == 0 &&
           blocks[at + 1].Bytes[2] == 0;
}

// The colour number of each index of a table, -1 for a colour the palette does not hold.
std::vector<int> colour_numbers(const ColorMapObject& table, const std::array<Rgb, 16>& palette) {
    std::vector<int> numbers;
    for (int index = 0; index < table.ColorCount; ++index) {
        const GifColorType& rgb = table.Colors[index];
        const auto found =
            std::find(palette.begin(), palette.end(), Rgb{rgb.Red, rgb.Green, rgb.Blue});
        // The first match wins, so a colour that stands twice in the palette gets its lower
        // number.
        numbers.push_back(found == palette.end() ? -1 : static_cast<int>(found - palette.begin()));
    }
    return numbers;
}

// The code size byte that starts each image's data, read from the file by walking its blocks:
// giflib's decoder keeps it to itself.
std::vector<int> code_sizes(const std::string& path) {
    std::vector<int> sizes;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::vector<unsigned char> bytes;
    for (int c; file && (c = std::fgetc(file.get())) != EOF;) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    // The 6-byte stamp and the 7-byte screen descriptor come first; the descriptor's flags are
    // byte 10. A missing or shorter file gives no sizes.
    std::size_t at = 13;
    const auto table_bytes = [](unsigned char flags) {
        // The low three bits give the table's length: 7 means 2 to the 8th, 256 colours, so 3 << 8
        // = 768 bytes. Without the top bit there is no table.
        return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : std::size_t{0};
    };
    const auto skip_blocks = [&] {
        // Each block is a length byte and that many data bytes, and a zero length ends the chain.
        // The bytes 2, a, b, 0 move `at` on by 3, then by 1 past the end mark.
        while (at < bytes.size() && bytes[at] != 0) {
            at += bytes[at] + std::size_t{1};
        }
        ++at;
    };
    if (bytes.size() < at) {
        return sizes;
    }
    at += table_bytes(bytes[10]);
    while (at < bytes.size() && bytes[at] != 0x3b) {
        if (bytes[at] == 0x21) {
            // Steps over the extension's introducer and label to its first block.
            at += 2;
            skip_blocks();
        } else if (bytes[at] == 0x2c && at + 10 < bytes.size()) {
            // The image descriptor is 10 bytes with its flags last; a local table, if present,
            // lies between it and the code size.
            at += 10 + table_bytes(bytes[at + 9]);
            sizes.push_back(at < bytes.size() ? bytes[at] : -1);
            ++at;
            skip_blocks();
        } else {
            break;
        }
    }
    return sizes;
}

} // namespace

GifAnimation read_gif(const std::string& path, const std::array<Rgb, 16>& palette) {
    GifAnimation animation;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
        return animation;
    }
    // Closing frees giflib's images, so everything the result keeps is copied out before the
    // function returns.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(
        gif, [](GifFileType* file) { DGifCloseFile(file, nullptr); });
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << path << " is not a readable GIF: " << GifErrorString(gif->Error);
        return animation;
    }
    // The stamp as the file has it (giflib's decoder reports what it has seen of the contents).
    char stamp[7] = {};
    // Six bytes go into a zeroed array of seven, so the text from the fourth byte on is
    // terminated.
    if (std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        file && std::fread(stamp, 1, 6, file.get()) == 6 && std::memcmp(stamp, "GIF", 3) == 0) {
        animation.version = stamp + 3;
    }
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
        for (int colour = 0; colour < gif->SColorMap->ColorCount; ++colour) {
            const GifColorType& rgb = gif->SColorMap->Colors[colour];
            animation.palette.push_back({rgb.Red, rgb.Green, rgb.Blue});
        }
    }
    const std::vector<int> sizes = code_sizes(path);
    // Shared by all frames: pixels a frame does not draw keep what earlier frames left, or 0 at
    // the start.
    std::vector<std::uint8_t> canvas(std::size_t(gif->SWidth) * gif->SHeight, 0);
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage& image = gif->SavedImages[index];
        for (int block = 0; block < image.ExtensionBlockCount; ++block) {
            animation.loops_for_ever |=
                is_loop_extension(image.ExtensionBlocks, image.ExtensionBlockCount, block);
        }
        GifFrame frame;
        GraphicsControlBlock control{};
        // A frame without a control block keeps GifFrame's own defaults, since the call below then
        // fails.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK) {
            frame.delay_cs = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparent_colour = control.TransparentColor;
        }
        const GifImageDesc& desc = image.ImageDesc;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        frame.local_palette = desc.ColorMap != nullptr;
        frame.local_palette_size = desc.ColorMap != nullptr ? desc.ColorMap->ColorCount : 0;
        frame.code_size = std::size_t(index) < sizes.size() ? sizes[std::size_t(index)] : -1;
        // A frame's own table takes precedence over the global one.
        const ColorMapObject* table = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        // Checked before drawing, because the canvas writes below depend on the frame lying inside
        // the picture.
        if (table == nullptr || desc.Left + desc.Width > gif->SWidth ||
            desc.Top + desc.Height > gif->SHeight) {
            ADD_FAILURE() << path << ": frame " << index << " has no colour table or lies outside "
                          << "the picture";
            return GifAnimation{};
        }
        // Frames are left in place for the next to draw over; nothing else is read here.
        if (frame.disposal > DISPOSE_DO_NOT) {
            ADD_FAILURE() << path << ": frame " << index << " has disposal " << frame.disposal;
        }
        const std::vector<int> numbers = colour_numbers(*table, palette);
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int value = image.RasterBits[std::size_t(y) * desc.Width + x];
                // Tested before the palette lookup, so the transparent index may have a colour the
                // palette lacks.
                if (value == frame.transparent_colour) {
                    ++frame.transparent_pixels;
                    continue;
                }
                if (value >= static_cast<int>(numbers.size()) || numbers[std::size_t(value)] < 0) {
                    ADD_FAILURE() << path << ": frame " << index << " shows index " << value
                                  << ", which is no colour of the palette";
                    return GifAnimation{};
                }
                // On a canvas 640 wide, pixel (3, 1) of a frame at left 10, top 2 lands at 3 * 640
                // + 13 = 1933.
                canvas[std::size_t(desc.Top + y) * gif->SWidth + desc.Left + x] =
                    static_cast<std::uint8_t>(numbers[std::size_t(value)]);
            }
        }
        // A copy, as the next frame draws on over the same canvas.
        frame.picture = canvas;
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

// The picture must hold a full screen of pixels, one byte each.
std::vector<std::uint8_t> enlarged(const std::vector<std::uint8_t>& picture, int scale) {
    const int width = screen_width * scale;
    std::vector<std::uint8_t> big(std::size_t(width) * screen_height * scale);
    const PictureView small(picture.data());
    for (int y = 0; y < screen_height * scale; ++y) {
        for (int x = 0; x < width; ++x) {
            // Whole-number division repeats pixels: at scale 2, columns 4 and 5 both read column
            // 2.
            big[std::size_t(y) * width + x] = small.at(x / scale, y / scale);
        }
    }
    return big;
}

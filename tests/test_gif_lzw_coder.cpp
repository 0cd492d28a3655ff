// The GIF writer's LZW coder: its codes read back through giflib's decoder to the indices coded,
// the bytes it counts are the bytes it writes, and a full table is kept or cleared as pays,
// measured against giflib's own encoder, which clears the table the moment it fills.
#include "platform/render/gif_lzw_coder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Indices = std::vector<std::uint8_t>;
using Bytes = std::vector<unsigned char>;

int write_to(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// A GIF of one image, its data written by `put_data` after the descriptor. `data_bytes` gets the
// bytes of the image data: the code size, the blocks and the empty block after them.
Bytes gif_file(int width, int height, int code_size,
               const std::function<bool(GifFileType*)>& put_data, std::int64_t& data_bytes) {
    Bytes file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, write_to, &error);
    EXPECT_NE(gif, nullptr);
    std::vector<GifColorType> colours(std::size_t{1} << code_size, GifColorType{0, 0, 0});
    ColorMapObject* table = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, code_size, 0, table), GIF_OK);
    GifFreeMapObject(table);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
    const std::size_t data_start = file.size() - 1; // giflib has written the code size
    EXPECT_TRUE(put_data(gif));
    data_bytes = static_cast<std::int64_t>(file.size() - data_start);
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return file;
}

std::int64_t giflib_bytes(const Indices& indices, int width, int code_size) {
    const int height = static_cast<int>(indices.size() / std::size_t(width));
    std::int64_t bytes = 0;
    gif_file(
        width, height, code_size,
        [&](GifFileType* gif) {
            Indices row(static_cast<std::size_t>(width));
            for (int y = 0; y < height; ++y) {
                std::copy_n(indices.begin() + std::ptrdiff_t(y) * width, width, row.begin());
                if (EGifPutLine(gif, row.data(), width) != GIF_OK) {
                    return false;
                }
            }
            return true;
        },
        bytes);
    return bytes;
}

struct Coded {
    Bytes file;
    std::int64_t written = 0;
    std::int64_t counted = 0;
};

Coded code(const Indices& indices, int width, int code_size, std::int64_t watch_window) {
    const int height = static_cast<int>(indices.size() / std::size_t(width));
    Coded coded;
    coded.file = gif_file(
        width, height, code_size,
        [&](GifFileType* gif) {
            LzwCoder coder;
            bool first = true;
            coder.begin(code_size, watch_window, [&](const std::uint8_t* block) {
                const int status =
                    first ? EGifPutCode(gif, code_size, block) : EGifPutCodeNext(gif, block);
                first = false;
                return status == GIF_OK;
            });
            for (std::uint8_t index : indices) {
                coder.add(index);
            }
            coded.counted = coder.image_bytes();
            return coder.end() && EGifPutCodeNext(gif, nullptr) == GIF_OK;
        },
        coded.written);
    return coded;
}

Indices decoded(const Bytes& file) {
    struct Reader {
        const Bytes* file;
        std::size_t at = 0;
    } reader{&file};
    const auto read = [](GifFileType* gif, GifByteType* bytes, int length) {
        auto* from = static_cast<Reader*>(gif->UserData);
        const std::size_t count = std::min(std::size_t(length), from->file->size() - from->at);
        std::memcpy(bytes, from->file->data() + from->at, count);
        from->at += count;
        return static_cast<int>(count);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read, &error);
    EXPECT_NE(gif, nullptr);
    Indices pixels;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& image = gif->SavedImages[0];
        pixels.assign(image.RasterBits, image.RasterBits + std::size_t(image.ImageDesc.Width) *
                                                               image.ImageDesc.Height);
    }
    DGifCloseFile(gif, &error);
    return pixels;
}

std::uint8_t noise(std::size_t at) {
    std::uint64_t mixed = at * 0x9e3779b97f4a7c15u;
    mixed = (mixed ^ (mixed >> 29)) * 0xbf58476d1ce4e5b9u;
    return static_cast<std::uint8_t>((mixed ^ (mixed >> 32)) >> 60);
}

constexpr std::int64_t short_window = 2048;
constexpr std::int64_t long_window = 32768;
constexpr std::int64_t never = std::int64_t{1} << 40;

TEST(LzwCoder, CodesWhatGiflibDecodesInTheBytesItCounts) {
    struct Case {
        const char* what;
        int code_size;
        int width;
        int height;
        std::function<std::uint8_t(std::size_t)> index;
        std::int64_t watch_window;
        // The most the coder may take, in giflib's size.
        double most_of_giflib;
    };
    // A row of 320 colours of noise drawn 8 times larger.
    const auto enlarged_row = [](std::size_t at) { return noise(at % 2560 / 8); };
    const Case cases[] = {
        {"one index", 2, 1, 1, [](std::size_t) { return 0; }, short_window, 1.0},
        {"a long run: the longest strings kept, not learnt again", 2, 5120, 3840,
         [](std::size_t) { return 3; }, short_window, 0.7},
        {"noise", 4, 640, 480, noise, short_window, 1.0},
        {"noise of few values under a wide code size", 5, 640, 160,
         [](std::size_t at) { return static_cast<std::uint8_t>(noise(at) % 3); }, short_window,
         1.0},
        {"stripes of runs", 3, 500, 1000, [](std::size_t at) { return (at / 37 + at / 1000) % 8; },
         short_window, 1.01},
        {"the rows of an enlarged picture repeat: a full table keeps their strings", 4, 2560, 800,
         enlarged_row, long_window, 0.96},
        // Noise of four values fills the table, then four others come, which the full table can
        // only code one index a code: it must be cleared soon.
        {"the picture moves on: the full table cleared", 3, 1000, 400,
         [](std::size_t at) {
             return static_cast<std::uint8_t>(at < 100'000 ? noise(at) % 4 : 4 + at / 3 % 4);
         },
         short_window, 1.05},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        Indices indices(std::size_t(example.width) * example.height);
        for (std::size_t at = 0; at < indices.size(); ++at) {
            indices[at] = example.index(at);
        }
        const Coded coded = code(indices, example.width, example.code_size, example.watch_window);
        EXPECT_EQ(coded.counted, coded.written);
        EXPECT_TRUE(decoded(coded.file) == indices);
        const std::int64_t giflib = giflib_bytes(indices, example.width, example.code_size);
        EXPECT_LE(coded.written, static_cast<std::int64_t>(example.most_of_giflib * giflib))
            << "giflib: " << giflib;
    }
}

// Without the fresh table beside it, a full table would stay however badly it does.
TEST(LzwCoder, ClearsAFullTableOnlyWhereAFreshOneDoesBetter) {
    Indices moving_on(400'000);
    for (std::size_t at = 0; at < moving_on.size(); ++at) {
        moving_on[at] = static_cast<std::uint8_t>(at < 100'000 ? noise(at) % 4 : 4 + at / 3 % 4);
    }
    EXPECT_LT(code(moving_on, 1000, 3, short_window).written * 10,
              code(moving_on, 1000, 3, never).written);
    Indices run(std::size_t{5120} * 3840, 3);
    EXPECT_EQ(code(run, 5120, 2, short_window).written, code(run, 5120, 2, never).written);
}

TEST(LzwCoder, KnowsTheStringsTheTableHolds) {
    LzwCoder coder;
    coder.begin(2, short_window);
    EXPECT_EQ(coder.string(), -1);
    for (std::uint8_t index : {1, 2, 1, 2}) {
        coder.add(index);
    }
    // Codes 6 and 7 are "1 2" and "2 1"; the string read last is "1 2" again.
    EXPECT_EQ(coder.next(1, 2), 6);
    EXPECT_EQ(coder.next(2, 1), 7);
    EXPECT_EQ(coder.next(6, 1), -1);
    EXPECT_EQ(coder.string(), 6);
    coder.begin(2, short_window);
    EXPECT_EQ(coder.next(1, 2), -1) << "a new image starts from an empty table";
}

} // namespace

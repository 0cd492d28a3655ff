// The GIF writer's model of giflib's LZW coding, held against giflib's own encoder: the bytes it
// counts for an image are the bytes giflib writes, so the codings it compares are the files'.
#include "platform/render/gif_lzw_model.h"

#include <cstdint>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Indices = std::vector<std::uint8_t>;

// The bytes giflib writes for the image data of `indices` as one row: the file minus its header,
// descriptor, table and trailer.
std::int64_t giflib_image_bytes(const Indices& indices, int code_size) {
    std::vector<unsigned char> file;
    const auto write = [](GifFileType* gif, const GifByteType* bytes, int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
        out->insert(out->end(), bytes, bytes + length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&file, write, &error);
    EXPECT_NE(gif, nullptr);
    std::vector<GifColorType> colours(std::size_t{1} << code_size, GifColorType{0, 0, 0});
    ColorMapObject* table = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    const int width = static_cast<int>(indices.size());
    EXPECT_EQ(EGifPutScreenDesc(gif, width, 1, code_size, 0, table), GIF_OK);
    const std::size_t before_image = file.size();
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, 1, false, nullptr), GIF_OK);
    Indices row = indices;
    EXPECT_EQ(EGifPutLine(gif, row.data(), width), GIF_OK);
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(table);
    constexpr std::size_t descriptor = 10, trailer = 1;
    return static_cast<std::int64_t>(file.size() - before_image - descriptor - trailer);
}

TEST(LzwModel, CountsTheBytesGiflibWrites) {
    struct Case {
        const char* what;
        int code_size;
        std::function<std::uint8_t(std::size_t)> index;
        std::size_t length;
    };
    std::uint32_t seed = 7;
    const auto noise = [&seed](std::size_t) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(seed >> 28);
    };
    const Case cases[] = {
        {"one index", 2, [](std::size_t) { return 0; }, 1},
        {"a long run: strings to the longest the table holds, cleared", 2,
         [](std::size_t) { return 3; }, 20'000'000},
        {"noise: the table fills and clears again and again", 4, noise, 200'000},
        {"noise of few values under a wide code size", 5,
         [&noise](std::size_t at) { return static_cast<std::uint8_t>(noise(at) % 3); }, 100'000},
        {"stripes of runs", 3, [](std::size_t at) { return (at / 37 + at / 1000) % 8; }, 500'000},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        Indices indices(example.length);
        for (std::size_t at = 0; at < indices.size(); ++at) {
            indices[at] = example.index(at);
        }
        LzwModel model;
        model.begin(example.code_size);
        for (std::uint8_t index : indices) {
            model.add(index);
        }
        EXPECT_EQ(model.image_bytes(), giflib_image_bytes(indices, example.code_size));
    }
}

TEST(LzwModel, KnowsTheStringsTheTableHolds) {
    LzwModel model;
    model.begin(2);
    EXPECT_EQ(model.string(), -1);
    for (std::uint8_t index : {1, 2, 1, 2}) {
        model.add(index);
    }
    // Codes 6 and 7 are "1 2" and "2 1"; the string read last is "1 2" again.
    EXPECT_EQ(model.next(1, 2), 6);
    EXPECT_EQ(model.next(2, 1), 7);
    EXPECT_EQ(model.next(6, 1), -1);
    EXPECT_EQ(model.string(), 6);
    model.begin(2);
    EXPECT_EQ(model.next(1, 2), -1) << "a new image starts from an empty table";
}

} // namespace

// The coded images of earlier changes: a change is found only by itself, the cache keeps no more
// than its bound and lets go of what was used longest ago, and a GIF comes out the same bytes
// whatever the bound.
#include "platform/render/gif_image_cache.h"
#include "platform/render/gif_writer.h"
#include "services/service_state.h"
#include "tests/support_files.h"
#include "tests/support_images.h"

#include <gtest/gtest.h>

namespace {

using Picture = std::vector<std::uint8_t>;

Picture plain_picture(std::uint8_t colour) {
    return Picture(std::size_t{screen_width} * screen_height, colour);
}

// The image a test keeps for a change: `marker` tells them apart.
GifImageCache::Image image(std::uint8_t marker, std::size_t size = 16) {
    return {marker % 3 == 0 ? -1 : marker, std::vector<std::uint8_t>(size, marker)};
}

TEST(GifImageCache, FindsAChangeOnlyByItsRectangleAndItsPixelsBeforeAndAfter) {
    const Picture before = plain_picture(0);
    Picture after = before;
    for (int x = 100; x < 300; ++x) {
        after[std::size_t(50) * screen_width + std::size_t(x)] = static_cast<std::uint8_t>(x % 7);
    }
    const PictureRect area{100, 40, 200, 20};
    GifImageCache cache;
    EXPECT_EQ(cache.find({before, after, area}), nullptr);
    cache.keep(image(7));

    Picture other_after = after;
    other_after[std::size_t(55) * screen_width + 299] = 1; // one pixel after
    Picture other_before = before;
    other_before[std::size_t(40) * screen_width + 100] = 2; // one pixel before
    Picture shifted = plain_picture(0);                     // the same row one pixel on
    std::copy_n(after.begin() + 50 * screen_width + 100, 200,
                shifted.begin() + 50 * screen_width + 101);
    struct Case {
        const char* what;
        GifFrameInput frame;
    };
    const Case others[] = {
        {"a pixel after differs", {before, other_after, area}},
        {"a pixel before differs", {other_before, after, area}},
        {"the rectangle is wider", {before, after, {100, 40, 201, 20}}},
        {"the rectangle lower, its pixels alike", {before, before, {100, 41, 200, 20}}},
        {"the same pixels a column on", {before, shifted, {101, 40, 200, 20}}},
    };
    for (const Case& other : others) {
        EXPECT_EQ(cache.find(other.frame), nullptr) << other.what;
    }
    const GifImageCache::Image* found = cache.find({before, after, area});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->transparent_index, 7);
    EXPECT_EQ(found->bytes, image(7).bytes);
}

TEST(GifImageCache, KeepsNoMoreThanItsBoundLettingGoOfTheChangeUsedLongestAgo) {
    const Picture before = plain_picture(0);
    std::vector<Picture> afters;
    for (std::uint8_t colour = 1; colour <= 4; ++colour) {
        afters.push_back(plain_picture(colour));
    }
    const PictureRect area{0, 0, 64, 64};
    const auto change = [&](std::size_t n) { return GifFrameInput{before, afters[n], area}; };
    // Room for three of these changes, not four.
    GifImageCache measure;
    measure.find(change(0));
    measure.keep(image(1, 1000));
    GifImageCache cache(measure.bytes() * 3 + measure.bytes() / 2);
    for (std::size_t n = 0; n < 3; ++n) {
        ASSERT_EQ(cache.find(change(n)), nullptr);
        cache.keep(image(static_cast<std::uint8_t>(n + 1), 1000));
    }
    ASSERT_NE(cache.find(change(0)), nullptr); // used again: now the latest
    EXPECT_EQ(cache.find(change(3)), nullptr);
    cache.keep(image(4, 1000));
    EXPECT_LE(cache.bytes(), measure.bytes() * 3 + measure.bytes() / 2);
    EXPECT_EQ(cache.find(change(1)), nullptr) << "the one used longest ago is let go";
    for (std::size_t n : {0, 2, 3}) {
        const GifImageCache::Image* found = cache.find(change(n));
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(found->bytes.front(), n + 1);
    }
    // An image larger than the whole bound is not kept, and takes nothing else with it.
    EXPECT_EQ(cache.find(change(1)), nullptr);
    cache.keep(image(2, 10'000));
    EXPECT_EQ(cache.find(change(1)), nullptr);
    EXPECT_NE(cache.find(change(0)), nullptr);
}

class GifImageCacheFiles : public FolderTest {};

// Pictures whose changes come back: a cycle of three pictures shown again and again, with
// changes of their own in between, as a sweep and a blink make.
std::vector<Picture> returning_pictures() {
    std::vector<Picture> cycle;
    for (int n = 0; n < 3; ++n) {
        Picture picture = plain_picture(1);
        for (int y = 100; y < 300; ++y) {
            for (int x = 50 + 40 * n; x < 400 - 30 * n; ++x) {
                picture[std::size_t(y) * screen_width + std::size_t(x)] =
                    static_cast<std::uint8_t>((x / 8 + y / 16 + n) % 16);
            }
        }
        cycle.push_back(picture);
    }
    std::vector<Picture> pictures;
    for (int round = 0; round < 6; ++round) {
        for (const Picture& picture : cycle) {
            pictures.push_back(picture);
        }
        Picture between = cycle[std::size_t(round % 3)];
        between[std::size_t(round) * screen_width] = 9;
        pictures.push_back(between);
    }
    return pictures;
}

TEST_F(GifImageCacheFiles, AGifIsTheSameBytesWhateverTheCachesBound) {
    const std::vector<Picture> pictures = returning_pictures();
    std::string without;
    // No cache, room for two or three of these changes (some let go, some found), room for all.
    for (std::size_t bound :
         {std::size_t{0}, std::size_t{150'000}, GifImageCache::default_byte_limit}) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        const std::string file = path("run" + std::to_string(bound) + ".gif");
        OutputFile output;
        GifWriter writer(GifWriter::Limits{.cache_bytes = bound});
        std::string error;
        ASSERT_TRUE(output.open(file, error)) << error;
        writer.begin(output, 2, display_colours);
        for (std::size_t at = 0; at + 1 < pictures.size(); ++at) {
            writer.add_picture(pictures[at].data(), std::int64_t(at) * 50'000);
        }
        ASSERT_TRUE(writer.finish(pictures.back().data(), 5'000'000, error)) << error;
        const std::string bytes = file_text(file);
        if (bound == 0) {
            without = bytes;
            const GifAnimation animation = read_gif(file);
            ASSERT_EQ(animation.frames.size(), pictures.size());
            for (std::size_t at = 0; at < pictures.size(); ++at) {
                EXPECT_EQ(animation.frames[at].picture, enlarged(pictures[at], 2)) << at;
            }
        } else {
            EXPECT_TRUE(bytes == without) << "the GIF differs from the one coded without a cache";
        }
    }
}

} // namespace

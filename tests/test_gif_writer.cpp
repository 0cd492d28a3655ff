#include "platform/render/gif_writer.h"
#include "platform/render/png_writer.h"
#include "tests/support_files.h"
#include "tests/support_images.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Picture = std::vector<std::uint8_t>;

// Picture number n: colour 0 with an n-pixel-wide bar of colour (n % 15 + 1) in row 100 + n, so
// that every number gives another picture.
Picture numbered_picture(int n) {
    Picture picture(std::size_t{screen_width} * screen_height, 0);
    for (int x = 0; x < n % screen_width + 1; ++x) {
        picture[std::size_t(100 + n % 300) * screen_width + x] =
            static_cast<std::uint8_t>(n % 15 + 1);
    }
    return picture;
}

// A picture handed over at a time; the last one of a case is the picture at the end.
struct Shown {
    std::int64_t time_us;
    int picture;
};

struct Expected {
    int delay_cs;
    int picture;
};

// GIF files written in a folder of the test's own.
class GifWriterFiles : public FolderTest {
  protected:
    // Writes the pictures at their times, ends the run with the last one, and reads the GIF back.
    GifAnimation record(const std::string& name, const std::vector<Shown>& shown,
                        int scale = 1) const {
        const std::string file = path(name);
        GifWriter writer;
        std::string error;
        EXPECT_TRUE(writer.open(file, scale, error)) << error;
        for (std::size_t at = 0; at + 1 < shown.size(); ++at) {
            writer.add_picture(numbered_picture(shown[at].picture).data(), shown[at].time_us);
        }
        EXPECT_TRUE(writer.finish(numbered_picture(shown.back().picture).data(),
                                  shown.back().time_us, error))
            << error;
        return read_gif(file);
    }
};

TEST_F(GifWriterFiles, FramesLastUntilTheNextPictureWithTheRoundingCarriedOver) {
    struct Case {
        const char* what;
        std::vector<Shown> shown;
        std::vector<Expected> frames;
    };
    const Case cases[] = {
        {"plain",
         {{0, 1}, {1'000'000, 2}, {2'500'000, 3}, {4'000'000, 3}},
         {{100, 1}, {150, 2}, {150, 3}}},
        {"rounding carried: 3.4 + 3.4 + 3.4 hundredths",
         {{0, 1}, {34'000, 2}, {68'000, 3}, {102'000, 3}},
         {{3, 1}, {4, 2}, {3, 3}}},
        {"merged into the last within 20 ms of a frame's first picture",
         {{0, 1}, {5'000, 2}, {19'999, 3}, {20'000, 4}, {39'999, 5}, {100'000, 5}},
         {{2, 3}, {8, 5}}},
        {"sixty pictures a second: two to a frame",
         {{0, 1}, {16'667, 2}, {33'333, 3}, {50'000, 4}, {66'667, 5}, {83'333, 6}, {100'000, 7}},
         {{3, 2}, {4, 4}, {3, 7}}},
        {"a picture at the very end takes the last 2/100 s of the frame before",
         {{0, 1}, {1'000'000, 2}},
         {{98, 1}, {2, 2}}},
        {"a picture at the end replaces a frame too short to share",
         {{0, 1}, {500'000, 2}, {530'000, 3}},
         {{50, 1}, {3, 3}}},
        {"the same picture again adds nothing", {{0, 1}, {500'000, 1}, {2'000'000, 1}}, {{200, 1}}},
        {"a last frame shorter than 2/100 s gets the time from the frame before",
         {{0, 1}, {1'000'000, 2}, {1'009'000, 2}},
         {{99, 1}, {2, 2}}},
        {"a last frame that merged gets the time too",
         {{0, 1}, {1'000'000, 2}, {1'004'000, 3}},
         {{98, 1}, {2, 3}}},
        {"a picture only at the end", {{1'234'000, 4}}, {{123, 4}}},
        {"a run of no time", {{0, 1}, {0, 1}}, {{0, 1}}},
        {"the first frame counts from the start", {{1'000'000, 1}, {3'000'000, 1}}, {{300, 1}}},
        {"a still longer than a delay can hold goes on in frames that change nothing",
         {{0, 1}, {700'000'000, 2}, {701'000'000, 2}},
         {{65535, 1}, {4465, 1}, {100, 2}}},
    };
    int number = 0;
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const GifAnimation animation = record("case" + std::to_string(number++), example.shown);
        ASSERT_EQ(animation.frames.size(), example.frames.size());
        for (std::size_t at = 0; at < example.frames.size(); ++at) {
            SCOPED_TRACE("frame " + std::to_string(at));
            EXPECT_EQ(animation.frames[at].delay_cs, example.frames[at].delay_cs);
            EXPECT_EQ(animation.frames[at].picture, numbered_picture(example.frames[at].picture));
        }
        const std::int64_t end_us = example.shown.back().time_us;
        EXPECT_EQ(animation.total_cs(), (end_us + 5'000) / 10'000);
    }
}

TEST_F(GifWriterFiles, IsALoopingGif89aWithTheDisplayPaletteAndNothingTransparent) {
    const GifAnimation animation = record("format", {{0, 1}, {100'000, 2}, {200'000, 2}});
    EXPECT_EQ(animation.version, "89a");
    EXPECT_EQ(animation.width, 640);
    EXPECT_EQ(animation.height, 480);
    EXPECT_TRUE(animation.loops_for_ever);
    ASSERT_EQ(animation.palette.size(), 16u);
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(animation.palette[colour], display_colours[colour]) << "colour " << colour;
    }
    ASSERT_EQ(animation.frames.size(), 2u);
    for (const GifFrame& frame : animation.frames) {
        EXPECT_FALSE(frame.local_palette);
        EXPECT_EQ(frame.transparent_colour, -1);
        EXPECT_EQ(frame.disposal, 1); // left in place for the next frame to draw over
    }
}

TEST_F(GifWriterFiles, AFrameAfterTheFirstCoversTheSmallestRectangleThatChanged) {
    Picture first(std::size_t{screen_width} * screen_height, 0);
    Picture second = first;
    second[10 * screen_width + 300] = 4;  // (300, 10)
    second[200 * screen_width + 20] = 9;  // (20, 200)
    second[150 * screen_width + 639] = 2; // (639, 150)
    GifWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path("rectangle"), 1, error)) << error;
    writer.add_picture(first.data(), 0);
    writer.add_picture(second.data(), 100'000);
    writer.add_picture(first.data(), 200'000);
    ASSERT_TRUE(writer.finish(first.data(), 300'000, error)) << error;
    const GifAnimation animation = read_gif(path("rectangle"));
    ASSERT_EQ(animation.frames.size(), 3u);
    const GifFrame& whole = animation.frames[0];
    EXPECT_EQ((std::array{whole.left, whole.top, whole.width, whole.height}),
              (std::array{0, 0, 640, 480}));
    for (int at : {1, 2}) {
        const GifFrame& frame = animation.frames[at];
        EXPECT_EQ((std::array{frame.left, frame.top, frame.width, frame.height}),
                  (std::array{20, 10, 620, 191}));
    }
    EXPECT_EQ(animation.frames[1].picture, second);
    EXPECT_EQ(animation.frames[2].picture, first);
}

TEST_F(GifWriterFiles, ScaleEnlargesEveryFrameByRepeatingPixels) {
    for (int scale : {2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const GifAnimation animation =
            record("scale", {{0, 7}, {50'000, 260}, {90'000, 260}}, scale);
        EXPECT_EQ(animation.width, 640 * scale);
        EXPECT_EQ(animation.height, 480 * scale);
        ASSERT_EQ(animation.frames.size(), 2u);
        EXPECT_EQ(animation.frames[0].picture, enlarged(numbered_picture(7), scale));
        EXPECT_EQ(animation.frames[1].picture, enlarged(numbered_picture(260), scale));
        EXPECT_EQ(animation.frames[1].left, 0);
        EXPECT_EQ(animation.frames[1].top, (100 + 7) * scale);
        EXPECT_EQ(animation.frames[1].width, 261 * scale);
    }
}

TEST_F(GifWriterFiles, SaysWhenTheFileCannotBeWritten) {
    std::string error;
    {
        GifWriter writer;
        EXPECT_FALSE(writer.open("/nonexistent-folder/run.gif", 1, error));
        EXPECT_NE(error.find("/nonexistent-folder/run.gif"), std::string::npos);
    }
    if (fs::exists("/dev/full")) {
        GifWriter writer;
        error.clear();
        // The header may still sit in the buffer; the frames fill it and the writes fail.
        if (writer.open("/dev/full", 1, error)) {
            for (int n = 0; n < 50; ++n) {
                writer.add_picture(numbered_picture(n).data(), n * 100'000);
            }
            EXPECT_FALSE(writer.finish(numbered_picture(99).data(), 6'000'000, error));
        }
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    }
}

} // namespace

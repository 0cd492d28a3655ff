#include "platform/render/gif_writer.h"
#include "platform/render/png_writer.h"
#include "services/picture_view.h"
#include "tests/support_files.h"
#include "tests/support_images.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using Picture = std::vector<std::uint8_t>;

std::uint8_t& pixel(Picture& picture, int x, int y) {
    return MutablePictureView(picture.data()).at(x, y);
}

// Picture number n: colour 0 with an n-pixel-wide bar of colour (n % 15 + 1) in row 100 + n, so
// that every number gives another picture.
Picture numbered_picture(int n) {
    Picture picture(std::size_t{screen_width} * screen_height, 0);
    for (int x = 0; x < n % screen_width + 1; ++x) {
        pixel(picture, x, 100 + n % 300) = static_cast<std::uint8_t>(n % 15 + 1);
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
        EXPECT_TRUE(writer.open(file, scale, display_colours, error)) << error;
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
        {"a picture undone within 20 ms makes the frame before last longer",
         {{0, 1}, {1'000'000, 2}, {1'005'000, 1}, {2'000'000, 3}, {3'000'000, 3}},
         {{200, 1}, {100, 3}}},
        {"undone at the very end", {{0, 1}, {1'000'000, 2}, {1'005'000, 1}}, {{101, 1}}},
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

TEST_F(GifWriterFiles, IsALoopingGif89aWhoseGlobalTableHoldsTheColoursOfItsFirstFrames) {
    const GifAnimation animation = record("format", {{0, 1}, {100'000, 2}, {200'000, 2}});
    EXPECT_EQ(animation.version, "89a");
    EXPECT_EQ(animation.width, 640);
    EXPECT_EQ(animation.height, 480);
    EXPECT_TRUE(animation.loops_for_ever);
    // Colours 0, 2 and 3 in four entries, the colours that change first.
    ASSERT_EQ(animation.palette.size(), 4u);
    for (int colour : {0, 2, 3}) {
        EXPECT_EQ(
            std::count(animation.palette.begin(), animation.palette.end(), display_colours[colour]),
            1)
            << "colour " << colour;
    }
    ASSERT_EQ(animation.frames.size(), 2u);
    EXPECT_FALSE(animation.frames[0].local_palette);
    EXPECT_EQ(animation.frames[0].transparent_colour, -1);
    for (const GifFrame& frame : animation.frames) {
        EXPECT_EQ(frame.disposal, 1); // left in place for the next frame to draw over
    }
}

// A picture of colour 0 with a band of colours 1 to 13 in the first rows, so that the global
// table's indices are colour 0 first, then 1 to 13 by the band's widths, 14 and 15 last.
Picture banded_picture(int last_colour = 13) {
    Picture picture(std::size_t{screen_width} * screen_height, 0);
    int x = 0;
    for (int colour = 1; colour <= last_colour; ++colour) {
        for (int width = 0; width < 40 - colour; ++width, ++x) {
            for (int y = 0; y < 4; ++y) {
                pixel(picture, x, y) = static_cast<std::uint8_t>(colour);
            }
        }
    }
    return picture;
}

// Fills a rectangle of the picture, right and bottom exclusive, with `pattern(x, y)`.
template <class Pattern>
void fill(Picture& picture, int left, int top, int right, int bottom, Pattern pattern) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            pixel(picture, x, y) = static_cast<std::uint8_t>(pattern(x, y));
        }
    }
}

// Colours 14 and 15 without a pattern LZW could find: many codes, in which each bit of code size
// counts more than a small table costs.
int noise_of_14_and_15(int x, int y) {
    std::uint64_t mixed = static_cast<std::uint64_t>(y) * screen_width + x;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebu;
    return (mixed ^ (mixed >> 31)) % 2 ? 14 : 15;
}

TEST_F(GifWriterFiles, EachFrameIsCodedInTheSmallestWayThatShowsTheSamePicture) {
    struct Case {
        const char* what;
        std::function<void(Picture&)> change;
        bool transparent;
        bool local_table;
        int code_size;
        int last_band_colour = 13; // the first pictures' colours, and so the global table's
    };
    const Case cases[] = {
        {"a few pixels changed far apart: the repeated ones between them transparent",
         [](Picture& p) {
             for (int x = 100; x < 600; x += 50) {
                 pixel(p, x, 200 + x / 10) = 1;
             }
         },
         true, false, 2},
        {"a big area in two colours of large index: a local table of their own",
         [](Picture& p) { fill(p, 0, 50, 640, 450, noise_of_14_and_15); }, false, true, 2},
        {"two such areas in colours the global table lacks, the background between: "
         "transparent, a local table",
         [](Picture& p) {
             fill(p, 0, 60, 260, 420, noise_of_14_and_15);
             fill(p, 380, 60, 640, 420, noise_of_14_and_15);
         },
         true, true, 2, 7},
        {"colours of small index over a whole area: the global table and a small code size",
         [](Picture& p) {
             fill(p, 0, 10, 640, 480, [](int x, int y) { return (x + y) % 3 == 0 ? 1 : 2; });
         },
         false, false, 2},
        {"all sixteen colours new in every pixel: nothing left to be transparent",
         [](Picture& p) {
             fill(p, 0, 0, 640, 480, [](int x, int y) { return (x + 2 * y + 1) % 16; });
         },
         false, false, 4},
    };
    int number = 0;
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const Picture first = banded_picture(example.last_band_colour);
        Picture blinked = first;
        pixel(blinked, 600, 470) = 1;
        Picture second = first;
        example.change(second);
        for (int scale : {1, 2}) {
            SCOPED_TRACE("scale " + std::to_string(scale));
            const std::string file = path("coded" + std::to_string(number++));
            GifWriter writer;
            std::string error;
            ASSERT_TRUE(writer.open(file, scale, display_colours, error)) << error;
            // A blink first, so that the frames that decide the global table's order are over.
            for (int blink = 0; blink < 5; ++blink) {
                writer.add_picture(blink % 2 == 0 ? first.data() : blinked.data(), blink * 100'000);
            }
            ASSERT_TRUE(writer.finish(second.data(), 600'000, error)) << error;
            const GifAnimation animation = read_gif(file);
            ASSERT_EQ(animation.frames.size(), 6u);
            EXPECT_EQ(animation.frames[0].picture, enlarged(first, scale));
            EXPECT_EQ(animation.frames[1].picture, enlarged(blinked, scale));
            EXPECT_EQ(animation.frames[5].picture, enlarged(second, scale));
            const GifFrame& frame = animation.frames[5];
            EXPECT_EQ(frame.transparent_colour >= 0, example.transparent);
            EXPECT_EQ(frame.transparent_pixels > 0, example.transparent);
            EXPECT_EQ(frame.local_palette, example.local_table);
            EXPECT_EQ(frame.code_size, example.code_size);
            if (frame.local_palette) {
                EXPECT_LE(frame.local_palette_size, 4);
            }
        }
    }
}

// Pictures that change in many ways from one to the next: rectangles of one colour, of stripes,
// scattered pixels, a change undone, a blink that comes back.
std::vector<Picture> changing_pictures() {
    std::vector<Picture> pictures{banded_picture()};
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
    };
    for (int step = 0; step < 20; ++step) {
        Picture picture = pictures.back();
        const int kind = step % 5;
        const int left = next(600), top = next(440);
        const int right = left + 1 + next(640 - left), bottom = top + 1 + next(480 - top);
        const int colour = next(16), other = next(16);
        if (kind == 0) {
            fill(picture, left, top, right, bottom, [&](int, int) { return colour; });
        } else if (kind == 1) {
            fill(picture, left, top, right, bottom,
                 [&](int x, int y) { return (x + y) % 4 ? colour : other; });
        } else if (kind == 2) {
            for (int dot = 0; dot < 200; ++dot) {
                const int y = next(480);
                pixel(picture, next(640), y) = static_cast<std::uint8_t>(next(16));
            }
        } else {
            picture = pictures[pictures.size() - (kind == 3 ? 2 : 1)]; // back, or a blink
            const int y = next(480);
            pixel(picture, next(640), y) ^= 1;
        }
        pictures.push_back(picture);
    }
    return pictures;
}

TEST_F(GifWriterFiles, EveryFrameDecodesToItsPictureHoweverThePicturesChange) {
    const std::vector<Picture> pictures = changing_pictures();
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const std::string file = path("changing" + std::to_string(scale));
        GifWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(file, scale, display_colours, error)) << error;
        for (std::size_t at = 0; at + 1 < pictures.size(); ++at) {
            writer.add_picture(pictures[at].data(), std::int64_t(at) * 100'000);
        }
        ASSERT_TRUE(writer.finish(pictures.back().data(),
                                  std::int64_t(pictures.size() - 1) * 100'000, error))
            << error;
        const GifAnimation animation = read_gif(file);
        ASSERT_EQ(animation.frames.size(), pictures.size());
        int transparent = 0, local = 0;
        for (std::size_t at = 0; at < pictures.size(); ++at) {
            SCOPED_TRACE("frame " + std::to_string(at));
            EXPECT_EQ(animation.frames[at].picture, enlarged(pictures[at], scale));
            transparent += animation.frames[at].transparent_colour >= 0 ? 1 : 0;
            local += animation.frames[at].local_palette ? 1 : 0;
        }
        // The pictures take each way of coding somewhere.
        EXPECT_GT(transparent, 0);
        EXPECT_LT(transparent, static_cast<int>(pictures.size()) - 1);
        EXPECT_GT(local, 0);
    }
}

TEST_F(GifWriterFiles, TheColoursAreThoseOfThePaletteGiven) {
    std::array<Rgb, 16> paper{};
    for (std::size_t colour = 0; colour < paper.size(); ++colour) {
        const Rgb& screen = display_colours[15 - colour];
        paper[colour] = {screen.red, static_cast<std::uint8_t>(screen.green ^ 1), screen.blue};
    }
    const std::vector<Picture> pictures = changing_pictures();
    GifWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path("paper"), 1, paper, error)) << error;
    for (std::size_t at = 0; at + 1 < pictures.size(); ++at) {
        writer.add_picture(pictures[at].data(), std::int64_t(at) * 100'000);
    }
    ASSERT_TRUE(writer.finish(pictures.back().data(), 2'000'000, error)) << error;
    const GifAnimation animation = read_gif(path("paper"), paper);
    ASSERT_EQ(animation.frames.size(), pictures.size());
    for (std::size_t at = 0; at < pictures.size(); ++at) {
        EXPECT_EQ(animation.frames[at].picture, pictures[at]) << "frame " << at;
    }
}

TEST_F(GifWriterFiles, AFrameAfterTheFirstCoversTheSmallestRectangleThatChanged) {
    Picture first(std::size_t{screen_width} * screen_height, 0);
    Picture second = first;
    pixel(second, 300, 10) = 4;
    pixel(second, 20, 200) = 9;
    pixel(second, 639, 150) = 2;
    GifWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path("rectangle"), 1, display_colours, error)) << error;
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
        EXPECT_FALSE(writer.open("/nonexistent-folder/run.gif", 1, display_colours, error));
        EXPECT_NE(error.find("/nonexistent-folder/run.gif"), std::string::npos);
    }
    if (fs::exists("/dev/full")) {
        GifWriter writer;
        error.clear();
        // The header may still sit in the buffer; the frames fill it and the writes fail.
        if (writer.open("/dev/full", 1, display_colours, error)) {
            for (int n = 0; n < 50; ++n) {
                writer.add_picture(numbered_picture(n).data(), n * 100'000);
            }
            EXPECT_FALSE(writer.finish(numbered_picture(99).data(), 6'000'000, error));
        }
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    }
}

} // namespace

/*
 * Writes small scripted runs of 640 by 480 pictures through GifWriter and checks the resulting
 * files. Most tests build pictures of colour numbers, hand all but the last to add_picture with
 * times in microseconds, and give the last to finish with the time the run ends. The file is then
 * decoded with read_gif and compared with the pictures, the delays and the coding expected. One
 * test also walks the raw bytes with a small parser of its own, so that the record layout does not
 * rest on the decoder alone. The order is fixed: open the OutputFile, begin, add_picture in order
 * of time, finish, and only then read.
 */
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

// The reference points into the picture's own buffer, so callers assign through it. The picture
// must already hold 640 * 480 bytes, and the reference is good only until that vector is resized
// or destroyed.
std::uint8_t& pixel(Picture& picture, int x, int y) {
    return MutablePictureView(picture.data()).at(x, y);
}

// Picture number n: colour 0 with an n-pixel-wide bar of colour (n % 15 + 1) in row 100 + n, so
// that every number gives another picture.
Picture numbered_picture(int n) {
    Picture picture(std::size_t{screen_width} * screen_height, 0);
    // The bar is n % 640 + 1 pixels wide, so picture 0 still has one pixel of colour 1. Picture 7
    // has 8 pixels of colour 8 in row 107, and picture 260 has 261 pixels of colour 6 in row 360.
    // Numbers below 9600 never share both width and row.
    for (int x = 0; x < n % screen_width + 1; ++x) {
        pixel(picture, x, 100 + n % 300) = static_cast<std::uint8_t>(n % 15 + 1);
    }
    return picture;
}

// A picture handed over at a time; the last one of a case is the picture at the end.
struct Shown {
    std::int64_t time_us;
    // A number for numbered_picture, not an index into a list. Two entries with the same number
    // are therefore the same picture shown again.
    int picture;
};

// One frame the decoded file must have: its delay in hundredths of a second, and the number of the
// picture seen once it is drawn.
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
        OutputFile output;
        GifWriter writer;
        std::string error;
        // The checks here are EXPECT because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(output.open(file, error)) << error;
        writer.begin(output, scale, display_colours);
        // The last entry is left for finish, so a list of one entry never calls add_picture at
        // all. The list must not be empty, since back() is read below.
        for (std::size_t at = 0; at + 1 < shown.size(); ++at) {
            // The picture is a temporary that dies at the end of this statement, so this also
            // requires the writer to be done with the caller's pixels when add_picture returns.
            writer.add_picture(numbered_picture(shown[at].picture).data(), shown[at].time_us);
        }
        EXPECT_TRUE(writer.finish(numbered_picture(shown.back().picture).data(),
                                  shown.back().time_us, error))
            << error;
        // The output is still open at this point, so the whole file must have reached the disc by
        // the time finish returns.
        return read_gif(file);
    }

    // Writes `pictures` one `step_us` apart, the last at the end of a run of `end_us`.
    static void write_pictures(const std::string& file, const std::vector<Picture>& pictures,
                               int scale, std::int64_t step_us, std::int64_t end_us,
                               const Palette& palette = display_colours) {
        OutputFile output;
        GifWriter writer;
        std::string error;
        ASSERT_TRUE(output.open(file, error)) << error;
        writer.begin(output, scale, palette);
        // Picture number `at` is added at `at` * `step_us`. The last one has no such time: it goes
        // to finish at `end_us`, and as a new picture at the very end it gets a frame of only
        // 2/100 s, taken from the one before.
        for (std::size_t at = 0; at + 1 < pictures.size(); ++at) {
            writer.add_picture(pictures[at].data(), std::int64_t(at) * step_us);
        }
        ASSERT_TRUE(writer.finish(pictures.back().data(), end_us, error)) << error;
    }
};

TEST_F(GifWriterFiles, FramesLastUntilTheNextPictureWithTheRoundingCarriedOver) {
    struct Case {
        const char* what;
        std::vector<Shown> shown;
        std::vector<Expected> frames;
    };
    // The 20 ms window runs from the frame's first picture, not from its latest. In the merging
    // case 19'999 still joins the frame of 0, 20'000 opens a new one, and 39'999 joins that. In
    // the long still, 700 s are 70'000 hundredths, more than the 65'535 a 16-bit delay holds, so a
    // second frame carries the other 4'465.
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
    // Numbers the files, so that each case reads back a file of its own.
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
        // The end is rounded half up to hundredths: a run of 1'005'000 us lasts 101 and one of
        // 1'004'000 us lasts 100. Whatever is merged, undone or shared, the delays must add up to
        // this.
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
    // A GIF table has a power of two of entries, so three colours need four. Counting exactly one
    // of each also means that the spare entry repeats none of the three.
    for (int colour : {0, 2, 3}) {
        EXPECT_EQ(
            std::count(animation.palette.begin(), animation.palette.end(), display_colours[colour]),
            1)
            << "colour " << colour;
    }
    ASSERT_EQ(animation.frames.size(), 2u);
    EXPECT_FALSE(animation.frames[0].local_palette);
    // Nothing lies under the first frame that could show through, so it must set every pixel
    // itself and names no transparent index.
    EXPECT_EQ(animation.frames[0].transparent_colour, -1);
    for (const GifFrame& frame : animation.frames) {
        EXPECT_EQ(frame.disposal, 1); // left in place for the next frame to draw over
    }
}

// The global table comes before the frames in the file, so it can serve only the colours known
// when the file begins. A frame with a colour from later needs a local table.
TEST_F(GifWriterFiles, TheGlobalTableHoldsTheColoursOfTheFramesHeldBackBeforeTheFileBegins) {
    // Pictures 1 to 3: colour 0 and a bar of colours 2 to 4, one each.
    std::vector<Picture> pictures;
    for (int n = 1; n <= 3; ++n) {
        pictures.push_back(numbered_picture(n));
    }
    struct Case {
        const char* what;
        GifWriter::Limits limits;
        std::vector<int> global_colours;
        int local_tables;
    };
    // With one byte allowed for the opening, the file begins after picture 1, with colours 0 and 2
    // alone. Pictures 2 and 3 bring colours 3 and 4, hence two local tables. The lists have 4 and
    // 2 colours, both powers of two, so the table size can be compared directly without a spare
    // entry.
    const Case cases[] = {
        {"the whole run held back", {}, {0, 2, 3, 4}, 0},
        {"only the first frame held back", {.opening_bytes = 1}, {0, 2}, 2},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string file = path("held-back");
        OutputFile output;
        GifWriter writer(example.limits);
        std::string error;
        ASSERT_TRUE(output.open(file, error)) << error;
        writer.begin(output, 1, display_colours);
        for (std::size_t at = 0; at + 1 < pictures.size(); ++at) {
            writer.add_picture(pictures[at].data(), std::int64_t(at) * 100'000);
        }
        ASSERT_TRUE(writer.finish(pictures.back().data(), 1'000'000, error)) << error;
        const GifAnimation animation = read_gif(file);
        ASSERT_EQ(animation.frames.size(), pictures.size());
        // All sixteen colours are counted, so a colour that does not belong in the table fails the
        // test just as a missing one does.
        for (int colour = 0; colour < 16; ++colour) {
            const bool held =
                std::find(example.global_colours.begin(), example.global_colours.end(), colour) !=
                example.global_colours.end();
            EXPECT_EQ(std::count(animation.palette.begin(), animation.palette.end(),
                                 display_colours[colour]),
                      held ? 1 : 0)
                << "colour " << colour;
        }
        EXPECT_EQ(animation.palette.size(), example.global_colours.size());
        EXPECT_EQ(std::count_if(animation.frames.begin(), animation.frames.end(),
                                [](const GifFrame& frame) { return frame.local_palette; }),
                  example.local_tables);
        for (std::size_t at = 0; at < pictures.size(); ++at) {
            EXPECT_EQ(animation.frames[at].picture, pictures[at]) << "frame " << at;
        }
    }
}

// A picture of colour 0 with a band of colours 1 to 13 in the first rows, so that the global
// table's indices are colour 0 first, then 1 to 13 by the band's widths, 14 and 15 last.
Picture banded_picture(int last_colour = 13) {
    Picture picture(std::size_t{screen_width} * screen_height, 0);
    // x runs on from band to band, so the bands lie side by side. Colour 1 is 39 pixels wide and
    // colour 13 is 27, 429 columns in all, which fits the 640 of a row. Each band is narrower than
    // the one before, so no two colours tie in number of pixels.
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
    // The pattern is given coordinates of the whole picture, not of the rectangle, so a pattern
    // keeps its phase wherever the rectangle starts.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            pixel(picture, x, y) = static_cast<std::uint8_t>(pattern(x, y));
        }
    }
}

// Colours 14 and 15 without a pattern LZW could find: many codes, in which each bit of code size
// counts more than a small table costs.
int noise_of_14_and_15(int x, int y) {
    // The value depends on the pixel's place alone, through its number in reading order, so the
    // same picture comes out on each call and at each scale. The products wrap in unsigned
    // arithmetic, which is well defined.
    std::uint64_t mixed = static_cast<std::uint64_t>(y) * screen_width + x;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebu;
    return (mixed ^ (mixed >> 31)) % 2 ? 14 : 15;
}

// The frame examined is the last of six. The ones before it set up a known global table and a
// known picture on screen, so that its coding depends only on what the case changes.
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
             // Ten pixels from x 100 to 550 in rows 210 to 255: the rectangle around them has 451
             // * 46 = 20'746 pixels, nearly all unchanged. Colour 1 and the transparent index are
             // all that is needed, which fits the smallest code size.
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
             // The bands stop at colour 7 here, so the global table has eight entries without 14
             // and 15. The 120 columns between the areas do not change. Two colours and a
             // transparent index make three, which fit a local table of four.
             fill(p, 0, 60, 260, 420, noise_of_14_and_15);
             fill(p, 380, 60, 640, 420, noise_of_14_and_15);
         },
         true, true, 2, 7},
        {"colours of small index over a whole area: the global table and a small code size",
         [](Picture& p) {
             // Colours 1 and 2 have the widest bands and so indices 1 and 2 in the global table. A
             // code size of 2 reaches indices 0 to 3, so it serves although the table itself is
             // larger.
             fill(p, 0, 10, 640, 480, [](int x, int y) { return (x + y) % 3 == 0 ? 1 : 2; });
         },
         false, false, 2},
        {"all sixteen colours new in every pixel: nothing left to be transparent",
         [](Picture& p) {
             // Sixteen colours use up the indices of a code size of 4, so a transparent one would
             // cost a fifth bit.
             fill(p, 0, 0, 640, 480, [](int x, int y) { return (x + 2 * y + 1) % 16; });
         },
         false, false, 4},
    };
    int number = 0;
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const Picture first = banded_picture(example.last_band_colour);
        Picture blinked = first;
        // One pixel away from the bands, in a colour the global table already has, so that the
        // blinks ask for no new colour.
        pixel(blinked, 600, 470) = 1;
        Picture second = first;
        example.change(second);
        for (int scale : {1, 2}) {
            SCOPED_TRACE("scale " + std::to_string(scale));
            const std::string file = path("coded" + std::to_string(number++));
            // An opening of the first frame alone: its colours are the global table's.
            OutputFile output;
            GifWriter writer(GifWriter::Limits{.opening_bytes = 1});
            std::string error;
            ASSERT_TRUE(output.open(file, error)) << error;
            writer.begin(output, scale, display_colours);
            // The pictures alternate, so each of the five is a frame of its own. The fifth is
            // `first` again, which leaves exactly the change of the case for the frame that finish
            // adds.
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
            // A transparent index must be named exactly when some pixel uses it, so both the index
            // and the count of pixels are checked.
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
    // Draws a number from 0 to `below` - 1 from the upper bits of a fixed sequence. The seed is a
    // constant, so each run tests the same pictures; adding or moving a draw changes all that
    // follow.
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
    };
    for (int step = 0; step < 20; ++step) {
        Picture picture = pictures.back();
        const int kind = step % 5;
        const int left = next(600), top = next(440);
        // Right and bottom are exclusive. The rectangle is at least one pixel wide and high, and
        // at most reaches the edge: with left 599, next(41) gives up to 40 and right is at most
        // 640.
        const int right = left + 1 + next(640 - left), bottom = top + 1 + next(480 - top);
        const int colour = next(16), other = next(16);
        if (kind == 0) {
            fill(picture, left, top, right, bottom, [&](int, int) { return colour; });
        } else if (kind == 1) {
            fill(picture, left, top, right, bottom,
                 [&](int x, int y) { return (x + y) % 4 ? colour : other; });
        } else if (kind == 2) {
            for (int dot = 0; dot < 200; ++dot) {
                // y is drawn in a statement of its own because the order in which arguments are
                // evaluated is not fixed. Two draws within one call could give other pictures with
                // another compiler.
                const int y = next(480);
                pixel(picture, next(640), y) = static_cast<std::uint8_t>(next(16));
            }
        } else {
            // Kind 3 goes back to the picture before the last, kind 4 stays with the last. The
            // first use of kind 3 is at step 3, when four pictures exist, so the index is valid.
            picture = pictures[pictures.size() - (kind == 3 ? 2 : 1)]; // back, or a blink
            const int y = next(480);
            // Flipping the lowest bit gives another colour from 0 to 15, so a picture of kind 4
            // differs from the one before it and is not taken for a repeat.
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
        // Steps of 100 ms are well beyond the 20 ms within which pictures merge, so each picture
        // must have a frame.
        write_pictures(file, pictures, scale, 100'000, std::int64_t(pictures.size() - 1) * 100'000);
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
        // The first frame cannot be transparent, so being below the number of later frames means
        // that at least one of those was coded without transparency too.
        EXPECT_LT(transparent, static_cast<int>(pictures.size()) - 1);
        EXPECT_GT(local, 0);
    }
}

// The records of a GIF file as read byte by byte, without a GIF library: what each frame's
// graphic control and image descriptor say.
struct RecordFrame {
    int flags = 0, delay_cs = 0, transparent = 0;
    int left = 0, top = 0, width = 0, height = 0, local_table = 0, code_size = 0;
};

// The sizes come from the file's header. `global_table` counts entries, not bytes, and `loops`
// stays -1 until the looping extension has been read.
struct Records {
    int width = 0, height = 0, global_table = 0, loops = -1;
    std::vector<RecordFrame> frames;
};

// Reads the records of `bytes`, a test failure at the first that is not as the writer makes it.
Records read_records(const std::string& bytes) {
    Records records;
    std::size_t at = 0;
    // Gives -1 past the end of the data. That ends a run of sub-blocks and matches no kind of
    // record, so a file cut short is reported as a failure and cannot loop for ever.
    const auto byte = [&]() -> int {
        return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at++]) : -1;
    };
    const auto number = [&] { return byte() | byte() << 8; };
    // The top bit says whether there is a table, the low three bits its size: flags of 0x83 mean 2
    // << 3 = 16 entries, and without the top bit the answer is 0. An entry takes three bytes.
    const auto table_entries = [](int flags) { return flags & 0x80 ? 2 << (flags & 7) : 0; };
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    at = 6;
    records.width = number();
    records.height = number();
    const int screen_flags = byte();
    EXPECT_EQ(screen_flags & 0xf8, 0xf0) << "a global table of 8-bit colours, unsorted";
    EXPECT_EQ(byte(), 0);
    EXPECT_EQ(byte(), 0);
    records.global_table = table_entries(screen_flags);
    at += 3 * std::size_t(records.global_table);
    // Joins the data of a chain of blocks, each led by its length, and steps over the empty block
    // that ends it.
    const auto sub_blocks = [&] {
        std::string data;
        for (int length = byte(); length > 0; length = byte()) {
            data += bytes.substr(at, std::size_t(length));
            at += std::size_t(length);
        }
        return data;
    };
    // One frame is filled from two records, the graphic control and then the image, and is stored
    // at the image. `controlled` is true between the two, which catches a control that is missing
    // or doubled.
    RecordFrame frame;
    bool controlled = false;
    for (int kind = byte(); kind != 0x3b; kind = byte()) {
        if (kind == 0x21 && bytes[at] == '\xff') {
            ++at;
            // The name's 11 bytes and the 3 of the second block are joined here. The length is
            // given because the text holds zero bytes, at which a plain literal would end. The
            // last two bytes are the loop count, where 0 means for ever.
            EXPECT_EQ(sub_blocks(), std::string("NETSCAPE2.0\1\0\0", 14));
            EXPECT_TRUE(records.frames.empty() && records.loops < 0) << "one loop, first";
            records.loops = 0;
        } else if (kind == 0x21 && bytes[at] == '\xf9') {
            ++at;
            const std::string control = sub_blocks();
            EXPECT_EQ(control.size(), 4u);
            EXPECT_FALSE(controlled) << "two graphic controls for one image";
            controlled = true;
            frame.flags = static_cast<std::uint8_t>(control[0]);
            // The bytes are made unsigned before they are joined, since char may be signed and a
            // value above 127 would otherwise spoil the delay.
            frame.delay_cs =
                static_cast<std::uint8_t>(control[1]) | static_cast<std::uint8_t>(control[2]) << 8;
            frame.transparent = static_cast<std::uint8_t>(control[3]);
        } else if (kind == 0x2c) {
            EXPECT_TRUE(controlled) << "an image without its graphic control";
            frame.left = number();
            frame.top = number();
            frame.width = number();
            frame.height = number();
            const int flags = byte();
            EXPECT_EQ(flags & 0x7f & ~7, 0) << "neither interlaced nor sorted";
            frame.local_table = table_entries(flags);
            at += 3 * std::size_t(frame.local_table);
            frame.code_size = byte();
            EXPECT_GE(frame.code_size, 2);
            EXPECT_LE(frame.code_size, 8);
            EXPECT_FALSE(sub_blocks().empty());
            records.frames.push_back(frame);
            controlled = false;
        } else {
            // An extension's label is only looked at, not consumed, until it is known, so `at` - 1
            // is still the place of the record's first byte. Reading stops here because the length
            // of an unknown record is not known.
            ADD_FAILURE() << "record " << kind << " at byte " << at - 1;
            return records;
        }
    }
    EXPECT_EQ(at, bytes.size()) << "bytes after the trailer";
    return records;
}

TEST_F(GifWriterFiles, TheFileIsGif89aRecordsFromHeaderToTrailerAsTheDecoderReadsThem) {
    const std::vector<Picture> pictures = changing_pictures();
    for (int scale : {1, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const std::string file = path("records" + std::to_string(scale));
        // The picture added last starts at 133 hundredths, and the one given to finish takes the
        // last 2 of 700'000. That leaves 699'865 for it: ten full delays of 65'535 and one of
        // 44'515, which is ten frames more than there are pictures.
        write_pictures(file, pictures, scale, 70'000, 7'000'000'000);
        const Records records = read_records(file_text(file));
        const GifAnimation animation = read_gif(file);
        EXPECT_EQ(records.width, 640 * scale);
        EXPECT_EQ(records.height, 480 * scale);
        EXPECT_EQ(records.global_table, static_cast<int>(animation.palette.size()));
        EXPECT_EQ(records.loops, 0);
        // The last picture lasts longer than one delay holds: frames that change nothing follow.
        ASSERT_EQ(records.frames.size(), pictures.size() + 10);
        ASSERT_EQ(animation.frames.size(), records.frames.size());
        for (std::size_t at = 0; at < records.frames.size(); ++at) {
            SCOPED_TRACE("frame " + std::to_string(at));
            const RecordFrame& frame = records.frames[at];
            const GifFrame& decoded = animation.frames[at];
            const bool transparent = decoded.transparent_colour >= 0;
            // The disposal method sits above the two lowest bits, so 4 is method 1, and the lowest
            // bit says that the transparent index counts. Without it the index byte is expected to
            // be 0xff.
            EXPECT_EQ(frame.flags, 4 | (transparent ? 1 : 0)) << "left in place, no user input";
            EXPECT_EQ(frame.transparent, transparent ? decoded.transparent_colour : 0xff);
            EXPECT_EQ(frame.delay_cs, decoded.delay_cs);
            EXPECT_EQ((std::array{frame.left, frame.top, frame.width, frame.height}),
                      (std::array{decoded.left, decoded.top, decoded.width, decoded.height}));
            EXPECT_LE(frame.left + frame.width, records.width);
            EXPECT_LE(frame.top + frame.height, records.height);
            EXPECT_EQ(frame.local_table, decoded.local_palette_size);
            EXPECT_EQ(frame.code_size, decoded.code_size);
        }
    }
}

TEST_F(GifWriterFiles, TheColoursAreThoseOfThePaletteGiven) {
    std::array<Rgb, 16> paper{};
    for (std::size_t colour = 0; colour < paper.size(); ++colour) {
        // The colours are taken in reverse order and moved by one step of green, so that a writer
        // using the screen's colours in place of the given palette would not match. read_gif below
        // is given the same palette to turn colours back into numbers.
        const Rgb& screen = display_colours[15 - colour];
        paper[colour] = {screen.red, static_cast<std::uint8_t>(screen.green ^ 1), screen.blue};
    }
    const std::vector<Picture> pictures = changing_pictures();
    write_pictures(path("paper"), pictures, 1, 100'000, 2'000'000, paper);
    const GifAnimation animation = read_gif(path("paper"), paper);
    ASSERT_EQ(animation.frames.size(), pictures.size());
    for (std::size_t at = 0; at < pictures.size(); ++at) {
        EXPECT_EQ(animation.frames[at].picture, pictures[at]) << "frame " << at;
    }
}

TEST_F(GifWriterFiles, AFrameAfterTheFirstCoversTheSmallestRectangleThatChanged) {
    Picture first(std::size_t{screen_width} * screen_height, 0);
    Picture second = first;
    // Each pixel sets an edge of the rectangle: the first its top, the second its left and bottom,
    // the third its right. From 20 to 639 is 620 columns and from 10 to 200 is 191 rows.
    pixel(second, 300, 10) = 4;
    pixel(second, 20, 200) = 9;
    pixel(second, 639, 150) = 2;
    OutputFile output;
    GifWriter writer;
    std::string error;
    ASSERT_TRUE(output.open(path("rectangle"), error)) << error;
    writer.begin(output, 1, display_colours);
    writer.add_picture(first.data(), 0);
    writer.add_picture(second.data(), 100'000);
    // Going back changes the same three pixels, so the rectangle is the same. The picture given to
    // finish is this one again and adds no frame.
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
        // Both bars start at x 0. The change runs from the old bar in row 107 down to the new one
        // in row 360, and is as wide as the longer bar, 261 pixels. The rectangle is enlarged
        // along with the pixels.
        EXPECT_EQ(animation.frames[1].top, (100 + 7) * scale);
        EXPECT_EQ(animation.frames[1].width, 261 * scale);
    }
}

TEST_F(GifWriterFiles, SaysWhenTheFileCannotBeWritten) {
    std::string error;
    {
        // Its file is opened before the writer begins, and says why it cannot be.
        OutputFile output;
        EXPECT_FALSE(output.open("/nonexistent-folder/run.gif", error));
        EXPECT_NE(error.find("/nonexistent-folder/run.gif"), std::string::npos);
    }
    // On Linux this device can be opened, but writes to it fail as on a full disc. Where it does
    // not exist, this part is skipped.
    if (fs::exists("/dev/full")) {
        OutputFile output;
        GifWriter writer;
        error.clear();
        // The header may still sit in the buffer; the frames fill it and the writes fail.
        if (output.open("/dev/full", error)) {
            writer.begin(output, 1, display_colours);
            for (int n = 0; n < 50; ++n) {
                writer.add_picture(numbered_picture(n).data(), n * 100'000);
            }
            // A failure while pictures are being added shows up here, in the result of finish and
            // its message. If the open has already failed, the message comes from there, and the
            // check below holds for both.
            EXPECT_FALSE(writer.finish(numbered_picture(99).data(), 6'000'000, error));
        }
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    }
}

} // namespace

// The render tool's pictures from the command line: the animated GIF of a run, and the PNG, GIF
// and snapshot pictures enlarged by --scale.
#include "platform/render/render_cli.h"
#include "shell/shell.h"
#include "tests/support_files.h"
#include "tests/support_images.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs of the render tool, each with a folder of the test's own for its files and snapshots.
class RenderPictures : public FolderTest {
  protected:
    // Runs the English render tool in `where`, the test's folder unless told: the status, and
    // what it wrote to standard error.
    int render(const std::vector<std::string>& arguments, std::string* errors = nullptr,
               const fs::path& where = {}) const {
        std::ostringstream output, messages;
        const int status = render_tool(
            arguments, run_program, (where.empty() ? folder() : where).string(), output, messages);
        if (errors != nullptr) {
            *errors = messages.str();
        }
        return status;
    }
};

// The celestial vault without the vault, stopped by the time limit at a known moment.
const std::string vault_keys =
    "C{WAIT 1}50{ENTER}n{ENTER}{SHOT stage}{WAIT 4}{SHOT later}{WAIT 99}";
constexpr int vault_seconds = 12;

TEST_F(RenderPictures, TheGifLastsTheRunAndEndsWithThePngPicture) {
    ASSERT_EQ(render({"--keys", vault_keys, "--max-seconds", std::to_string(vault_seconds), "--gif",
                      path("run.gif"), "--png", path("end.png")}),
              render_out_of_time_status);
    const GifAnimation gif = read_gif(path("run.gif"));
    ASSERT_GE(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.loops_for_ever);
    EXPECT_EQ(gif.total_cs(), vault_seconds * 100);
    EXPECT_EQ(gif.frames.back().picture, read_png(path("end.png")).pixels);
}

TEST_F(RenderPictures, ScaleEnlargesThePngTheGifAndTheSnapshots) {
    // Each scale in a folder of its own, for the snapshots.
    const fs::path small = folder() / "scale-1";
    const fs::path large = folder() / "scale-3";
    for (const fs::path* here : {&small, &large}) {
        fs::create_directories(*here);
        const std::string scale = here == &small ? "1" : "3";
        ASSERT_EQ(render({"--keys", vault_keys, "--max-seconds", std::to_string(vault_seconds),
                          "--scale", scale, "--gif", *here / "run.gif", "--png", *here / "end.png"},
                         nullptr, *here),
                  render_out_of_time_status);
    }
    for (const char* name : {"end.png", "stage.png", "later.png"}) {
        SCOPED_TRACE(name);
        const PngImage one = read_png(small / name);
        const PngImage three = read_png(large / name);
        EXPECT_EQ(three.width, 1920u);
        EXPECT_EQ(three.height, 1440u);
        EXPECT_EQ(three.palette, one.palette);
        EXPECT_EQ(three.pixels, enlarged(one.pixels, 3));
    }
    const GifAnimation one = read_gif(small / "run.gif");
    const GifAnimation three = read_gif(large / "run.gif");
    EXPECT_EQ(three.width, 1920);
    EXPECT_EQ(three.height, 1440);
    EXPECT_EQ(three.palette, one.palette);
    ASSERT_EQ(three.frames.size(), one.frames.size());
    for (std::size_t at = 0; at < one.frames.size(); ++at) {
        SCOPED_TRACE("frame " + std::to_string(at));
        EXPECT_EQ(three.frames[at].delay_cs, one.frames[at].delay_cs);
        EXPECT_EQ(three.frames[at].picture, enlarged(one.frames[at].picture, 3));
    }
}

// What a picture of colour numbers shows in `palette`, pixel by pixel.
std::vector<Rgb> shown(const std::vector<std::uint8_t>& picture, const std::vector<Rgb>& palette) {
    std::vector<Rgb> colours;
    colours.reserve(picture.size());
    for (std::uint8_t colour : picture) {
        colours.push_back(colour < palette.size() ? palette[colour] : Rgb{1, 2, 3});
    }
    return colours;
}

std::vector<Rgb> colour_list(const Palette& palette) {
    return {palette.begin(), palette.end()};
}

// The same run plain and with --paper, --colour-safe or both (and enlarged with them): every pixel
// of every picture shows the chosen palette's colour of the colour number the plain picture has
// there.
TEST_F(RenderPictures, EachPaletteShowsTheColourNumbersOfThePlainPicture) {
    struct Case {
        std::vector<std::string> options;
        const Palette& palette;
    };
    const Case cases[] = {
        {{"--paper"}, paper_colours},
        {{"--colour-safe"}, colour_safe_screen_colours},
        {{"--colour-safe", "--paper"}, colour_safe_paper_colours},
        {{"--paper", "--colour-safe"}, colour_safe_paper_colours},
    };
    const fs::path plain = folder() / "plain";
    fs::create_directories(plain);
    ASSERT_EQ(render({"--keys", vault_keys, "--max-seconds", std::to_string(vault_seconds), "--gif",
                      plain / "run.gif", "--png", plain / "end.png"},
                     nullptr, plain),
              render_out_of_time_status);
    const PngImage end = read_png(plain / "end.png");
    std::vector<bool> used(16);
    for (std::uint8_t colour : end.pixels) {
        used.at(colour) = true;
    }
    EXPECT_GE(std::count(used.begin(), used.end(), true), 4) << "a picture of several colours";
    // A GIF numbers its colours its own way: each frame is read back to colour numbers through
    // the palette it must show, which fails on any colour outside it.
    const GifAnimation screen = read_gif(plain / "run.gif", display_colours);
    ASSERT_GE(screen.frames.size(), 3u);

    for (std::size_t at = 0; at < std::size(cases); ++at) {
        const Case& c = cases[at];
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const fs::path here = folder() / ("chosen-" + std::to_string(at));
        fs::create_directories(here);
        std::vector<std::string> arguments = {"--keys",        vault_keys,
                                              "--max-seconds", std::to_string(vault_seconds),
                                              "--gif",         here / "run.gif",
                                              "--png",         here / "end.png",
                                              "--scale",       "2"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(render(arguments, nullptr, here), render_out_of_time_status);
        for (const char* name : {"end.png", "stage.png", "later.png"}) {
            SCOPED_TRACE(name);
            const PngImage shown_plain = read_png(plain / name);
            const PngImage chosen = read_png(here / name);
            EXPECT_EQ(chosen.palette, colour_list(c.palette));
            // The indices stay the colour numbers: only the palette differs.
            EXPECT_EQ(chosen.pixels, enlarged(shown_plain.pixels, 2));
            EXPECT_EQ(shown(chosen.pixels, chosen.palette),
                      shown(enlarged(shown_plain.pixels, 2), colour_list(c.palette)));
        }
        const GifAnimation printed = read_gif(here / "run.gif", c.palette);
        ASSERT_EQ(printed.frames.size(), screen.frames.size());
        for (std::size_t frame = 0; frame < screen.frames.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(printed.frames[frame].delay_cs, screen.frames[frame].delay_cs);
            EXPECT_EQ(printed.frames[frame].picture, enlarged(screen.frames[frame].picture, 2));
        }
    }
}

TEST_F(RenderPictures, TheNewOptionsAreChecked) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string range = "--scale needs a whole number from 1 to 8, not ";
    const Case cases[] = {
        {{"--scale", "0"}, range + "\"0\""},
        {{"--scale", "9"}, range + "\"9\""},
        {{"--scale", "1.5"}, range + "\"1.5\""},
        {{"--scale", "02"}, range + "\"02\""},
        {{"--scale", "+2"}, range + "\"+2\""},
        {{"--scale="}, range + "\"\""},
        {{"--scale", "2", "--scale", "2"}, "--scale is given more than once"},
        {{"--paper=yes"}, "--paper takes no value"},
        {{"--paper", "--paper"}, "--paper is given more than once"},
        {{"--colour-safe=yes"}, "--colour-safe takes no value"},
        {{"--colour-safe", "--colour-safe"}, "--colour-safe is given more than once"},
        {{"--gif"}, "--gif needs a value (FILE)"},
        {{"--gif", ""}, "--gif needs a file name"},
        {{"--gif", path("a"), "--png", path("a")}, "would both write"},
        {{"--keys", "{SHOT a}", "--gif", path("a.png")}, "would both write"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(::testing::PrintToString(example.arguments));
        std::string errors;
        EXPECT_EQ(render(example.arguments, &errors), render_usage_status);
        EXPECT_NE(errors.find(example.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(path("a"))) << "nothing is written";
    }
}

TEST_F(RenderPictures, AGifThatCannotBeWrittenIsStatusFour) {
    std::string errors;
    EXPECT_EQ(render({"--keys", "{WAIT 1}", "--gif", path("missing/run.gif")}, &errors),
              render_write_failed_status);
    EXPECT_NE(errors.find("missing/run.gif"), std::string::npos) << errors;
}

} // namespace

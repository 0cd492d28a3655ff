// The render tool's pictures from the command line: the animated GIF of a run, and the PNG, GIF
// and snapshot pictures enlarged by --scale.
#include "platform/headless/render_cli.h"
#include "shell/shell.h"
#include "tests/support_images.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, for the files and the snapshots of a run; removed afterwards.
struct RunFolder {
    fs::path folder;
    explicit RunFolder(const std::string& name)
        : folder(fs::temp_directory_path() /
                 ("solvardo-pictures-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~RunFolder() { fs::remove_all(folder); }
    std::string operator/(const std::string& name) const { return (folder / name).string(); }

    // Runs the English render tool here; the status, and what it wrote to standard error.
    int render(const std::vector<std::string>& arguments, std::string* errors = nullptr) const {
        std::ostringstream output, messages;
        const int status = render_tool(arguments, run_program, folder.string(), output, messages);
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

TEST(RenderPictures, TheGifLastsTheRunAndEndsWithThePngPicture) {
    RunFolder here("gif");
    ASSERT_EQ(here.render({"--keys", vault_keys, "--max-seconds", std::to_string(vault_seconds),
                           "--gif", here / "run.gif", "--png", here / "end.png"}),
              render_out_of_time_status);
    const GifAnimation gif = read_gif(here / "run.gif");
    ASSERT_GE(gif.frames.size(), 3u);
    EXPECT_TRUE(gif.loops_for_ever);
    EXPECT_EQ(gif.total_cs(), vault_seconds * 100);
    EXPECT_EQ(gif.frames.back().picture, read_png(here / "end.png").pixels);
}

TEST(RenderPictures, ScaleEnlargesThePngTheGifAndTheSnapshots) {
    RunFolder small("scale-1");
    RunFolder large("scale-3");
    for (const RunFolder* here : {&small, &large}) {
        const std::string scale = here == &small ? "1" : "3";
        ASSERT_EQ(here->render({"--keys", vault_keys, "--max-seconds",
                                std::to_string(vault_seconds), "--scale", scale, "--gif",
                                *here / "run.gif", "--png", *here / "end.png"}),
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

TEST(RenderPictures, TheNewOptionsAreChecked) {
    RunFolder here("options");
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
        {{"--gif"}, "--gif needs a value (FILE)"},
        {{"--gif", ""}, "--gif needs a file name"},
        {{"--gif", here / "a", "--png", here / "a"}, "would both write"},
        {{"--keys", "{SHOT a}", "--gif", here / "a.png"}, "would both write"},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(::testing::PrintToString(example.arguments));
        std::string errors;
        EXPECT_EQ(here.render(example.arguments, &errors), render_usage_status);
        EXPECT_NE(errors.find(example.message), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(here / "a")) << "nothing is written";
    }
}

TEST(RenderPictures, AGifThatCannotBeWrittenIsStatusFour) {
    RunFolder here("unwritable");
    std::string errors;
    EXPECT_EQ(here.render({"--keys", "{WAIT 1}", "--gif", here / "missing/run.gif"}, &errors),
              render_write_failed_status);
    EXPECT_NE(errors.find("missing/run.gif"), std::string::npos) << errors;
}

} // namespace

/*
 * Checks the writers of pictures, text and sound, and the render tool run inside the test process.
 * One sample snapshot goes straight to the PNG and text writers, and its cells and pixels are
 * looked for in what comes out. For whole runs, a small program that echoes its keys is handed to
 * the tool, so the exit status, the messages and the files can be worked out from the key script.
 * Files go to a folder that belongs to the test.
 */
#include "platform/render/png_writer.h"
#include "platform/render/render_cli.h"
#include "platform/render/text_dump.h"
#include "platform/render/wav_writer.h"
#include "services/picture_view.h"
#include "services/services.h"
#include "tests/support_edition.h"
#include "tests/support_files.h"
#include "tests/support_images.h"
#include "tests/support_sound.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Render tests that write files, each in a folder of its own.
class RenderFiles : public FolderTest {};

// A picture with every colour and a few printed cells.
Snapshot sample_snapshot() {
    Snapshot snapshot;
    snapshot.pixels.assign(screen_width * screen_height, 0);
    // Row 7 cycles through the colour numbers 0 to 15, and the last pixel is set as well, so a
    // picture cut short would not compare equal.
    for (int x = 0; x < screen_width; ++x) {
        MutablePictureView(snapshot.pixels.data()).at(x, 7) = static_cast<std::uint8_t>(x % 16);
    }
    snapshot.pixels[screen_width * screen_height - 1] = 15;
    // Cells are numbered row * 80 + column: 79 is the last column of the first row, and 29 * 80
    // the first column of the last row.
    snapshot.cells[0] = {'A', 14, true};
    snapshot.cells[79] = {0xF8, 12, true};
    snapshot.cells[29 * 80] = {'z', 3, true};
    snapshot.cells[1] = {'Q', 9, false}; // blanked: nothing shows
    return snapshot;
}

TEST(DisplayPalette, ShowsEachLevelOfSixtyFourAsEightBits) {
    const std::array<Rgb, 16>& palette = display_colours;
    // Widened to int so that a failed comparison prints numbers rather than characters.
    auto rgb = [&](int colour) {
        return std::array<int, 3>{palette[colour].red, palette[colour].green, palette[colour].blue};
    };
    EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
    // On a scale of 0 to 63, level 42 becomes 42 * 255 / 63 = 170 and level 21 becomes 85.
    EXPECT_EQ(rgb(1), (std::array<int, 3>{0, 0, 170}));
    EXPECT_EQ(rgb(6), (std::array<int, 3>{170, 85, 0}));
    EXPECT_EQ(rgb(9), (std::array<int, 3>{85, 85, 255}));
    EXPECT_EQ(rgb(14), (std::array<int, 3>{255, 255, 85}));
    EXPECT_EQ(rgb(15), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(RenderFiles, PngIsThePictureWithColourNumbersAsPaletteIndices) {
    Snapshot snapshot = sample_snapshot();
    std::string error;
    OutputFile file;
    ASSERT_TRUE(file.open(path("picture.png"), error)) << error;
    ASSERT_TRUE(write_png(file, snapshot, error)) << error;
    PngImage image = read_png(path("picture.png"));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_EQ(image.bit_depth, 8);
    EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(image.palette.size(), 16u);
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(image.palette[colour].red, display_colours[colour].red);
        EXPECT_EQ(image.palette[colour].green, display_colours[colour].green);
        EXPECT_EQ(image.palette[colour].blue, display_colours[colour].blue);
    }
    // Compares palette indices, not colours: the file must keep the colour numbers themselves.
    EXPECT_EQ(image.pixels, snapshot.pixels);
    OutputFile missing;
    // A folder that does not exist is reported when the file is opened, before any picture is
    // written.
    EXPECT_FALSE(missing.open(path("missing/picture.png"), error));
    EXPECT_NE(error.find("missing/picture.png"), std::string::npos);
}

TEST(TextDump, ListsCharactersThenColours) {
    std::string dump = text_dump(sample_snapshot());
    const std::vector<std::string> lines = lines_of(dump);
    // 30 rows of characters, the line "--", then 30 rows of colours.
    ASSERT_EQ(lines.size(), 61u);
    // Code 0xF8 is the degree sign in code page 437 and takes two bytes in UTF-8, so this line has
    // 80 columns but 81 bytes. The blanked 'Q' is one of the 78 blanks.
    EXPECT_EQ(lines[0], std::string("A").append(78, ' ').append("\xC2\xB0"));
    EXPECT_EQ(lines[29], std::string("z").append(79, ' '));
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[30], "--");
    // A colour is one hexadecimal digit: 14 is e and 12 is c. The blanked cell shows 0, not its 9.
    EXPECT_EQ(lines[31], std::string("e").append(78, '0').append("c"));
    EXPECT_EQ(lines[60], std::string("3").append(79, '0'));
    EXPECT_EQ(dump.back(), '\n');
}

TEST_F(RenderFiles, WavHoldsTheSamplesAsMonoSixteenBit) {
    std::string error;
    ASSERT_TRUE(write_wav(path("sound.wav"), {0, 1, -1, 32767, -32768}, error)) << error;
    std::string wav = file_text(path("sound.wav"));
    // A header of 44 bytes, then five samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 10u);
    auto number = [&](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        // WAV numbers are little-endian, so the loop starts at the highest byte. The cast keeps a
        // byte above 0x7F from being sign-extended over the rest.
        for (int byte = bytes - 1; byte >= 0; --byte) {
            value = value << 8 | static_cast<std::uint8_t>(wav[at + byte]);
        }
        return value;
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, its own field included: 54 - 8 = 46.
    EXPECT_EQ(number(4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(number(20, 2), 1u); // PCM
    EXPECT_EQ(number(22, 2), 1u); // mono
    EXPECT_EQ(number(24, 4), std::uint32_t(sound_sample_rate_hz));
    EXPECT_EQ(number(34, 2), 16u); // bits a sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(number(40, 4), 10u);
    EXPECT_EQ(number(46, 2), 1u);
    // The samples start at byte 44, so this is the third one: -1 in two's complement.
    EXPECT_EQ(number(48, 2), 0xFFFFu);
    EXPECT_EQ(number(50, 2), 0x7FFFu);
    EXPECT_EQ(number(52, 2), 0x8000u);
}

// A small program for the tool: prints each key it reads, beeps once, ends on "q".
void key_printer() {
    play("l16o4c");
    // The loop has no end of its own but "q"; when the script runs out first, the run is ended
    // from within a call. The first key lands in row 2, column 1, and each later one a column
    // further.
    for (int column = 1;; ++column) {
        std::string key = wait_key();
        if (key == "q") {
            end_program();
        }
        locate(2, column);
        print_text(key);
    }
}

TEST_F(RenderFiles, ExitStatusTellsHowTheRunEnded) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        // A mistake on the command line is followed by the usage; one in the script is not.
        bool usage = false;
    };
    const Case cases[] = {
        {{"--keys", "ab"}, 0}, // script done
        {{"--keys=abq"}, 0},   // the program's own end
        {{"--keys", "a{WAIT 30}b", "--max-seconds", "10"}, 3},
        {{"--keys", "a{WAIT"}, 2},                      // malformed script
        {{"--keys", "{SHOT ../x}"}, 2},                 //
        {{"--keys-file", "nowhere.txt"}, 2},            //
        {{"--clock", "25:00:00"}, 2, true},             //
        {{"--max-seconds", "-1"}, 2, true},             //
        {{"--max-seconds", "ten"}, 2, true},            //
        {{"--frames", "3"}, 2, true},                   // unknown option
        {{"--png"}, 2, true},                           // a value missing
        {{"--keys", "a", "--keys-file", "-"}, 2, true}, // two scripts
    };
    for (const Case& test : cases) {
        std::ostringstream output, errors;
        EXPECT_EQ(render_tool(test.arguments, key_printer, folder().string(), output, errors),
                  test.status)
            << test.arguments[0] << ' ' << errors.str();
        // Compared as a yes or no, so a usage text that appears where none belongs fails too.
        EXPECT_EQ(errors.str().find("Usage:") != std::string::npos, test.usage)
            << test.arguments[0];
        // A script mistake must be one line, counted by its line breaks.
        if (test.status == 2 && !test.usage) {
            const std::string said = errors.str();
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
    std::ostringstream output, errors;
    EXPECT_EQ(render_tool({"--keys", "ab{WAIT"}, key_printer, folder().string(), output, errors),
              2);
    // The keys "a" and "b" take positions 1 and 2, so the broken item starts at 3.
    EXPECT_NE(errors.str().find("position 3, item \"{WAIT"), std::string::npos) << errors.str();
    EXPECT_EQ(render_tool({"--help"}, key_printer, folder().string(), output, errors), 0);
    // The stream is shared with the failed run above, so finding the usage at 0 also shows that
    // run wrote nothing to it.
    EXPECT_EQ(output.str().find("Usage:"), 0u);
}

TEST_F(RenderFiles, CtrlBreakStopsTheDutchEditionOnly) {
    std::ostringstream output, errors;
    EXPECT_EQ(render_tool({"--keys", "a{BREAK}"}, key_printer, folder().string(), output, errors),
              0);
    // Holds for the rest of the test; the run above used the edition in force before it.
    EditionScope dutch(dutch_edition);
    // The break message goes to the process's standard error, not to the stream passed in, so the
    // capture has to start before the run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(render_tool({"--keys", "a{BREAK}"}, key_printer, folder().string(), output, errors),
              1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("*Break*"), std::string::npos);
}

TEST_F(RenderFiles, WritesTheFilesAskedForEvenWhenTimeRunsOut) {
    std::ostringstream errors;
    // The wait of 100 seconds passes the limit of 20, so "z" is never typed, while the snapshot is
    // taken between "x" and "y".
    int status =
        render_tool({"--keys", "x{SHOT after-x}y{WAIT 100}z", "--png", path("end.png"), "--text",
                     path("end.txt"), "--wav", path("end.wav"), "--max-seconds", "20"},
                    key_printer, folder().string(), errors, errors);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(read_png(path("end.png")).pixels.size(), 640u * 480u);
    // Row 2 starts after 80 one-byte columns and a line break, at byte 81.
    EXPECT_EQ(file_text(path("end.txt")).substr(81, 3), "xy ");
    EXPECT_EQ(file_text(path("after-x.txt")).substr(81, 3), "x  ");
    EXPECT_EQ(read_png(path("after-x.png")).width, 640u);
    // Longer than the bare header, so the beep or the silence around it was written.
    EXPECT_GT(fs::file_size(path("end.wav")), 44u);

    EXPECT_EQ(render_tool({"--png", path("no/such/dir.png")}, key_printer, folder().string(),
                          errors, errors),
              render_write_failed_status);
}

} // namespace

// A run recorded as a GIF while the headless backend presents it, decoded again with giflib and
// held against the pictures the backend presented at the same program times.
#include "platform/headless/headless.h"
#include "platform/render/gif_writer.h"
#include "services/services.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_files.h"
#include "tests/support_heap.h"
#include "tests/support_images.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Picture = std::vector<std::uint8_t>;

struct Presented {
    std::int64_t time_us;
    Picture picture;
};

struct Recording {
    RunResult result;
    std::vector<Presented> presented;
    GifAnimation gif;

    // The picture the backend showed at `time_us`: the last one presented by then.
    const Picture& shown_at(std::int64_t time_us) const {
        auto after = std::upper_bound(
            presented.begin(), presented.end(), time_us,
            [](std::int64_t time, const Presented& moment) { return time < moment.time_us; });
        return after == presented.begin() ? presented.front().picture : std::prev(after)->picture;
    }
    // Whether the backend showed `picture` at some moment from `from_us` to `to_us`.
    bool shown_between(const Picture& picture, std::int64_t from_us, std::int64_t to_us) const {
        if (shown_at(from_us) == picture) {
            return true;
        }
        return std::any_of(presented.begin(), presented.end(), [&](const Presented& moment) {
            return moment.time_us > from_us && moment.time_us <= to_us && moment.picture == picture;
        });
    }
    // When frame `index` of the GIF starts, in microseconds of program time.
    std::int64_t frame_start_us(std::size_t index) const {
        std::int64_t cs = 0;
        for (std::size_t at = 0; at < index; ++at) {
            cs += gif.frames[at].delay_cs;
        }
        return cs * 10'000;
    }
    // The GIF's picture at `time_us`.
    const Picture& gif_at(std::int64_t time_us) const {
        std::size_t index = 0;
        while (index + 1 < gif.frames.size() && frame_start_us(index + 1) <= time_us) {
            ++index;
        }
        return gif.frames[index].picture;
    }
};

// Runs recorded as a GIF in a folder of the test's own.
class GifRecording : public FolderTest {
  protected:
    // Runs the program with these keys and records it: what was presented, and the GIF read back.
    Recording record(const std::function<void()>& program, const std::string& keys) const {
        Recording recording;
        OutputFile output;
        GifWriter writer;
        std::string error;
        EXPECT_TRUE(output.open(path("run.gif"), error)) << error;
        writer.begin(output, 1, display_colours);
        RunOptions options = edition_run_options(keys);
        options.on_present = [&](const std::uint8_t* pixels, std::int64_t now_us) {
            EXPECT_TRUE(recording.presented.empty() ||
                        recording.presented.back().time_us <= now_us);
            recording.presented.push_back({now_us, Picture(pixels, pixels + 640 * 480)});
            writer.add_picture(pixels, now_us);
        };
        recording.result = run_headless(program, options);
        EXPECT_TRUE(
            writer.finish(recording.result.final.pixels.data(), recording.result.elapsed_us, error))
            << error;
        recording.gif = read_gif(path("run.gif"));
        return recording;
    }
};

// Away from the moments when the picture changed, the GIF shows what the backend presented (at
// `least_compared` such moments at least); the last frame is the picture at the end; the delays
// add up to the program time.
void expect_gif_follows_presentation(const Recording& recording, int least_compared) {
    const GifAnimation& gif = recording.gif;
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_EQ(gif.total_cs(), (recording.result.elapsed_us + 5'000) / 10'000);
    EXPECT_EQ(gif.frames.back().picture, recording.result.final.pixels);

    // A change merges into a frame up to 20 ms before it, and start times are rounded to 5 ms.
    constexpr std::int64_t settle_us = 30'000;
    std::vector<std::int64_t> samples;
    for (std::size_t at = 0; at < gif.frames.size(); ++at) {
        const std::int64_t end_us = recording.frame_start_us(at + 1);
        samples.push_back((recording.frame_start_us(at) + end_us) / 2);
    }
    const auto& presented = recording.presented;
    for (std::size_t at = 0; at < presented.size(); ++at) {
        const std::int64_t end_us =
            at + 1 < presented.size() ? presented[at + 1].time_us : recording.result.elapsed_us;
        samples.push_back((presented[at].time_us + end_us) / 2);
    }
    int compared = 0;
    for (std::int64_t time_us : samples) {
        const bool settled =
            std::none_of(presented.begin(), presented.end(), [&](const Presented& moment) {
                return moment.time_us > time_us - settle_us &&
                       moment.time_us <= time_us + settle_us;
            });
        if (!settled || time_us + settle_us > recording.result.elapsed_us) {
            continue;
        }
        ++compared;
        EXPECT_TRUE(recording.gif_at(time_us) == recording.shown_at(time_us))
            << "at " << time_us << " us";
    }
    EXPECT_GE(compared, least_compared);
}

TEST_F(GifRecording, TheVaultBuildingUpIsThePicturesPresentedAtTheirTimes) {
    const Recording recording = record(run_program, "C{WAIT 1}50{ENTER}y{ENTER}{WAIT 30}");
    expect_gif_follows_presentation(recording, 20);
    // The eight stages with their pauses are there as frames of their own.
    EXPECT_GE(recording.gif.frames.size(), 8u);
}

TEST_F(GifRecording, TheSweepMergesPicturesWithinTwentyMillisecondsIntoTheLast) {
    const Recording recording = record(run_program, "S{WAIT 1}50{ENTER}{WAIT 8}");
    expect_gif_follows_presentation(recording, 3); // the menu; the sweep never settles

    // The sweep presents faster than 50 pictures a second.
    const auto& presented = recording.presented;
    const std::int64_t sweep_start_us = presented.back().time_us - 7'000'000;
    const auto in_sweep = std::count_if(presented.begin(), presented.end(),
                                        [&](const auto& m) { return m.time_us >= sweep_start_us; });
    ASSERT_GT(in_sweep, 7 * 50);

    const GifAnimation& gif = recording.gif;
    int sweep_frames = 0;
    for (std::size_t at = 0; at < gif.frames.size(); ++at) {
        SCOPED_TRACE("frame " + std::to_string(at));
        const std::int64_t start_us = recording.frame_start_us(at);
        const std::int64_t end_us = recording.frame_start_us(at + 1);
        EXPECT_GE(gif.frames[at].delay_cs, 2);
        if (at + 2 >= gif.frames.size()) {
            continue; // the end of the run: see expect_gif_follows_presentation
        }
        // The frame shows the last picture presented within 20 ms of its start (5 ms of rounding
        // on either side), which stayed until the next frame started.
        EXPECT_TRUE(
            recording.shown_between(gif.frames[at].picture, start_us - 5'000, start_us + 25'000));
        EXPECT_TRUE(
            recording.shown_between(gif.frames[at].picture, end_us - 5'001, end_us + 4'999));
        // Nothing else was presented from 20 ms after its start until the next frame, but for a
        // picture that gave way to the frame's own within 20 ms (a frame that came back to the
        // picture before it adds its time to that one): no picture is lost beyond what the
        // merging takes.
        for (const Presented& moment : presented) {
            if (moment.time_us > start_us + 25'000 && moment.time_us < end_us - 5'000) {
                EXPECT_TRUE(moment.picture == gif.frames[at].picture ||
                            recording.shown_between(gif.frames[at].picture, moment.time_us,
                                                    moment.time_us + 20'000))
                    << "lost: the picture at " << moment.time_us << " us";
            }
        }
        sweep_frames += start_us >= sweep_start_us ? 1 : 0;
    }
    // About two presentations to a frame: 30 frames a second, not 60 and not a handful.
    EXPECT_GT(sweep_frames, 7 * 25);
    EXPECT_LT(sweep_frames, 7 * 50);
}

TEST_F(GifRecording, MemoryStaysFlatHoweverLongTheRecording) {
    // A minute of the sweep: thousands of frames, written as they come (to a device, not a file,
    // so that no disc fills), while the heap is sampled at every presentation.
    OutputFile output;
    GifWriter writer;
    std::string error;
    ASSERT_TRUE(output.open("/dev/null", error)) << error;
    writer.begin(output, 2, display_colours);
    std::size_t settled_peak = 0;
    std::size_t later_peak = 0;
    int presented = 0;
    RunOptions options = edition_run_options("S{WAIT 1}50{ENTER}{WAIT 60}");
    options.on_present = [&](const std::uint8_t* pixels, std::int64_t now_us) {
        writer.add_picture(pixels, now_us);
        ++presented;
        std::size_t& peak = now_us < 10'000'000 ? settled_peak : later_peak;
        peak = std::max(peak, heap_bytes_in_use());
    };
    const RunResult result = run_headless(run_program, options);
    EXPECT_TRUE(writer.finish(result.final.pixels.data(), result.elapsed_us, error)) << error;
    EXPECT_GT(presented, 50 * 60);
    EXPECT_LE(later_peak, settled_peak + 64 * 1024)
        << "the heap grew from " << settled_peak << " to " << later_peak << " bytes";
}

TEST_F(GifRecording, ARunWithoutChangeIsOneFrame) {
    struct Case {
        const char* what;
        std::function<void()> program;
        std::string keys;
        int delay_cs;
    };
    const Case cases[] = {
        {"a line, then a wait",
         [] {
             set_mode();
             draw_line({10, 10}, {600, 400}, 14);
             wait_seconds(5);
         },
         "{WAIT 6}", 500},
        {"nothing at all", [] {}, "", 0},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.what);
        const Recording recording = record(example.program, example.keys);
        ASSERT_EQ(recording.gif.frames.size(), 1u);
        EXPECT_EQ(recording.gif.frames[0].delay_cs, example.delay_cs);
        EXPECT_EQ(recording.gif.frames[0].picture, recording.result.final.pixels);
    }
}

} // namespace

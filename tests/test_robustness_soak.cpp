// Each screen left alone for hours of program time, across midnight: the heap does not grow after
// the first stretch, the picture at the end is the one the screen showed within its first cycle,
// and the program answers the next keys as if no time had passed. One hour by default;
// SOLVARDO_SOAK_HOURS=24 (scripts/soak.sh) runs a whole day.
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_heap.h"
#include "text/texts.h"
#include "views/solar_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr std::int64_t second_us = 1'000'000;
constexpr std::int64_t hour_us = 3600 * second_us;
// Heap that may come and go between two samples without being a leak.
constexpr std::size_t heap_slack = 64 * 1024;

std::int64_t soak_us() {
    const char* hours = std::getenv("SOLVARDO_SOAK_HOURS");
    return std::llround((hours != nullptr ? std::atof(hours) : 1.0) * hour_us);
}

// The first stretch, in which the heap may still settle: an hour of a day's soak, never less
// than five minutes.
std::int64_t warm_up_us() {
    return std::max<std::int64_t>(soak_us() / 24, 300 * second_us);
}

std::string soak_script() {
    return "{WAIT " + std::to_string(soak_us() / second_us) + "}{SHOT soaked}";
}

bool shows(int row, int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text_cell(row, column + static_cast<int>(i)).character !=
            static_cast<unsigned char>(text[i])) {
            return false;
        }
    }
    return true;
}

// The heap's peak in the first stretch and after it, until the soak ends: sampled at every wait of
// the first stretch, then every ten seconds of program time.
class HeapWatch {
  public:
    void sample(std::int64_t now_us) {
        if (now_us >= soak_us() || (now_us >= warm_up_us() && now_us < m_next_us)) {
            return;
        }
        m_next_us = now_us + 10 * second_us;
        std::size_t& peak = now_us < warm_up_us() ? m_warm_up_peak : m_later_peak;
        peak = std::max(peak, heap_bytes_in_use());
    }
    void expect_flat() const {
        EXPECT_GT(m_later_peak, 0u) << "no sample after the first stretch";
        EXPECT_LE(m_later_peak, m_warm_up_peak + heap_slack)
            << "the heap grew from " << m_warm_up_peak << " to " << m_later_peak << " bytes";
    }

  private:
    std::int64_t m_next_us = 0;
    std::size_t m_warm_up_peak = 0;
    std::size_t m_later_peak = 0;
};

RunOptions soak_options(const std::string& keys, HeapWatch& heap,
                        const std::function<void(std::int64_t)>& watch) {
    RunOptions options = edition_run_options(keys);
    options.clock = "23:30:00";
    options.max_us = soak_us() + hour_us;
    options.on_wait = [&heap, watch](std::int64_t now_us) {
        watch(now_us);
        heap.sample(now_us);
    };
    return options;
}

void expect_ended_normally(const RunResult& run) {
    EXPECT_EQ(run.end, RunEnd::program_ended);
    EXPECT_EQ(run.exit_status, 0);
}

TEST(Soak, TheMenuBlinksOnTimeAcrossMidnightAndShowsOneOfItsTwoPictures) {
    HeapWatch heap;
    Snapshot phase_picture[16];
    std::int64_t phase_started_us = -1;
    int phase_colour = -1;
    int phases = 0;
    std::int64_t shortest_us = INT64_MAX;
    std::int64_t longest_us = 0;
    const RunOptions options =
        soak_options(soak_script() + "{SPACE}{SPACE}", heap, [&](std::int64_t now_us) {
            const TextCell label = text_cell(5, 4);
            if (label.character != 'T' || label.colour == phase_colour || now_us > soak_us()) {
                return;
            }
            if (phase_started_us >= 0) {
                shortest_us = std::min(shortest_us, now_us - phase_started_us);
                longest_us = std::max(longest_us, now_us - phase_started_us);
            }
            if (phase_picture[label.colour].pixels.empty()) {
                phase_picture[label.colour] = capture_snapshot();
            }
            phase_started_us = now_us;
            phase_colour = label.colour;
            ++phases;
        });
    const RunResult run = run_headless(run_program, options);
    expect_ended_normally(run);
    heap.expect_flat();

    // A phase lasts the ten ticks after which the clock says half a second has passed; late in
    // the day the clock's single precision makes some nine ticks. Midnight changes nothing.
    const double tick_us = 65536e6 / 1193182;
    EXPECT_GE(phases, soak_us() / (10 * tick_us) - 2);
    EXPECT_LE(phases, soak_us() / (9 * tick_us) + 2);
    EXPECT_GE(shortest_us, 9 * tick_us - 1000);
    EXPECT_LE(longest_us, 10 * tick_us + 1000);
    const Snapshot& soaked = run.shots.at("soaked");
    const int colour = soaked.cell(5, 4).colour;
    ASSERT_TRUE(colour == 11 || colour == 5);
    EXPECT_EQ(soaked.pixels, phase_picture[colour].pixels);
}

// A screen that waits for a key: the same picture after the soak as when it began to wait, and
// the keys after it lead to the same screens as without the soak.
struct WaitingScreen {
    const char* name;
    std::string keys_before;
    std::function<bool()> waiting; // true once the screen stands and waits
    std::string keys_after;
    std::string finish; // keys that end the program from there
    // A line input wakes four times a second to blink its cursor; a wait for one key sleeps in
    // hour-long steps and does no work to watch the heap over.
    bool wakes_often = false;
};

class SoakWhileWaiting : public testing::TestWithParam<WaitingScreen> {
  private:
    GlobalsScope m_globals; // the tilt dialogue sets the tilt
};

TEST_P(SoakWhileWaiting, KeepsItsPictureAndAnswersAsWithoutTheSoak) {
    const WaitingScreen& screen = GetParam();
    HeapWatch heap;
    Snapshot waiting; // held from the start, so that taking it adds nothing to the heap later
    bool waiting_seen = false;
    const auto watch = [&](std::int64_t) {
        if (waiting.pixels.empty() || (!waiting_seen && screen.waiting())) {
            waiting = capture_snapshot();
            waiting_seen = !waiting.pixels.empty() && screen.waiting();
        }
    };
    const std::string keys =
        screen.keys_before + soak_script() + screen.keys_after + "{SHOT after}" + screen.finish;
    const RunResult run = run_headless(run_program, soak_options(keys, heap, watch));
    expect_ended_normally(run);
    if (screen.wakes_often) {
        heap.expect_flat();
    }
    ASSERT_TRUE(waiting_seen) << "the screen never waited";
    EXPECT_EQ(run.shots.at("soaked").pixels, waiting.pixels);

    const RunResult calm =
        run_headless(run_program, edition_run_options(screen.keys_before + screen.keys_after +
                                                      "{SHOT after}" + screen.finish));
    EXPECT_EQ(run.shots.at("after").pixels, calm.shots.at("after").pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SoakWhileWaiting,
    testing::Values(
        WaitingScreen{"terrestrial", "T", [] { return shows(28, 1, texts().terrestrial.prompt); },
                      "++*+", "{SPACE}ab{SPACE}{SPACE}"},
        WaitingScreen{"celestial_confirmation", "C50{ENTER}y{ENTER}{WAIT 10}{SPACE}",
                      [] { return shows(28, 1, texts().celestial.confirmation_prompt); },
                      "n{WAIT 60}", "ab{SPACE}{SPACE}"},
        WaitingScreen{"celestial_closing", "C50{ENTER}y{ENTER}{WAIT 60}",
                      [] { return shows(28, 1, texts().celestial.closing_prompt); }, "a",
                      "b{SPACE}{SPACE}"},
        WaitingScreen{"tilt_line", "A12", [] { return shows(10, 10 + 41, "12"); }, "{BKSP}5{ENTER}",
                      "{SPACE}{SPACE}", true},
        WaitingScreen{"solar_latitude", "S", [] { return shows(27, 41, texts().solar.end_hint); },
                      "100{ENTER}", "k{SPACE}{SPACE}", true}),
    [](const testing::TestParamInfo<WaitingScreen>& info) { return info.param.name; });

// Steps of one up-and-down sweep of the solar paths view at the start-up tilt.
int double_sweep_steps() {
    int steps = 0;
    float sweep = 0;
    const auto count = [&steps] { return ++steps > 0; };
    solar::run_sweep(solar::SweepDirection::up, 23.5f, sweep, count);
    solar::run_sweep(solar::SweepDirection::down, 23.5f, sweep, count);
    return steps;
}

TEST(Soak, TheSolarSweepEndsEveryDoubleSweepWithTheSamePicture) {
    HeapWatch heap;
    // A step's program time is seen from the first two waits after the first stretch.
    std::int64_t first_us = -1;
    std::int64_t period_us = -1;
    std::int64_t cycles = 0;
    // Held from the start, so that taking the pictures later adds nothing to the heap.
    Snapshot first;
    Snapshot next_cycle;
    Snapshot last_cycle;
    bool next_cycle_seen = false;
    bool last_cycle_seen = false;
    const auto watch = [&](std::int64_t now_us) {
        if (first.pixels.empty()) {
            first = next_cycle = last_cycle = capture_snapshot();
        }
        if (first_us < 0 && now_us >= warm_up_us()) {
            first_us = now_us;
            first = capture_snapshot();
        } else if (first_us >= 0 && period_us < 0 && now_us > first_us) {
            period_us = (now_us - first_us) * double_sweep_steps();
            cycles = (soak_us() - first_us) / period_us;
        } else if (period_us > 0 && !next_cycle_seen && now_us == first_us + period_us) {
            next_cycle = capture_snapshot();
            next_cycle_seen = true;
        } else if (period_us > 0 && !last_cycle_seen && now_us == first_us + cycles * period_us) {
            last_cycle = capture_snapshot();
            last_cycle_seen = true;
        }
    };
    const RunResult run = run_headless(
        run_program,
        soak_options("S50{ENTER}" + soak_script() + "x100{ENTER}k{SPACE}{SPACE}", heap, watch));
    expect_ended_normally(run);
    heap.expect_flat();
    ASSERT_TRUE(next_cycle_seen) << "no wait one double sweep after the first";
    ASSERT_TRUE(last_cycle_seen) << "no wait " << cycles << " double sweeps later";
    EXPECT_EQ(next_cycle.pixels, first.pixels);
    EXPECT_EQ(last_cycle.pixels, first.pixels);
}

} // namespace

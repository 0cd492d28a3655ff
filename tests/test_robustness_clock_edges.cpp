// Midnight, when the 18.2 Hz clock falls back to 0: the menu's blink phases, the celestial vault's
// stage pauses and the tunes end on time whenever midnight falls within them.
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double tick_us = 65536e6 / 1193182;

std::string clock_at(int seconds_since_midnight) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds_since_midnight / 3600,
                  seconds_since_midnight / 60 % 60, seconds_since_midnight % 60);
    return text;
}

// When the key labels took each new colour, from the start of the run.
std::vector<std::int64_t> blink_changes(const std::string& clock) {
    std::vector<std::int64_t> changes;
    int colour = -1;
    RunOptions options = edition_run_options("{WAIT 6}{SPACE}{SPACE}");
    options.clock = clock;
    options.on_wait = [&](std::int64_t now_us) {
        const TextCell label = text_cell(5, 4);
        if (label.character == 'T' && label.colour != colour) {
            colour = label.colour;
            changes.push_back(now_us);
        }
    };
    const RunResult run = run_headless(run_program, options);
    EXPECT_EQ(run.end, RunEnd::program_ended);
    return changes;
}

TEST(Midnight, TheMenuBlinksInPhasesOfAboutHalfASecondAcrossIt) {
    const std::vector<std::int64_t> changes = blink_changes("23:59:59");
    const std::vector<std::int64_t> at_noon = blink_changes("12:00:00");
    ASSERT_GE(changes.size(), 10u);
    ASSERT_FALSE(at_noon.empty());
    // The first phase begins when the menu tune has ended, midnight or not.
    EXPECT_NEAR(changes[0], at_noon[0], tick_us);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 9 * tick_us - 1000) << "phase " << i;
        EXPECT_LE(changes[i] - changes[i - 1], 10 * tick_us + 1000) << "phase " << i;
    }
}

// Program time from the start until the celestial vault view shows its closing prompt, having
// drawn all eight stages with their pauses and tunes.
std::int64_t time_to_closing_screen(const std::string& clock) {
    std::int64_t shown_us = -1;
    RunOptions options = edition_run_options("C50{ENTER}y{ENTER}{WAIT 60}");
    options.clock = clock;
    options.on_wait = [&](std::int64_t now_us) {
        const std::string prompt = texts().celestial.closing_prompt;
        std::string row;
        for (std::size_t c = 1; c <= prompt.size(); ++c) {
            row += static_cast<char>(text_cell(28, static_cast<int>(c)).character);
        }
        if (shown_us < 0 && row == prompt) {
            shown_us = now_us;
            stop_headless_run();
        }
    };
    run_headless(run_program, options);
    return shown_us;
}

TEST(Midnight, TheCelestialStagesTakeTheirTimeWhereverItFalls) {
    const std::int64_t at_noon = time_to_closing_screen("12:00:00");
    ASSERT_GT(at_noon, 8 * 3'000'000);
    // Starts a second apart put midnight into every pause, tune and drawing of the run. Each of
    // the pauses and blink phases ends on a tick of its own, so runs differ by a tick or so each.
    for (int start = 86400 - at_noon / 1'000'000 - 2; start < 86400; ++start) {
        EXPECT_NEAR(time_to_closing_screen(clock_at(start)), at_noon, 12 * tick_us)
            << "starting at " << clock_at(start);
    }
}

} // namespace

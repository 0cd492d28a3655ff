// The 18.2 Hz clock: tick boundaries, the wait for a fresh tick, midnight, and the timed waits.
#include "services/service_state.h"
#include "services/services.h"
#include "support_fake_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace {

constexpr std::int64_t us_per_day = 86'400'000'000;

// The tick of the day that contains this moment, straight from the definition of the clock.
std::int64_t tick_at(std::int64_t us) {
    return (us % us_per_day) * 1193182 / 65'536'000'000;
}

bool starts_a_tick(std::int64_t us) {
    return tick_at(us) != tick_at(us - 1);
}

// The first microsecond of tick `tick` of the day that starts at `day_start_us`.
std::int64_t tick_start(std::int64_t day_start_us, std::int64_t tick) {
    std::int64_t low = day_start_us;
    std::int64_t high = day_start_us + us_per_day - 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (tick_at(middle) < tick) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

std::int64_t ticks_between(float earlier, float later) {
    return std::llround((later - earlier) * 1193182.0 / 65536.0);
}

struct ClockTest : testing::Test {
    explicit ClockTest(std::int64_t start_us = FakeBackend::noon_us + 123'457) : backend(start_us) {
        start_services(backend, false);
    }
    FakeBackend backend;
};

TEST_F(ClockTest, ReportsWholeTicksSinceMidnight) {
    const float seconds = timer_seconds();
    EXPECT_FLOAT_EQ(seconds, static_cast<float>(tick_at(backend.now_us()) * 65536.0 / 1193182.0));
    EXPECT_LE(seconds, 43200.123457f);
    EXPECT_GT(seconds, 43200.123457f - 0.055f);
}

TEST_F(ClockTest, ASecondReadingInTheSameTickWaitsForTheNextTick) {
    const float first = timer_seconds();
    const float second = timer_seconds();
    EXPECT_EQ(ticks_between(first, second), 1);
    EXPECT_TRUE(starts_a_tick(backend.now_us()));
}

TEST_F(ClockTest, AnotherOperationInBetweenLetsTheSameTickBeReadAgain) {
    const float first = timer_seconds();
    const std::int64_t read_at = backend.now_us();
    poll_key();
    EXPECT_EQ(timer_seconds(), first);
    EXPECT_EQ(backend.now_us(), read_at);
}

// The menu's blink: read the clock, poll it until half a second has passed, look at the keys.
TEST_F(ClockTest, HalfSecondPhasesTakeExactlyTenTicksWithoutSpinning) {
    float phase_start = timer_seconds();
    for (int phase = 0; phase < 6; ++phase) {
        const int waits_before = backend.waits;
        float now = timer_seconds();
        while (now - phase_start < 0.5f) {
            now = timer_seconds();
        }
        EXPECT_EQ(ticks_between(phase_start, now), 10) << "phase " << phase;
        EXPECT_TRUE(starts_a_tick(backend.now_us()));
        EXPECT_LE(backend.waits - waits_before, 10);
        poll_key();
        phase_start = timer_seconds();
        EXPECT_EQ(phase_start, now);
    }
}

struct ClockBeforeMidnightTest : ClockTest {
    ClockBeforeMidnightTest() : ClockTest(us_per_day - 1'000'000) {}
};

TEST_F(ClockBeforeMidnightTest, FallsBackToZeroAtMidnight) {
    float previous = timer_seconds();
    float now = timer_seconds();
    while (now >= previous) {
        previous = now;
        now = timer_seconds();
    }
    EXPECT_EQ(now, 0.0f);
    EXPECT_EQ(backend.now_us(), us_per_day);
    EXPECT_GT(previous, 86399.9f);
    EXPECT_EQ(timer_seconds(), static_cast<float>(65536.0 / 1193182.0));
}

TEST_F(ClockBeforeMidnightTest, SleepCountsTicksAcrossMidnight) {
    const std::int64_t ticks_left_today = tick_at(us_per_day - 1) - tick_at(backend.now_us());
    sleep_or_key(3);
    // The tick changes until midnight, the change at midnight, then the rest tomorrow.
    EXPECT_EQ(backend.now_us(), tick_start(us_per_day, 55 - ticks_left_today - 1));
}

struct SleepTicks {
    float seconds;
    int ticks;
};

class SleepTest : public ClockTest, public testing::WithParamInterface<SleepTicks> {};

TEST_P(SleepTest, WaitsTheRoundedNumberOfTicks) {
    const float start = timer_seconds();
    poll_key();
    sleep_or_key(GetParam().seconds);
    EXPECT_TRUE(GetParam().ticks == 0 || starts_a_tick(backend.now_us()));
    poll_key();
    EXPECT_EQ(ticks_between(start, timer_seconds()), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Seconds, SleepTest,
                         testing::Values(SleepTicks{3, 55}, SleepTicks{1, 18}, SleepTicks{0, 0},
                                         SleepTicks{2.5f, 46}, SleepTicks{7.5f, 136}));

TEST_F(ClockTest, AKeyArrivingDuringASleepEndsItAndStaysPending) {
    const std::int64_t start = backend.now_us();
    backend.key_at(start + 1'000'000, "x");
    sleep_or_key(3);
    EXPECT_EQ(backend.now_us(), start + 1'000'000);
    EXPECT_EQ(poll_key(), "x");
}

TEST_F(ClockTest, AKeyPendingBeforeASleepDoesNotShortenIt) {
    const float start = timer_seconds();
    push_key("x");
    backend.key_at(backend.now_us(), "y"); // typed before the sleep, taken in by it
    sleep_or_key(3);
    EXPECT_EQ(poll_key(), "x");
    EXPECT_EQ(poll_key(), "y");
    EXPECT_EQ(ticks_between(start, timer_seconds()), 55);
}

TEST_F(ClockTest, WaitSecondsLetsProgramTimePassAndKeepsKeys) {
    const std::int64_t start = backend.now_us();
    backend.key_at(start + 100'000, "k");
    wait_seconds(0.25f);
    EXPECT_EQ(backend.now_us(), start + 250'000);
    EXPECT_LE(backend.waits, 2);
    EXPECT_EQ(poll_key(), "k");
}

TEST_F(ClockTest, WaitsRefuseNegativeTimes) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(sleep_or_key(-1), ProgramExit);
    EXPECT_THROW(wait_seconds(-0.5f), ProgramExit);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("test_clock.cpp"), std::string::npos);
}

// --- Paced steps: a drawing, then wait_seconds, again and again ----------------------------

constexpr float sixtieth = 1.0f / 60;
constexpr std::int64_t sixtieth_us = 16'667;

// Steps as the solar sweep makes them: a poll (where the fake lets the drawing's time pass) and a
// wait of a sixtieth of a second. The clock when each step's wait has ended.
std::vector<std::int64_t> step_ends(FakeBackend& backend, int steps) {
    std::vector<std::int64_t> ends;
    for (int step = 0; step < steps; ++step) {
        poll_key();
        wait_seconds(sixtieth);
        ends.push_back(backend.now_us());
    }
    return ends;
}

double steps_per_second(const std::vector<std::int64_t>& ends) {
    return static_cast<double>(ends.size() - 1) * 1e6 / static_cast<double>(ends.back() - ends[0]);
}

struct PaceCase {
    const char* name;
    std::int64_t overshoot_us; // how late each timer wakes
    std::int64_t drawing_us;   // the time a step takes before its wait
    double steps_per_second;
};

void PrintTo(const PaceCase& pace, std::ostream* out) {
    *out << pace.name;
}

class PaceTest : public ClockTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, StepsKeepTheirPaceOverTenSeconds) {
    backend.wait_overshoot_us = GetParam().overshoot_us;
    backend.poll_cost_us = GetParam().drawing_us;
    const std::vector<std::int64_t> ends = step_ends(backend, 601);
    EXPECT_NEAR(steps_per_second(ends), GetParam().steps_per_second, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PaceTest,
    testing::Values(PaceCase{"Exact", 0, 0, 1e6 / sixtieth_us},
                    PaceCase{"LateTimer", 5'000, 0, 1e6 / sixtieth_us},
                    PaceCase{"LateTimerAndDrawing", 5'000, 5'000, 1e6 / sixtieth_us},
                    PaceCase{"DrawingNearlyAStep", 1'000, 15'000, 1e6 / sixtieth_us},
                    // Late timer plus drawing take 20 ms: every other step starts at once (54.5
                    // steps a second, where waiting a step after each drawing gives 27).
                    PaceCase{"SlowerThanThePace", 5'000, 15'000, 2e6 / (20'000 + 16'667)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, InVirtualTimeEachStepEndsExactlyASixtiethAfterTheOneBefore) {
    const std::int64_t start = backend.now_us();
    const std::vector<std::int64_t> ends = step_ends(backend, 120);
    for (std::size_t step = 0; step < ends.size(); ++step) {
        EXPECT_EQ(ends[step], start + static_cast<std::int64_t>(step + 1) * sixtieth_us);
    }
}

// A step held up far longer than its time (a page in the background, say) is followed by a whole
// step, not by a run of steps that make up for it.
TEST_F(ClockTest, AfterAHoldUpThePaceStartsAfreshWithoutACatchUp) {
    backend.wait_overshoot_us = 2'000;
    step_ends(backend, 10);
    backend.poll_cost_us = 1'000'000;
    poll_key();
    backend.poll_cost_us = 0;
    const std::int64_t resumed = backend.now_us();
    const std::vector<std::int64_t> ends = step_ends(backend, 3);
    EXPECT_EQ(ends[0], resumed + sixtieth_us + 2'000);
    EXPECT_EQ(ends[1], ends[0] + sixtieth_us);
    EXPECT_EQ(ends[2], ends[1] + sixtieth_us);
}

// Another wait between two wait_seconds starts the pace afresh: the second waits its whole time.
struct OtherWait {
    const char* name;
    std::function<void(FakeBackend&)> wait;
};

void PrintTo(const OtherWait& other, std::ostream* out) {
    *out << other.name;
}

class WaitBetweenStepsTest : public ClockTest, public testing::WithParamInterface<OtherWait> {};

TEST_P(WaitBetweenStepsTest, TheNextWaitSecondsWaitsItsWholeTime) {
    wait_seconds(0.25f);
    const std::int64_t first_end = backend.now_us();
    GetParam().wait(backend);
    const std::int64_t other_end = backend.now_us();
    ASSERT_GT(other_end, first_end);
    ASSERT_LT(other_end, first_end + 250'000);
    wait_seconds(0.25f);
    EXPECT_EQ(backend.now_us(), other_end + 250'000);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitBetweenStepsTest,
                         testing::Values(OtherWait{"WaitKey",
                                                   [](FakeBackend& fake) {
                                                       fake.key_at(fake.now_us() + 10'000, "k");
                                                       wait_key();
                                                   }},
                                         OtherWait{"SleepOrKey",
                                                   [](FakeBackend&) { sleep_or_key(0.1f); }},
                                         OtherWait{"Play", [](FakeBackend&) { play("l64c"); }},
                                         OtherWait{"FreshTick",
                                                   [](FakeBackend&) {
                                                       timer_seconds();
                                                       timer_seconds();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The live program's clock: it moves only in waits, to their deadlines or to the input that ended
// them, whatever the device's own clock says, until the device held the program up.
#include "platform/script/replayable_clock.h"
#include "tests/support_fake_backend.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t ms_us = 1000;
constexpr std::int64_t poll = -1;

TEST(ReplayableClock, MovesOnlyInWaitsToWhereTheyWereToEnd) {
    FakeBackend device;
    ReplayableClock clock(device);
    const std::int64_t start_us = FakeBackend::noon_us;
    struct Step {
        const char* what;
        std::int64_t deadline_ms; // from the start, or `poll`
        std::int64_t takes_ms;    // how late the device wakes at a deadline; how long a poll takes
        std::int64_t program_ms;  // the program's clock afterwards
        std::int64_t device_ms;   // the device's
    };
    device.key_at(start_us + 150 * ms_us, "x");
    const Step steps[] = {
        {"a wait on time", 10, 0, 10, 10},
        {"a wait that wakes 100 ms late", 20, 100, 20, 120},
        {"a poll, which takes the device's time", poll, 3, 20, 123},
        {"a wait already over on the device returns at once", 40, 0, 40, 123},
        {"a key ends a wait before its deadline", 200, 0, 150, 150},
        {"the device held the program up in a wait", 300, 1500, 1800, 1800},
        {"after which the clock counts from there", 1810, 0, 1810, 1810},
        {"a slow drawing between waits", poll, 1500, 1810, 3310},
        {"is no hold-up: its time is made up at the next waits", 1830, 0, 1830, 3310},
        {"a drawing that leaves the clock far behind", poll, 12'000, 1830, 15'310},
        {"is one: the next wait takes the device's time", 1850, 0, 15'310, 15'310},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.deadline_ms == poll) {
            device.poll_cost_us = step.takes_ms * ms_us;
            clock.poll_input();
        } else {
            device.wait_overshoot_us = step.takes_ms * ms_us;
            clock.wait_until(start_us + step.deadline_ms * ms_us);
        }
        EXPECT_EQ(clock.now_us() - start_us, step.program_ms * ms_us);
        EXPECT_EQ(device.now_us() - start_us, step.device_ms * ms_us);
    }
}

} // namespace

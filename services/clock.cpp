// The PC's time-of-day clock: 1193182 / 65536 ticks a second (about 18.2), counted from midnight,
// and the waits measured in it.
//
// All tick arithmetic is done in whole microseconds and whole ticks, so tick boundaries fall on
// the same microsecond however long the program runs. Ticks are also numbered without folding
// ("absolute" ticks: the day's number times the ticks of a day, plus the tick of the day), so
// that the waits count across midnight.
#include "services/internal.h"
#include "services/runtime_internal.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t us_per_day = 86'400'000'000;
// A tick lasts 65536 / 1193182 seconds: 65536000000 / 1193182 microseconds.
constexpr std::int64_t tick_us_numerator = 65'536'000'000;
constexpr std::int64_t tick_us_denominator = 1'193'182;

constexpr std::int64_t tick_of_day(std::int64_t us_in_day) {
    return us_in_day * tick_us_denominator / tick_us_numerator;
}
// Ticks 0 ... 1573042 make a day; the last is cut short by midnight.
constexpr std::int64_t ticks_per_day = tick_of_day(us_per_day - 1) + 1;

// The first microsecond of the day that lies in this tick (ticks_per_day: midnight).
constexpr std::int64_t tick_start_in_day(std::int64_t tick) {
    if (tick >= ticks_per_day) {
        return us_per_day;
    }
    return (tick * tick_us_numerator + tick_us_denominator - 1) / tick_us_denominator;
}

static_assert(tick_of_day(tick_start_in_day(7)) == 7 && tick_of_day(tick_start_in_day(7) - 1) == 6);

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t absolute_tick(std::int64_t us) {
    const std::int64_t day = floor_div(us, us_per_day);
    return day * ticks_per_day + tick_of_day(us - day * us_per_day);
}

std::int64_t absolute_tick_start(std::int64_t tick) {
    const std::int64_t day = floor_div(tick, ticks_per_day);
    return day * us_per_day + tick_start_in_day(tick - day * ticks_per_day);
}

// Waits until the clock has reached this tick. Keys that arrive meanwhile stay pending; a
// Ctrl+Break stops the program at once.
void wait_for_tick(std::int64_t tick, const Where& where) {
    wait_for_deadline(absolute_tick_start(tick), where);
}

// What timer_seconds read last time, and the operation count right after that call.
bool has_last_reading = false;
std::int64_t last_tick = 0;
std::uint64_t operations_after_last_reading = 0;

// A loop that draws and then waits a fixed time, again and again, keeps its pace when each wait
// ends one step after where the previous one was due to end, rather than a step after the
// drawing: the drawing's time and a timer's late wake are then not added to every step. The
// chain holds while wait_seconds is the only wait: any other wait of the backend breaks it.
struct StepChain {
    bool running = false;
    std::int64_t deadline_us = 0; // where the last wait_seconds was due to end
};
StepChain step_chain;

std::int64_t step_deadline(std::int64_t now_us, std::int64_t span_us) {
    if (!step_chain.running) {
        return now_us + span_us;
    }
    const std::int64_t due_us = step_chain.deadline_us + span_us;
    if (due_us >= now_us) {
        return due_us;
    }
    // Late by less than a step (a step that took longer than its time): this one starts at once,
    // and the steps never crowd to make up lost time. Later than that the program was held up
    // (a hidden page, a suspended machine): the pace starts afresh, a whole step from now.
    return now_us - due_us < span_us ? now_us : now_us + span_us;
}

} // namespace

void reset_clock() {
    has_last_reading = false;
    last_tick = 0;
    operations_after_last_reading = 0;
    step_chain = StepChain{};
}

void backend_wait_until(std::int64_t deadline_us) {
    step_chain.running = false;
    backend().wait_until(deadline_us);
}

float timer_seconds(Where where) {
    begin_operation(where);
    std::int64_t tick = absolute_tick(backend().now_us());
    const bool nothing_else_ran = operations_begun() == operations_after_last_reading + 1;
    if (has_last_reading && nothing_else_ran && tick == last_tick) {
        wait_for_tick(tick + 1, where);
        tick = absolute_tick(backend().now_us());
    }
    has_last_reading = true;
    last_tick = tick;
    operations_after_last_reading = operations_begun();
    const std::int64_t tick_in_day = tick - floor_div(tick, ticks_per_day) * ticks_per_day;
    return static_cast<float>(static_cast<double>(tick_in_day) * 65536.0 / 1193182.0);
}

void sleep_or_key(float seconds, Where where) {
    begin_operation(where);
    if (!(seconds >= 0 && seconds <= 86400)) {
        argument_error(where,
                       "sleep_or_key: seconds " + std::to_string(seconds) + " outside 0 ... 86400");
    }
    // Keys typed before the pause are pending beforehand, not arrivals during it.
    backend().poll_input();
    const std::uint64_t keys_before = keys_arrived();
    const auto ticks = static_cast<std::int64_t>(std::nearbyint(18 * seconds + seconds / 5));
    const std::int64_t end_tick = absolute_tick(backend().now_us()) + ticks;
    const std::int64_t deadline = absolute_tick_start(end_tick);
    while (backend().now_us() < deadline && keys_arrived() == keys_before) {
        stop_if_break_pressed(where);
        backend_wait_until(deadline);
    }
    stop_if_break_pressed(where);
}

void wait_seconds(float seconds, Where where) {
    begin_operation(where);
    if (!(seconds >= 0 && seconds <= 86400)) {
        argument_error(where,
                       "wait_seconds: seconds " + std::to_string(seconds) + " outside 0 ... 86400");
    }
    const std::int64_t span_us = std::llround(static_cast<double>(seconds) * 1e6);
    const std::int64_t deadline_us = step_deadline(backend().now_us(), span_us);
    wait_for_deadline(deadline_us, where);
    step_chain = {true, deadline_us};
}

void wait_for_deadline(std::int64_t deadline_us, const Where& where) {
    while (backend().now_us() < deadline_us) {
        stop_if_break_pressed(where);
        backend_wait_until(deadline_us);
    }
    // A break that arrived during the last wait stops here, not at the next operation.
    stop_if_break_pressed(where);
}

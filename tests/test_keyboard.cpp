// The key queue, the waits for a key and the Dutch edition's Ctrl+Break.
#include "services/service_state.h"
#include "services/services.h"
#include "support_fake_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Members are built before the constructor body runs, so the backend is ready when the services
// start on it. The key queue lives outside the fixture; starting the services afresh for each test
// is what empties it. The flag chooses whether Ctrl+Break stops the program, and tests of the
// Dutch edition start the services again with true.
struct KeyboardTest : testing::Test {
    KeyboardTest() { start_services(backend, false); }
    FakeBackend backend;
};

TEST_F(KeyboardTest, KeysComeOutInTheOrderTypedAndTheSixteenthIsDropped) {
    for (int i = 0; i < key_queue_capacity; ++i) {
        EXPECT_TRUE(push_key(std::string(1, static_cast<char>('a' + i))));
    }
    // A full queue refuses a new key and keeps the old ones, whether the key has one character or
    // two. The length given below keeps the leading NUL from ending the string.
    EXPECT_FALSE(push_key("z"));
    EXPECT_FALSE(push_key(std::string("\0H", 2)));
    for (int i = 0; i < key_queue_capacity; ++i) {
        EXPECT_EQ(poll_key(), std::string(1, static_cast<char>('a' + i)));
    }
    // The refused keys were not held back for later: once the accepted ones are out, nothing
    // follows.
    EXPECT_EQ(poll_key(), "");
    EXPECT_TRUE(key_queue_empty());
}

TEST_F(KeyboardTest, SpecialKeysKeepTheirTwoCharacters) {
    push_key(std::string("\0K", 2));
    push_key("\r");
    EXPECT_EQ(poll_key(), std::string("\0K", 2));
    EXPECT_EQ(poll_key(), "\r");
}

TEST_F(KeyboardTest, MalformedKeysAreRefused) {
    EXPECT_FALSE(push_key(""));
    EXPECT_FALSE(push_key("ab"));
    EXPECT_FALSE(push_key("\0ab"));
    EXPECT_TRUE(key_queue_empty());
}

TEST_F(KeyboardTest, PollKeyTakesInWaitingInputWithoutWaiting) {
    const std::int64_t start = backend.now_us();
    // The key is due at this very moment, so a poll has to fetch pending input before it looks in
    // the queue, without moving the clock.
    backend.key_at(start, "t");
    EXPECT_EQ(poll_key(), "t");
    EXPECT_EQ(backend.now_us(), start);
    EXPECT_EQ(backend.waits, 0);
}

TEST_F(KeyboardTest, WaitKeyReturnsTheNextKeyWhenItArrives) {
    const std::int64_t start = backend.now_us();
    backend.key_at(start + 7'000'000, " ");
    backend.key_at(start + 8'000'000, "q");
    EXPECT_EQ(wait_key(), " ");
    // The fake clock stands exactly at the first key's arrival, so the wait neither ended early
    // nor ran on to the second key.
    EXPECT_EQ(backend.now_us(), start + 7'000'000);
    EXPECT_EQ(wait_key(), "q");
}

TEST_F(KeyboardTest, StartingTheServicesAfreshEmptiesTheQueue) {
    push_key("a");
    EXPECT_FALSE(key_queue_empty());
    start_services(backend, false);
    EXPECT_TRUE(key_queue_empty());
}

TEST_F(KeyboardTest, TheEnglishEditionIgnoresCtrlBreak) {
    press_break();
    // The ignored break must leave nothing behind, so the next key out is this one.
    push_key("k");
    EXPECT_EQ(poll_key(), "k");
}

int polling_line = 0;
void a_view_that_polls() {
    // The break report names the line of the call that stopped. Counting from __LINE__ keeps the
    // expectation right when the file grows, as long as the call stays on the very next line.
    polling_line = __LINE__ + 1;
    poll_key();
}

void a_view_that_waits() {
    wait_key();
}

// Set only between the two readings, so it names the second one; a break noticed later, in
// poll_key, would report another line and fail the test.
int second_reading_line = 0;
void a_view_that_reads_the_clock_twice() {
    timer_seconds();
    second_reading_line = __LINE__ + 1;
    timer_seconds(); // the same tick: waits for the next one
    poll_key();
}

TEST_F(KeyboardTest, TheDutchEditionStopsAtTheNextOperationAfterCtrlBreak) {
    start_services(backend, true);
    press_break();
    // The report is written while the exception is on its way, so the capture has to begin before
    // the call.
    testing::internal::CaptureStderr();
    try {
        a_view_that_polls();
        FAIL() << "did not stop";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*Break* in a_view_that_polls (tests/test_keyboard.cpp:" +
                  std::to_string(polling_line) + ")\n");
}

TEST_F(KeyboardTest, ABreakThatEndsTheWaitForATickStopsInThatWait) {
    start_services(backend, true);
    // Ctrl+Break arrives just as the next tick begins, so the wait for it ends on time.
    const std::int64_t tick = FakeBackend::noon_us * 1'193'182 / 65'536'000'000;
    // A tick lasts 65,536,000,000 / 1,193,182 microseconds, about 54,925.4. Adding the divisor
    // less one rounds the division up: tick 1 begins at 54,926, whereas 54,925 would still belong
    // to tick 0.
    const std::int64_t next_tick_us = ((tick + 1) * 65'536'000'000 + 1'193'181) / 1'193'182;
    backend.break_at(next_tick_us);
    testing::internal::CaptureStderr();
    EXPECT_THROW(a_view_that_reads_the_clock_twice(), ProgramExit);
    EXPECT_EQ(backend.now_us(), next_tick_us);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "*Break* in a_view_that_reads_the_clock_twice (tests/test_keyboard.cpp:" +
                  std::to_string(second_reading_line) + ")\n");
}

TEST_F(KeyboardTest, TheBreakReportStandsOnTheScreenFromTheStartOfARow) {
    start_services(backend, true);
    set_mode();
    // The text covers columns 10 to 12 and leaves the cursor in the middle of row 5, so the report
    // has to move to row 6 first and end with the cursor on row 7.
    locate(5, 10);
    print_text("abc");
    press_break();
    testing::internal::CaptureStderr();
    EXPECT_THROW(a_view_that_polls(), ProgramExit);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(screen_row_text(5), std::string(9, ' ') + "abc");
    EXPECT_EQ(screen_row_text(6) + "\n", report);
    EXPECT_EQ(cursor_row(), 7);
}

TEST_F(KeyboardTest, CtrlBreakEndsAWaitForAKeyAtOnce) {
    start_services(backend, true);
    const std::int64_t start = backend.now_us();
    backend.break_at(start + 2'000'000);
    testing::internal::CaptureStderr();
    EXPECT_THROW(a_view_that_waits(), ProgramExit);
    // Only the name is looked for, as this view does not record its line.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("*Break* in a_view_that_waits"),
              std::string::npos);
    EXPECT_EQ(backend.now_us(), start + 2'000'000);
}

TEST_F(KeyboardTest, EndProgramEndsWithStatusZero) {
    try {
        end_program();
        FAIL() << "did not end";
    } catch (const ProgramExit& exit) {
        // Both ways of ending throw ProgramExit; the status tells them apart, 0 here and 1 after a
        // break.
        EXPECT_EQ(exit.status, 0);
    }
}

} // namespace

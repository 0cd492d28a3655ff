// The keys of a live run written down as a script: random sessions, keys from the program's own
// set at random moments (while it draws, sweeps, blinks or waits, also ahead of it), recorded and
// replayed by the render tool's run, end on the session's picture and text grid.
#include "platform/headless/headless.h"
#include "platform/script/key_recorder.h"
#include "platform/script/live_run.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_fake_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

namespace {

constexpr std::int64_t ms_us = 1000;

struct SessionEnd {};

// Ends the session where the program first asks for a key (a poll, or a wait for one) after the
// last key came, once all were read: where the render tool ends the replay.
class SessionBackend final : public Backend {
  public:
    SessionBackend(FakeBackend& device, std::int64_t last_key_us)
        : m_device(device), m_last_key_us(last_key_us) {}
    std::int64_t now_us() override { return m_device.now_us(); }
    void wait_until(std::int64_t deadline_us) override {
        if (waiting_for_key()) {
            end_if_over();
        }
        m_device.wait_until(deadline_us);
    }
    void poll_input() override {
        end_if_over();
        m_device.poll_input();
    }
    void sound(std::span<const std::int16_t> samples) override { m_device.sound(samples); }

    // The screen where the program first asked for a key once it had read every key but the
    // last one it read: where the replay of a session that the program ended itself ends, as
    // the key that ended it is left out. A program that found that key waiting asked nothing of
    // the backend for it: then the screen as it ended, which nothing drew on after the key.
    Snapshot screen_before_last_read() const {
        const auto asked = m_asked_at.find(keys_arrived() - keys_unread() - 1);
        return asked != m_asked_at.end() ? asked->second : capture_snapshot();
    }

  private:
    void end_if_over() {
        const std::uint64_t read = keys_arrived() - keys_unread();
        if (!m_asked_at.contains(read)) {
            m_asked_at.emplace(read, capture_snapshot());
        }
        if (key_queue_empty() && m_device.now_us() >= m_last_key_us) {
            throw SessionEnd{};
        }
    }
    std::map<std::uint64_t, Snapshot> m_asked_at; // by the number of keys read by then
    FakeBackend& m_device;
    std::int64_t m_last_key_us;
};

struct Session {
    std::string script;
    Snapshot screen;
    std::string keys; // what was pressed when, for a failure's message

    void note_key(std::int64_t at_us, const std::string& key) {
        keys += std::to_string((at_us - FakeBackend::noon_us) / ms_us) +
                "ms:" + (key == "\r" ? "{ENTER}" : key) + " ";
    }
};

// Keys pressed at random moments: often within a drawing's or a tune's span, sometimes several
// before the program reads the first.
Session random_session(std::mt19937& random, bool late_device = false) {
    static const std::vector<std::string> keys = {
        "t", "T", "c", "C", "s", "S", "a", "A", "y", "Y", "n", "0",  "1",  "2",  "3",  "4",
        "5", "6", "7", "8", "9", ".", "-", "+", "*", "/", " ", "\r", "\r", "\r", "\b", "\x1b"};
    FakeBackend device;
    if (late_device) {
        device.poll_cost_us = 20;
        device.on_wait = [&] {
            device.wait_overshoot_us =
                std::uniform_int_distribution<std::int64_t>(0, 100'000)(random);
        };
    }
    Session session;
    std::int64_t at_us = FakeBackend::noon_us;
    const int count = std::uniform_int_distribution<int>(5, 30)(random);
    for (int n = 0; n < count; ++n) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        const std::int64_t most_us = kind < 3 ? 60 * ms_us : kind < 8 ? 1500 * ms_us : 6000 * ms_us;
        at_us += std::uniform_int_distribution<std::int64_t>(0, most_us)(random);
        const std::string& key =
            keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)];
        device.key_at(at_us, key);
        session.note_key(at_us, key);
    }
    SessionBackend ending(device, at_us);
    LiveRun live(ending, KeyScript{});
    try {
        live.run(run_program, edition().break_key_stops);
        session.screen = ending.screen_before_last_read();
    } catch (const SessionEnd&) {
        session.screen = capture_snapshot();
    }
    session.script = live.recorder().script();
    return session;
}

// A key that came while another waited unread is typed by the replay at the first wait or poll
// after that one was read; the pause before the next key counts from there.
TEST(KeyRecorder, CountsAPauseFromWhereTheReplayTypedTheKeyBefore) {
    KeyRecorder recorder(0);
    recorder.program_waits(999, 0);
    recorder.key_arrived("a", 1000, 0, 999);
    recorder.key_arrived("b", 1000, 1, 999); // behind "a"
    recorder.program_waits(3000, 1);         // "a" read, "b" waits: the replay types "b" here
    recorder.program_waits(7500, 0);
    recorder.key_arrived("c", 8000, 0, 7500);
    EXPECT_EQ(recorder.script(), "{WAIT 0.001}ab{WAIT 0.005}c");
}

// The pause before a key is the shortest decimal that has the replay type it after `after_us`
// and by the moment it was seen: within the poll that brought it, or at the end of a wait.
TEST(KeyRecorder, WritesTheShortestPauseThatTypesTheKeyAtTheSameCall) {
    struct Case {
        std::int64_t after_us;
        std::int64_t seen_us;
        const char* script;
    };
    const Case cases[] = {
        {500'000, 7'012'345, "{WAIT 1}x"},
        {2'490'000, 2'501'500, "{WAIT 2.5}x"},
        {1'016'000, 1'016'667, "{WAIT 1.0161}x"},
        {5, 9, "{WAIT 0.000009}x"},                 // no shorter decimal between
        {3000, 3000, "x"},                          // the first call there is: no pause
        {1'016'666, 1'016'667, "{WAIT 1.016667}x"}, // a wait's end: exactly
        {0, 0, "x"},                                // at once: no pause
        {999'999, 1'000'000, "{WAIT 1}x"},
        {1'000'000, 1'000'001, "{WAIT 1.000001}x"}, // never at `after_us` itself
    };
    for (const Case& test : cases) {
        KeyRecorder recorder(0);
        recorder.program_waits(test.after_us, 0);
        recorder.key_arrived("x", test.seen_us, 0, test.after_us);
        EXPECT_EQ(recorder.script(), test.script) << test.after_us << " " << test.seen_us;
    }
}

TEST(KeyRecorder, WritesKeysAsTheScriptLanguageDoes) {
    KeyRecorder recorder(0);
    for (const std::string& key : {std::string("{"), std::string("}"), std::string(" "),
                                   std::string("\r"), std::string("\0\x3B", 2), std::string("\x82"),
                                   std::string("\x01"), std::string("\0\x0F", 2)}) {
        recorder.program_waits(0, 0);
        recorder.key_arrived(key, 0, 0, 0);
    }
    // The last has no name in the language, so it is left out.
    EXPECT_EQ(recorder.script(), "{{}{SPACE}{ENTER}{F1}\xC3\xA9\xE2\x98\xBA");
    EXPECT_EQ(recorder.key_count(), 7u);
}

// The key that ended the program, and any after it, are not part of the way.
TEST(KeyRecorder, LeavesOutTheKeyThatEndedTheProgram) {
    KeyRecorder recorder(0);
    recorder.program_waits(1'990'000, 0);
    recorder.key_arrived(" ", 2'000'000, 0, 1'990'000);
    recorder.program_waits(3'490'000, 0);
    recorder.key_arrived(" ", 3'500'000, 0, 3'490'000);
    recorder.key_arrived("x", 3'500'000, 1, 3'490'000);
    recorder.program_ended_itself(1); // the second SPACE read, "x" not
    EXPECT_EQ(recorder.script(), "{WAIT 2}{SPACE}");
}

// Ended from outside (the window closed) or by Ctrl+Break in the Dutch edition, the run keeps
// every key it read, the last too: none of them ended it.
TEST(KeyRecorder, KeepsTheLastKeyWhenTheRunWasEndedFromOutside) {
    struct Case {
        const Edition& edition;
        bool close_window; // else Ctrl+Break
        int status;
    };
    const Case cases[] = {{english_edition, true, 0}, {dutch_edition, false, 1}};
    for (const Case& test : cases) {
        EditionScope scope(test.edition);
        FakeBackend device;
        device.key_at(FakeBackend::noon_us + 1'000'000, "t");
        device.key_at(FakeBackend::noon_us + 2'000'000, "+");
        if (test.close_window) {
            device.on_wait = [&device] {
                if (device.now_us() >= FakeBackend::noon_us + 3'000'000) {
                    throw ProgramExit{0};
                }
            };
        } else {
            device.break_at(FakeBackend::noon_us + 3'000'000);
        }
        LiveRun live(device, KeyScript{});
        EXPECT_EQ(live.run(run_program, edition().break_key_stops), test.status);
        EXPECT_EQ(live.recorder().script(), "{WAIT 1}t{WAIT 1}+") << test.edition.program_name;
    }
}

// The render tool's run of the session's script ends on the session's picture and text.
void expect_replay_of(const Session& session, const std::string& name) {
    RunOptions options = edition_run_options(session.script);
    options.max_us = std::int64_t{1'000'000} * 1'000'000;
    const RunResult replay = run_headless(run_program, options);
    const std::string what = std::string(edition().program_name) + " session " + name + " (" +
                             session.keys + ") as \"" + session.script + "\"";
    EXPECT_NE(replay.end, RunEnd::out_of_time) << what;
    ASSERT_TRUE(replay.final.pixels == session.screen.pixels) << what;
    for (int row = 1; row <= text_rows; ++row) {
        ASSERT_EQ(replay.final.row_text(row), session.screen.row_text(row))
            << what << ", row " << row;
    }
}

// Also on a device that wakes up to 100 ms late and takes 20 µs for each poll.
TEST(KeyRecorder, RandomSessionsReplayToTheSameScreen) {
    std::mt19937 random(19);
    for (const Edition* chosen : {&english_edition, &dutch_edition}) {
        EditionScope scope(*chosen);
        for (int n = 0; n < 60; ++n) {
            const bool late_device = n % 2 == 1;
            expect_replay_of(random_session(random, late_device),
                             std::to_string(n) + (late_device ? " on a late device" : ""));
        }
    }
}

// A session on a device as a busy one is: each wait that runs to its deadline wakes up to 100 ms
// late, and each poll takes 20 µs. After `lesson`, keys are pressed within 2 ms either side of the
// program's own deadlines, where a key that is written a step off is seen a step off.
Session late_device_session(std::mt19937& random, const std::string& lesson, int deadline_keys) {
    static const std::vector<std::string> keys = {"x", " ", "y", "n", "\r", "+", "-", "5"};
    auto pick = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    FakeBackend device;
    device.on_wait = [&] { device.wait_overshoot_us = pick(0, 100'000); };
    device.poll_cost_us = 20;
    Session session;
    const std::int64_t at_us = FakeBackend::noon_us + 500 * ms_us;
    // Places keys from the program's deadlines, one at a time, each a while after the last.
    class Placing final : public Backend {
      public:
        Placing(FakeBackend& below, std::function<void(std::int64_t, bool)> deadline)
            : m_below(below), m_deadline(std::move(deadline)) {}
        std::int64_t now_us() override { return m_below.now_us(); }
        void wait_until(std::int64_t deadline_us) override {
            m_deadline(deadline_us, waiting_for_key());
            m_below.wait_until(deadline_us);
        }
        void poll_input() override {
            m_deadline(-1, true);
            m_below.poll_input();
        }
        void sound(std::span<const std::int16_t> samples) override { m_below.sound(samples); }

      private:
        FakeBackend& m_below;
        // Told of each call: a wait's deadline (-1 for a poll), and whether it asks for a key.
        std::function<void(std::int64_t, bool)> m_deadline;
    };
    int placed = 0;
    std::int64_t next_us = at_us + pick(500, 3000) * ms_us;
    std::int64_t last_key_us = at_us;
    Placing placing(device, [&](std::int64_t deadline_us, bool asks_for_key) {
        if (!key_queue_empty() || (placed == deadline_keys && device.now_us() >= last_key_us)) {
            if (placed == deadline_keys && key_queue_empty() && asks_for_key) {
                throw SessionEnd{};
            }
            return;
        }
        if (placed < deadline_keys && deadline_us >= next_us) {
            last_key_us = deadline_us + pick(-2000, 2000);
            const std::string& key = keys[static_cast<std::size_t>(pick(0, 7))];
            device.key_at(last_key_us, key);
            session.note_key(last_key_us, key);
            ++placed;
            next_us = last_key_us + pick(200, 4000) * ms_us;
        }
    });
    // The lesson typed as the live programs type one, and the user's keys after it.
    LiveRun live(placing, std::get<KeyScript>(parse_script(lesson)));
    try {
        live.run(run_program, edition().break_key_stops);
        // Ended itself (SPACE, SPACE): none of the cases should.
        ADD_FAILURE() << "the session ended itself: " << session.keys;
    } catch (const SessionEnd&) {
        session.screen = capture_snapshot();
    }
    session.script = live.recorder().script();
    return session;
}

// The sweep's steps are chained from one deadline to the next; a key that ends it a moment
// before or after a step's end replays to the same step, however late the device woke.
TEST(KeyRecorder, ASweepStoppedByAKeyReplaysAtTheSameStepOnALateDevice) {
    std::mt19937 random(27);
    for (const Edition* chosen : {&english_edition, &dutch_edition}) {
        EditionScope scope(*chosen);
        for (int n = 0; n < 40; ++n) {
            expect_replay_of(late_device_session(random, "{WAIT 0.5}s50{ENTER}", 1),
                             "sweep " + std::to_string(n));
            expect_replay_of(late_device_session(random, "{WAIT 0.5}c50{ENTER}y{ENTER}", 1),
                             "vault " + std::to_string(n));
        }
    }
}

} // namespace

namespace {

// A lesson typed into the live program and saved again is the lesson as it was written, however
// late the device woke for its pauses.
TEST(KeyRecorder, ALessonSavedAgainKeepsItsPauses) {
    const std::string lessons[] = {
        "s50{ENTER}{WAIT 2.5}x",
        "c50{ENTER}y{ENTER}{WAIT 4.75}x{WAIT 1.016667}{SPACE}",
        "{WAIT 1}t++{WAIT 0.3}*",
    };
    std::mt19937 random(30);
    for (const std::string& lesson : lessons) {
        FakeBackend device;
        device.on_wait = [&] {
            device.wait_overshoot_us =
                std::uniform_int_distribution<std::int64_t>(0, 100'000)(random);
        };
        LiveRun live(device, std::get<KeyScript>(parse_script(lesson)));
        device.on_wait = [&, inner = device.on_wait] {
            inner();
            if (live.typing().script_over() && key_queue_empty()) {
                throw SessionEnd{};
            }
        };
        EXPECT_THROW(live.run(run_program, false), SessionEnd);
        EXPECT_EQ(live.recorder().script(), lesson);
    }
}

} // namespace

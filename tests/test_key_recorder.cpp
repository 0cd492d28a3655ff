// The keys of a live run written down as a script: random sessions, keys from the program's own
// set at random moments (while it draws, sweeps, blinks or waits, also ahead of it), recorded and
// replayed by the render tool's run, end on the session's picture and text grid.
#include "platform/headless/headless.h"
#include "platform/script/key_recorder.h"
#include "platform/script/recording_backend.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_fake_backend.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr std::int64_t ms_us = 1000;

struct SessionEnd {};

// Ends the session at the first wait or poll after the last key came, once all were read: where
// the render tool ends the replay.
class SessionBackend final : public Backend {
  public:
    SessionBackend(FakeBackend& device, std::int64_t last_key_us)
        : m_device(device), m_last_key_us(last_key_us) {}
    std::int64_t now_us() override { return m_device.now_us(); }
    void wait_until(std::int64_t deadline_us) override {
        end_if_over();
        m_device.wait_until(deadline_us);
    }
    void poll_input() override {
        end_if_over();
        m_device.poll_input();
    }
    void sound(std::span<const std::int16_t> samples) override { m_device.sound(samples); }

    // The screen at the first wait or poll that found nothing to read after the last keys were
    // read: where the replay of a session that the program ended itself ends, as the key that
    // ended it is left out.
    const Snapshot& last_idle_screen() const { return m_idle_screen; }

  private:
    void end_if_over() {
        if (!key_queue_empty()) {
            return;
        }
        if (m_device.now_us() >= m_last_key_us) {
            throw SessionEnd{};
        }
        if (keys_arrived() != m_keys_at_idle_screen) {
            m_idle_screen = capture_snapshot();
            m_keys_at_idle_screen = keys_arrived();
        }
    }
    Snapshot m_idle_screen;
    std::uint64_t m_keys_at_idle_screen = ~0ULL;
    FakeBackend& m_device;
    std::int64_t m_last_key_us;
};

struct Session {
    std::string script;
    Snapshot screen;
    std::string keys; // what was pressed when, for a failure's message
};

// Keys pressed at random moments: often within a drawing's or a tune's span, sometimes several
// before the program reads the first.
Session random_session(std::mt19937& random) {
    static const std::vector<std::string> keys = {
        "t", "T", "c", "C", "s", "S", "a", "A", "y", "Y", "n", "0",  "1",  "2",  "3",  "4",
        "5", "6", "7", "8", "9", ".", "-", "+", "*", "/", " ", "\r", "\r", "\r", "\b", "\x1b"};
    FakeBackend device;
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
        session.keys += std::to_string((at_us - FakeBackend::noon_us) / ms_us) +
                        "ms:" + (key == "\r" ? "{ENTER}" : key) + " ";
    }
    SessionBackend ending(device, at_us);
    KeyRecorder recorder(device.now_us());
    RecordingBackend recording(ending, recorder);
    start_services(recording, edition().break_key_stops);
    try {
        run_program();
        session.screen = capture_snapshot();
    } catch (const SessionEnd&) {
        session.screen = capture_snapshot();
    } catch (const ProgramExit& exit) {
        note_program_end(recorder, recording, exit.status);
        session.screen = ending.last_idle_screen();
    }
    session.script = recorder.script();
    return session;
}

// A key that came while another waited unread is typed by the replay at the first wait or poll
// after that one was read; the pause before the next key counts from there.
TEST(KeyRecorder, CountsAPauseFromWhereTheReplayTypedTheKeyBefore) {
    KeyRecorder recorder(0);
    recorder.program_waits(0, 0);
    recorder.key_arrived("a", 1000, 0);
    recorder.key_arrived("b", 1000, 1); // behind "a"
    recorder.program_waits(3000, 1);    // "a" read, "b" waits: the replay types "b" here
    recorder.program_waits(4000, 0);
    recorder.key_arrived("c", 8000, 0);
    EXPECT_EQ(recorder.script(), "{WAIT 0.001}ab{WAIT 0.005}c");
}

TEST(KeyRecorder, WritesKeysAsTheScriptLanguageDoes) {
    KeyRecorder recorder(0);
    for (const std::string& key : {std::string("{"), std::string("}"), std::string(" "),
                                   std::string("\r"), std::string("\0\x3B", 2), std::string("\x82"),
                                   std::string("\x01"), std::string("\0\x0F", 2)}) {
        recorder.program_waits(0, 0);
        recorder.key_arrived(key, 0, 0);
    }
    // The last has no name in the language, so it is left out.
    EXPECT_EQ(recorder.script(), "{{}{SPACE}{ENTER}{F1}\xC3\xA9\xE2\x98\xBA");
    EXPECT_EQ(recorder.key_count(), 7u);
}

// The key that ended the program, and any after it, are not part of the way.
TEST(KeyRecorder, LeavesOutTheKeyThatEndedTheProgram) {
    KeyRecorder recorder(0);
    recorder.program_waits(0, 0);
    recorder.key_arrived(" ", 2'000'000, 0);
    recorder.program_waits(2'000'000, 0);
    recorder.key_arrived(" ", 3'500'000, 0);
    recorder.key_arrived("x", 3'500'000, 1);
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
        KeyRecorder recorder(device.now_us());
        RecordingBackend recording(device, recorder);
        start_services(recording, edition().break_key_stops);
        int status = -1;
        try {
            run_program();
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, test.status);
        note_program_end(recorder, recording, status);
        EXPECT_EQ(recorder.script(), "{WAIT 1}t{WAIT 1}+") << test.edition.program_name;
    }
}

TEST(KeyRecorder, RandomSessionsReplayToTheSameScreen) {
    std::mt19937 random(19);
    for (const Edition* chosen : {&english_edition, &dutch_edition}) {
        EditionScope scope(*chosen);
        for (int n = 0; n < 60; ++n) {
            const Session session = random_session(random);
            RunOptions options = edition_run_options(session.script);
            options.max_us = std::int64_t{1'000'000} * 1'000'000;
            const RunResult replay = run_headless(run_program, options);
            const std::string what = std::string(chosen->program_name) + " session " +
                                     std::to_string(n) + " (" + session.keys + ") as \"" +
                                     session.script + "\"";
            EXPECT_NE(replay.end, RunEnd::out_of_time) << what;
            ASSERT_TRUE(replay.final.pixels == session.screen.pixels) << what;
            for (int row = 1; row <= text_rows; ++row) {
                ASSERT_EQ(replay.final.row_text(row), session.screen.row_text(row))
                    << what << ", row " << row;
            }
        }
    }
}

} // namespace

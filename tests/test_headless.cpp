/*
 * Runs small programs, written as lambdas, on the headless backend with a key script such as
 * "a{WAIT 2.5}b", and checks what they read, drew and played. The expected times are exact to the
 * microsecond, which works because run time moves with the waits, tunes and script pauses and not
 * with the speed of the machine. Several of the programs loop for ever and are cut off inside a
 * wait or a poll, so they leave their findings in variables captured by reference from the test.
 * Options come from from_midnight, get a limit or hooks where a test needs them, and go to
 * run_headless, which returns once the run is over.
 */
#include "platform/headless/headless.h"
#include "services/internal.h"
#include "services/services.h"
#include "tests/support_edition.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t second_us = 1'000'000;

// A key the program read, and when.
struct KeyRead {
    // Empty when poll_key found nothing to read.
    std::string key;
    std::int64_t at_us;
    bool operator==(const KeyRead&) const = default;
};

// Runs from midnight, so that the backend's clock is the time since the run started.
RunOptions from_midnight(const std::string& keys) {
    RunOptions options = edition_run_options(keys);
    options.clock = "00:00:00";
    return options;
}

// For use inside a program or a sink, while the run's own backend is the current one.
std::int64_t run_time_us() {
    return backend().now_us();
}

TEST(HeadlessRun, TypesAKeyOnlyWhenTheProgramWaitsWithNothingToRead) {
    std::vector<KeyRead> reads;
    bool empty_after_first = false;
    RunResult result = run_headless(
        [&] {
            wait_seconds(1); // "a" is typed here, "b" is not: "a" is still unread
            reads.push_back({poll_key(), run_time_us()});
            empty_after_first = key_queue_empty();
            reads.push_back({poll_key(), run_time_us()}); // nothing to read: "b" arrives
            // The program must go on waiting here, as a return would count as the program's own
            // end and not as script_done.
            for (;;) {
                wait_seconds(0.5f);
            }
        },
        from_midnight("ab"));
    EXPECT_EQ(reads, (std::vector<KeyRead>{{"a", second_us}, {"b", second_us}}));
    EXPECT_TRUE(empty_after_first);
    EXPECT_EQ(result.end, RunEnd::script_done);
    EXPECT_EQ(result.elapsed_us, second_us); // stopped at the first wait after the script
}

// Reads keys with wait_key, after the first one waiting `pause_s` on its own.
std::vector<KeyRead> keys_read(const std::string& keys, float pause_s, RunResult& result) {
    // Filled by reference, because the loop below never returns: the run is cut off in a wait, and
    // the keys read by then are still here.
    std::vector<KeyRead> reads;
    result = run_headless(
        [&] {
            for (;;) {
                reads.push_back({wait_key(), run_time_us()});
                // With one pause after the first key, the later keys are read as soon as they can
                // be, so their times show what the script did and not what the program added.
                if (reads.size() == 1) {
                    wait_seconds(pause_s);
                }
            }
        },
        from_midnight(keys));
    return reads;
}

TEST(HeadlessRun, AWaitItemCountsFromTheItemBeforeIt) {
    struct Case {
        std::string keys;
        float pause_s;
        std::vector<KeyRead> reads;
        std::int64_t elapsed_us;
    };
    // The third case tells the two ways of counting apart: the 3 s run from "a" at 0, so "b" comes
    // at 3 s and not at 4, after the program's own second. In the last case the two pauses in the
    // middle add up, 1 + 1 + 1 = 3 s for "b", and the closing pause is still spent before the run
    // ends, 3 + 4 = 7 s.
    const Case cases[] = {
        {"a{WAIT 2.5}b", 0, {{"a", 0}, {"b", 2'500'000}}, 2'500'000},
        // The item's time passes during the program's own wait; the key then waits unread.
        {"a{WAIT 0.5}b", 1, {{"a", 0}, {"b", second_us}}, second_us},
        {"a{WAIT 3}b", 1, {{"a", 0}, {"b", 3 * second_us}}, 3 * second_us},
        {"{WAIT 1}a{WAIT 1}{WAIT 1}b{WAIT 4}",
         0,
         {{"a", second_us}, {"b", 3 * second_us}},
         7 * second_us},
    };
    for (const Case& test : cases) {
        RunResult result;
        EXPECT_EQ(keys_read(test.keys, test.pause_s, result), test.reads) << test.keys;
        EXPECT_EQ(result.end, RunEnd::script_done) << test.keys;
        EXPECT_EQ(result.elapsed_us, test.elapsed_us) << test.keys;
    }
}

TEST(HeadlessRun, TypeAheadFillsTheQueueAtOnceUpToItsBound) {
    RunResult result;
    // As many keys as the queue holds (a script with more is refused when read).
    std::vector<KeyRead> reads = keys_read("{AHEAD 0123456789abcde}z", 2, result);
    // The script has 15 keys ahead and "z", 16 reads in all, so the literal has to change along
    // with key_queue_capacity. An ASSERT, since the lines below index into the reads.
    ASSERT_EQ(reads.size(), key_queue_capacity + 1u);
    EXPECT_EQ(reads[0], (KeyRead{"0", 0}));
    // Starts at 1 because "0" was read at time 0, before the pause; the other 14 lay in the queue
    // through those 2 s and are read together after them.
    for (int at = 1; at < key_queue_capacity; ++at) {
        EXPECT_EQ(reads[at], (KeyRead{std::string(1, "0123456789abcde"[at]), 2 * second_us}));
    }
    // The next item comes once the queue is empty.
    EXPECT_EQ(reads.back(), (KeyRead{"z", 2 * second_us}));
}

TEST(HeadlessRun, APollingProgramSeesAPauseEnd) {
    int polls = 0;
    std::string key;
    RunResult result = run_headless(
        [&] {
            // Nothing in this loop waits, so the pause has to run out across the polls themselves;
            // if they left the clock standing, the program could not get out of here.
            while (key.empty()) {
                key = poll_key();
                ++polls;
            }
            end_program();
        },
        from_midnight("{WAIT 2}x"));
    EXPECT_EQ(key, "x");
    EXPECT_EQ(result.end, RunEnd::program_ended);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.elapsed_us, 2 * second_us);
    EXPECT_GT(polls, 100); // the program kept polling through the pause
}

TEST(HeadlessRun, StopsAtTheTimeLimit) {
    auto reader = [] {
        for (;;) {
            wait_key();
            wait_seconds(1000); // keys or not, this wait would run past the limit
        }
    };
    // The limit comes in a pause of the script, or in the program's own wait.
    for (const std::string keys : {"{WAIT 100}a", "a{WAIT 3}b"}) {
        RunOptions options = from_midnight(keys);
        // With the first script the limit falls into wait_key, 95 s before "a" would come. With
        // the second, "a" is read at 0 and the 1000 s wait crosses the limit. Either way the run
        // ends at 5 s exactly, not at the end of the wait it was in.
        options.max_us = 5'000'000;
        RunResult result = run_headless(reader, options);
        EXPECT_EQ(result.end, RunEnd::out_of_time) << keys;
        EXPECT_EQ(result.elapsed_us, 5 * second_us) << keys;
    }
}

TEST(HeadlessRun, TheProgramsOwnEndIsItsStatus) {
    // The keys left unread do not matter: the program's end decides the result, not the state of
    // the script.
    RunResult ended = run_headless([] { end_program(); }, from_midnight("abc"));
    EXPECT_EQ(ended.end, RunEnd::program_ended);
    EXPECT_EQ(ended.exit_status, 0);
    RunResult stopped = run_headless([] { stop_program("test stop"); }, from_midnight(""));
    EXPECT_EQ(stopped.end, RunEnd::program_ended);
    EXPECT_NE(stopped.exit_status, 0);
    // A plain return is an end of its own too, even with an empty script, which has nothing left
    // to type from the start.
    RunResult returned = run_headless([] {}, from_midnight(""));
    EXPECT_EQ(returned.end, RunEnd::program_ended);
}

TEST(HeadlessRun, CtrlBreakStopsOnlyTheDutchEdition) {
    // A lambda, so that the options are built anew for each run, under the edition in force at
    // that moment.
    auto run = [] {
        return run_headless(
            [] {
                for (;;) {
                    poll_key();
                }
            },
            from_midnight("a{BREAK}"));
    };
    RunResult english = run();
    EXPECT_EQ(english.end, RunEnd::script_done);
    // In force until the test ends, so the English run has to come before it.
    EditionScope dutch(dutch_edition);
    RunResult stopped = run();
    EXPECT_EQ(stopped.end, RunEnd::program_ended);
    EXPECT_NE(stopped.exit_status, 0);
}

TEST(HeadlessRun, ShotsShowTheScreenWhenTheirTurnComes) {
    RunResult result = run_headless(
        [] {
            // Every key gets a column of its own, with a point at the same x, so a shot tells by
            // its text and its pixels how many keys had been handled.
            for (int column = 1;; ++column) {
                std::string key = wait_key();
                locate(1, column);
                print_text(key);
                plot_point({float(column), 100}, 9);
            }
        },
        from_midnight("{SHOT start}a{SHOT one}b{WAIT 1}{SHOT two}"));
    ASSERT_EQ(result.shots.size(), 3u);
    EXPECT_EQ(result.shots["start"].row_text(1, 1, 3), "   ");
    // Taken after "a" was drawn and before "b" was typed: column 1 has its letter and its point,
    // column 2 has neither yet.
    EXPECT_EQ(result.shots["one"].row_text(1, 1, 3), "a  ");
    EXPECT_EQ(result.shots["one"].pixel(1, 100), 9);
    EXPECT_EQ(result.shots["one"].pixel(2, 100), 0);
    EXPECT_EQ(result.shots["two"].row_text(1, 1, 3), "ab ");
    EXPECT_EQ(result.final.row_text(1, 1, 3), "ab ");
    EXPECT_EQ(result.elapsed_us, second_us);
}

TEST(HeadlessRun, ATestCanTypeAtAChosenWaitAndEndTheRun) {
    int polls = 0;
    std::map<std::string, int> key_read_at_poll;
    RunOptions options = from_midnight("x");
    // With this hook set, the run goes on after the script's last key, here "x", until the hook
    // stops it. It is called for polls as well as for waits, before the poll looks for a key: "y",
    // pushed during poll 200, is returned by that same poll.
    options.on_wait = [&](std::int64_t) {
        if (polls == 200) {
            push_key("y");
        }
        // Stops the run from within poll 300, so the program never counts a 301st. A run stopped
        // this way is reported as script_done.
        if (polls == 300) {
            stop_headless_run();
        }
    };
    RunResult result = run_headless(
        [&] {
            for (;;) {
                ++polls;
                if (std::string key = poll_key(); !key.empty()) {
                    // Keeps the latest poll for a key, so one that was typed twice would show up
                    // as a later number.
                    key_read_at_poll[key] = polls;
                }
            }
        },
        options);
    EXPECT_EQ(key_read_at_poll, (std::map<std::string, int>{{"x", 1}, {"y", 200}}));
    EXPECT_EQ(polls, 300);
    EXPECT_EQ(result.end, RunEnd::script_done);
}

TEST(HeadlessRun, AKeyTypedByATestEndsAWaitForAKeyAtOnce) {
    std::vector<KeyRead> reads;
    RunOptions options = from_midnight("");
    options.on_wait = [&](std::int64_t elapsed_us) {
        // The time picks the moment when the program's one-second wait is over; the check for no
        // reads keeps the hook from typing a second "k" once the first was read.
        if (elapsed_us == second_us && reads.empty()) {
            push_key("k");
        }
        if (reads.size() == 1) {
            stop_headless_run();
        }
    };
    run_headless(
        [&] {
            for (int poll = 0; poll < 1000; ++poll) {
                poll_key(); // polling costs no program time
            }
            wait_seconds(1);
            reads.push_back({wait_key(), run_time_us()});
            // Gives the hook one more call after "k" was read, and that call stops the run.
            wait_key();
        },
        options);
    EXPECT_EQ(reads, (std::vector<KeyRead>{{"k", second_us}}));
}

TEST(HeadlessRun, KeepsEachTuneWithItsStartTime) {
    RunResult result = run_headless(
        [] {
            wait_seconds(0.5f);
            play("l16o4c");
            wait_key();
            play("l16o4d");
        },
        from_midnight("{WAIT 2}x"));
    ASSERT_EQ(result.sounds.size(), 2u);
    EXPECT_EQ(result.sounds[0].start_us, 500'000);
    // The pause counts from the start of the run, straight through the program's half second and
    // its first tune, so "x" comes at 2 s and not at 2.5.
    EXPECT_EQ(result.sounds[1].start_us, 2 * second_us);
    EXPECT_FALSE(result.sounds[0].samples.empty());
}

// A snapshot handed to the sink: its name, the start of row 1, and when.
struct Shot {
    std::string name;
    std::string row;
    std::int64_t at_us;
    bool operator==(const Shot&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints shots with it when a
    // comparison fails; otherwise it would fall back to a dump of the bytes.
    friend void PrintTo(const Shot& shot, std::ostream* out) {
        *out << shot.name << " \"" << shot.row << "\" at " << shot.at_us << " us";
    }
};

TEST(HeadlessRun, SinksTakeShotsAndTunesAsTheyComeAndNothingIsKept) {
    std::vector<Shot> shots;
    std::vector<std::pair<std::int64_t, std::size_t>> tunes;
    RunOptions options = from_midnight("a{SHOT one}{WAIT 2}b{SHOT two}c{SHOT stop}d");
    // The name comes as a view, so it is copied into the Shot, which outlives the call.
    options.on_shot = [&](std::string_view name, const Snapshot& shot) {
        shots.push_back({std::string(name), shot.row_text(1, 1, 4), run_time_us()});
        if (name == "stop") {
            stop_headless_run();
        }
    };
    options.on_sound = [&](std::int64_t start_us, std::span<const std::int16_t> samples) {
        tunes.emplace_back(start_us, samples.size());
    };
    RunResult result = run_headless(
        [] {
            for (int column = 1;; ++column) {
                std::string key = wait_key();
                locate(1, column);
                print_text(key);
                play("l16o4c"); // an eighth of a second
            }
        },
        options);
    // Each shot is handed on when its turn comes, while the tune of the key before it sounds.
    EXPECT_EQ(shots, (std::vector<Shot>{{"one", "a   ", 0},
                                        {"two", "ab  ", 2 * second_us},
                                        {"stop", "abc ", 2 * second_us + 125'000}}));
    ASSERT_EQ(tunes.size(), 3u); // "d" never came: the last shot's sink stopped the run
    EXPECT_EQ(tunes[1].first, 2 * second_us);
    // "c" is typed at 2 s but read after the tune of "b", an eighth of a second later. Its tune is
    // in the list although the run was stopped while it sounded.
    EXPECT_EQ(tunes[2].first, 2 * second_us + 125'000);
    EXPECT_GT(tunes[0].second, 0u);
    EXPECT_TRUE(result.shots.empty());
    EXPECT_TRUE(result.sounds.empty());
    EXPECT_EQ(result.end, RunEnd::script_done);
}

TEST(HeadlessRun, NamesTheFirstItemNotReachedWhenTheProgramEndsFirst) {
    struct Case {
        std::string script;
        std::optional<std::string> not_reached;
    };
    // Positions count characters of the script from 1: in "q{WAIT 1}{SHOT s}" the "q" is 1 and the
    // pause takes 2 to 9, so the shot is at 10. Pauses are passed over in the search for an item
    // to name, so a rest made of pauses alone gives no value. In "ab" there is no "q", and the
    // script runs out before the program ends.
    const Case cases[] = {
        {"ab", std::nullopt},
        {"abq", std::nullopt},
        {"abqxyz", "position 4, item \"x\""},
        {"q{WAIT 1}{SHOT s}", "position 10, item \"{SHOT s}\""}, // the pause had begun
        {"q{ENTER}", "position 2, item \"{ENTER}\""},
        {"q{WAIT 1}{WAIT 2}", std::nullopt}, // nothing but pauses
    };
    for (const Case& test : cases) {
        RunResult result = run_headless(
            [] {
                // "q" marks where the program returns; whatever follows it in the script is what
                // may be left over.
                while (wait_key() != "q") {
                }
            },
            from_midnight(test.script));
        EXPECT_EQ(result.not_reached, test.not_reached) << test.script;
    }
}

} // namespace

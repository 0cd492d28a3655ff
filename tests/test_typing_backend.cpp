// The key script typed into a live program: over a device with a virtual clock, the typist types
// as the render tool's does, wakes the program when a pause ends, and gives way to the user's
// first key.
#include "platform/headless/headless.h"
#include "platform/script/live_script.h"
#include "platform/script/typing_backend.h"
#include "services/internal.h"
#include "services/services.h"
#include "shell/shell.h"
#include "tests/support_edition.h"
#include "tests/support_fake_backend.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t second_us = 1'000'000;

KeyScript items_of(const std::string& script) {
    auto parsed = parse_live_script(script);
    if (const ScriptError* fault = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << script << ": " << describe(*fault);
        return {};
    }
    return std::get<KeyScript>(std::move(parsed));
}

struct ScriptEnd {};

// The whole program typed to over the fake device, stopped where the script is done: the screen
// then.
Snapshot live_screen(const std::string& script, FakeBackend& device) {
    TypingBackend typing(device, items_of(script), [] { throw ScriptEnd{}; });
    start_services(typing, edition().break_key_stops);
    try {
        run_program();
    } catch (const ScriptEnd&) {
        EXPECT_TRUE(typing.script_over());
        return capture_snapshot();
    }
    ADD_FAILURE() << script << ": the script's end was not told";
    return {};
}

Snapshot rendered_screen(const std::string& script) {
    RunResult result = run_headless(run_program, edition_run_options(script));
    EXPECT_EQ(result.end, RunEnd::script_done) << script;
    return result.final;
}

void expect_same_screen(const Snapshot& live, const Snapshot& rendered, const std::string& what) {
    EXPECT_TRUE(live.pixels == rendered.pixels) << what << ": the pictures differ";
    for (int row = 1; row <= text_rows; ++row) {
        EXPECT_EQ(live.row_text(row), rendered.row_text(row)) << what << ", row " << row;
    }
}

TEST(TypingBackend, ReachesTheRenderToolsScreenForTheSameScript) {
    struct Case {
        const Edition& edition;
        std::string script;
    };
    const Case cases[] = {
        {english_edition, "t++*+*++"},
        {english_edition, "t******+//////"},
        {dutch_edition, "s52{ENTER}"},
        {english_edition, "c0{ENTER}n{ENTER}{WAIT 40}"},
        {dutch_edition, "c50{ENTER}y{ENTER}{WAIT 40}"},
        {english_edition, "a82{ENTER}s52{ENTER}{WAIT 1.5}"},
        {english_edition, "c5{BKSP}30{ENTER}{AHEAD y}{ENTER}{WAIT 7}{SPACE}"},
    };
    for (const Case& test : cases) {
        EditionScope scope(test.edition);
        const Snapshot rendered = rendered_screen(test.script);
        FakeBackend device;
        expect_same_screen(live_screen(test.script, device), rendered, test.script);
    }
}

TEST(TypingBackend, AProgramWaitWakesWhenAPauseEnds) {
    FakeBackend device;
    TypingBackend typing(device, items_of("{WAIT 2.5}x{WAIT 0.25}y"));
    start_services(typing, false);
    // The services' key wait asks for an hour at a time; the pauses' ends wake it.
    EXPECT_EQ(wait_key(), "x");
    EXPECT_EQ(device.now_us(), FakeBackend::noon_us + 2'500'000);
    EXPECT_EQ(wait_key(), "y");
    EXPECT_EQ(device.now_us(), FakeBackend::noon_us + 2'750'000);
    EXPECT_TRUE(typing.script_over());
}

TEST(TypingBackend, TypesOnlyIntoAnEmptyQueue) {
    FakeBackend device;
    TypingBackend typing(device, items_of("abc"));
    start_services(typing, false);
    wait_seconds(1); // "a" arrives here and stays unread: no other key follows it
    EXPECT_EQ(poll_key(), "a");
    EXPECT_TRUE(key_queue_empty());
    EXPECT_EQ(poll_key(), "b"); // a poll with nothing to read gets the next
    wait_seconds(1);
    EXPECT_EQ(poll_key(), "c");
    EXPECT_EQ(poll_key(), "");
    EXPECT_EQ(device.now_us(), FakeBackend::noon_us + 2 * second_us);
}

// A key pressed while the program was busy (drawing) is read by the wait that follows; that wait
// hands it over at once instead of sleeping its whole span, as a Ctrl+Break that stops.
TEST(TypingBackend, InputReadAsAWaitBeginsIsTakenAtOnce) {
    for (const bool is_break : {false, true}) {
        FakeBackend device;
        TypingBackend typing(device, items_of("{WAIT 10}x"));
        start_services(typing, true);
        const std::int64_t pressed_us = device.now_us();
        if (is_break) {
            device.break_at(pressed_us);
            EXPECT_STOPS(wait_key());
        } else {
            device.key_at(pressed_us, "q");
            EXPECT_EQ(wait_key(), "q");
            EXPECT_TRUE(typing.script_over());
        }
        EXPECT_EQ(device.now_us(), pressed_us) << (is_break ? "Ctrl+Break" : "a key");
    }
}

TEST(TypingBackend, TheUsersKeyEndsTheScriptAndIsTaken) {
    struct Case {
        std::string script;
        std::int64_t user_key_at_us; // after the start
        std::string user_key;
        std::string same_as; // the script whose screen the run ends on
    };
    const Case cases[] = {
        // In a pause of the script: the "+" after it never comes.
        {"t{WAIT 10}+++", 5 * second_us, "-", "t-{WAIT 1}"},
        // Between two keys of the script: "t" is typed at once, a "+" 5 s later, then 5 s on.
        {"t{WAIT 5}+{WAIT 5}+{WAIT 5}+", 8 * second_us, "*", "t+*{WAIT 1}"},
        // Before the first key of the script.
        {"{WAIT 3}c50{ENTER}", second_us, "t", "{WAIT 1}t{WAIT 3}"},
    };
    for (const Case& test : cases) {
        FakeBackend device;
        device.key_at(FakeBackend::noon_us + test.user_key_at_us, test.user_key);
        bool told_done = false;
        TypingBackend typing(device, items_of(test.script), [&] { told_done = true; });
        start_services(typing, false);
        // Long after the script would have ended: nothing more of it came.
        device.give_up_us = FakeBackend::noon_us + 60 * second_us;
        try {
            run_program();
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.status, -1) << test.script; // the fake device's time ran out
        }
        EXPECT_TRUE(typing.script_over()) << test.script;
        EXPECT_FALSE(told_done) << test.script << ": the user took over, the script did not end";
        const Snapshot live = capture_snapshot(); // before the render tool's run starts afresh
        expect_same_screen(live, rendered_screen(test.same_as), test.script);
    }
}

TEST(LiveScript, NamesThePositionFromOneAndTheItem) {
    struct Case {
        std::string script;
        std::size_t position;
        std::string item;
        std::string reason_part;
    };
    const Case cases[] = {
        {"{SHOT menu}", 1, "{SHOT menu}", "render tool"},
        {"c50{ENTER}{SHOT a}", 11, "{SHOT a}", "render tool"},
        {"t{FOO}", 2, "{FOO}", "FOO"},
        {"c50{ENTER", 4, "{ENTER", "closing"},
        {"\xC3\xA9{NOPE}", 2, "{NOPE}", "NOPE"}, // characters are counted, not bytes
    };
    for (const Case& test : cases) {
        auto parsed = parse_live_script(test.script);
        const ScriptError* fault = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(fault, nullptr) << test.script;
        EXPECT_EQ(fault->position, test.position) << test.script;
        EXPECT_EQ(fault->item, test.item) << test.script;
        EXPECT_NE(fault->reason.find(test.reason_part), std::string::npos) << fault->reason;
        EXPECT_EQ(describe(*fault), "position " + std::to_string(test.position) + ", item \"" +
                                        test.item + "\": " + fault->reason);
    }
    EXPECT_TRUE(
        std::holds_alternative<KeyScript>(parse_live_script("c50{ENTER}n{ENTER}{WAIT 40}")));
}

} // namespace

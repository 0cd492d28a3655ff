#include "platform/headless/clock_text.h"
#include "platform/script/key_script.h"
#include "tests/support_scripts.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptItem::Kind;

// A script that does not parse fails the calling test without ending it: ADD_FAILURE works in a
// function that returns a value, where the ASSERT macros do not compile. The caller then goes on
// with a default-made script, so an index into its items is valid only once their number has been
// asserted.
KeyScript parsed(const std::string& script) {
    auto result = parse_script(script);
    if (const ScriptError* error = std::get_if<ScriptError>(&result)) {
        ADD_FAILURE() << script << ": " << describe(*error);
        return {};
    }
    // The variant is local and not const, so the script can be moved out of it, which matters for
    // the script of a million keys below.
    return std::get<KeyScript>(std::move(result));
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int time = 0; time < times; ++time) {
        all += text;
    }
    return all;
}

// Every key a script types, in order, as one list.
std::vector<std::string> typed_keys(const std::string& text) {
    KeyScript script = parsed(text);
    std::vector<std::string> keys;
    for (const ScriptItem& item : script.items()) {
        for (std::string_view key : script.keys(item)) {
            // Each view is copied into a string, so the list does not depend on the script, which
            // is destroyed when this function returns.
            keys.emplace_back(key);
        }
    }
    return keys;
}

std::string special(int scan_code) {
    // The braces build a string of exactly two characters; a literal starting with NUL, taken as a
    // C string, would come out empty. The cast is required because int to char narrows, and it
    // keeps the bit pattern of codes above 0x7F such as 0x85.
    return std::string{'\0', static_cast<char>(scan_code)};
}

TEST(KeyScript, TypesEachKeyItsScriptNames) {
    struct Case {
        std::string script;
        std::vector<std::string> keys;
    };
    // In "{{}" the first two characters write one '{' and the last, being outside an item, types
    // itself: three characters, two keys. Inside AHEAD the same brace must be doubled, so "{{}}x"
    // there gives '{', '}' and 'x', and the single '}' after it closes the item.
    const Case cases[] = {
        {"aZ9 +", {"a", "Z", "9", " ", "+"}},
        {"{{}", {"{", "}"}},
        {"}}", {"}", "}"}}, // outside an item a '}' is a key like any other
        {"{ENTER}{BKSP}{ESC}{TAB}{SPACE}", {"\r", "\b", "\x1b", "\t", " "}},
        {"{UP}{DOWN}{LEFT}{RIGHT}", {special(0x48), special(0x50), special(0x4B), special(0x4D)}},
        {"{HOME}{END}{PGUP}{PGDN}{INS}{DEL}",
         {special(0x47), special(0x4F), special(0x49), special(0x51), special(0x52),
          special(0x53)}},
        {"{F1}{F10}{F11}{F12}", {special(0x3B), special(0x44), special(0x85), special(0x86)}},
        // Each character one key, in code page 437, as the desktop turns typed text into keys.
        {"a\xC3\xA9\xC3\xBC", {"a", "\x82", "\x81"}}, // "aéü"
        {"\xC2\xB0", {"\xF8"}},                       // "°"
        {"\xC3\xAB", {"\x89"}},                       // "ë"
        {"\xE2\x98\xBA", {"\x01"}},                   // "☺" is byte 1
        {"\xCE\xB1\xE2\x88\x9E", {"\xE0", "\xEC"}},   // "α∞"
        {"{AHEAD \xC3\xA9{{}}x}", {"\x82", "{", "}", "x"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(typed_keys(test.script), test.keys) << test.script;
    }
}

TEST(KeyScript, ReadsTheOtherItems) {
    KeyScript script = parsed("x{WAIT 2.5}{BREAK}{AHEAD 5{ENTER}{{}}}{SHOT menu-1.a}"
                              "{WAIT 0}{WAIT .25}{WAIT 1000000000}{WAIT 4294.967296}");
    const std::vector<ScriptItem>& items = script.items();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].kind, Kind::keys);
    EXPECT_EQ(items[1].kind, Kind::wait);
    EXPECT_EQ(KeyScript::wait_us(items[1]), 2'500'000);
    EXPECT_EQ(items[1].position, 2u);
    EXPECT_EQ(items[2].kind, Kind::press_break);
    EXPECT_EQ(items[3].kind, Kind::ahead);
    EXPECT_EQ(script.keys(items[3]), (std::vector<std::string_view>{"5", "\r", "{", "}"}));
    EXPECT_EQ(items[4].kind, Kind::shot);
    EXPECT_EQ(script.shot_name(items[4]), "menu-1.a");
    EXPECT_EQ(items[4].position, 39u);
    EXPECT_EQ(KeyScript::wait_us(items[5]), 0);
    EXPECT_EQ(KeyScript::wait_us(items[6]), 250'000);
    // Pauses past 32 bits of microseconds.
    EXPECT_EQ(KeyScript::wait_us(items[7]), 1'000'000'000'000'000);
    EXPECT_EQ(KeyScript::wait_us(items[8]), std::int64_t{1} << 32);
}

TEST(KeyScript, KeysThatFollowEachOtherAreOneItemOfAByteOrTwoAKey) {
    std::string text(1'000'000, 'q');
    text[500'000] = 'w';
    text += "{ENTER}\xC3\xA9{{{F11}z";
    KeyScript script = parsed(text + "{WAIT 1}x");
    const std::vector<ScriptItem>& items = script.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].count, 1'000'005u);
    EXPECT_EQ(items[2].position, text.size() - 1 + 8 + 1); // characters, not bytes
    // Walking the keys: each key, where it is written and how.
    struct Seen {
        std::string key;
        std::uint64_t position;
        std::string written;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (KeyCursor cursor = KeyScript::first_key(items[0]); cursor.index < items[0].count;
         script.next(cursor)) {
        if (cursor.index == 0 || cursor.index == 500'000 || cursor.index >= 1'000'000) {
            seen.push_back(
                {std::string(script.key(cursor)), cursor.position, script.describe(cursor)});
        }
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{"q", 1, "q"},
                                       {"w", 500'001, "w"},
                                       {"\r", 1'000'001, "{ENTER}"},
                                       {"\x82", 1'000'008, "\xC3\xA9"},
                                       {"{", 1'000'009, "{{"},
                                       {special(0x85), 1'000'011, "{F11}"},
                                       {"z", 1'000'016, "z"}}));
    EXPECT_LE(sizeof(ScriptItem), 16u);
}

TEST(KeyScript, DescribesItemsAsTheyAreWritten) {
    // A run of keys is described by its first key alone, so "xé" is expected as "x" and
    // "{ENTER}{{" as "{ENTER}". Other items are expected in full, with the number written as the
    // script has it.
    KeyScript script = parsed("x\xC3\xA9{WAIT 2.5}{BREAK}{AHEAD 5{ENTER}{{}}\xC3\xA9}"
                              "{SHOT menu-1.a}{ENTER}{{{WAIT 0.000001}{F11}");
    std::vector<std::string> described;
    for (const ScriptItem& item : script.items()) {
        described.push_back(script.describe(item));
    }
    EXPECT_EQ(described, (std::vector<std::string>{
                             "x", "{WAIT 2.5}", "{BREAK}", "{AHEAD 5{ENTER}{{}}\xC3\xA9}",
                             "{SHOT menu-1.a}", "{ENTER}", "{WAIT 0.000001}", "{F11}"}));
    // Long items are cut as messages quote them, however long the item.
    KeyScript long_items =
        parsed("{AHEAD " + repeated("{F12}", 15) + "}{SHOT " + std::string(251, 'b') + "}");
    // The cut leaves at most 37 bytes before the dots, 40 in all: "{AHEAD " is 7 and six times
    // {F12} is 30. The 15 keys are the most AHEAD accepts, so the script itself is valid.
    EXPECT_EQ(long_items.describe(long_items.items()[0]), "{AHEAD " + repeated("{F12}", 6) + "...");
    EXPECT_EQ(long_items.describe(long_items.items()[1]), "{SHOT " + std::string(31, 'b') + "...");
}

TEST(KeyScript, NamesThePositionAndTheItemOfAMistake) {
    struct Case {
        std::string script;
        std::uint64_t position; // counted in characters from 1
        std::string item;
    };
    const std::string long_ahead = "{AHEAD " + std::string(50, 'a');
    const std::string long_accents = "{AHEAD " + repeated("\xC3\xA9", 50);
    const Case cases[] = {
        {"ab{FOO}", 3, "{FOO}"},         // unknown name
        {"{enter}", 1, "{enter}"},       // names are upper case
        {"{}", 1, "{}"},                 // no name at all
        {"x{ENTER", 2, "{ENTER"},        // no closing brace
        {"{", 1, "{"},                   //
        {"{WAIT 2", 1, "{WAIT 2"},       //
        {"{AHEAD abc", 1, "{AHEAD abc"}, //
        {"{AHEAD a}}", 1, "{AHEAD a}"},  // "}}" inside an item types '}'
        {"{WAIT x}", 1, "{WAIT x}"},     // a mistake inside an item: where the item starts
        {"{WAIT}", 1, "{WAIT}"},         //
        {"{WAIT -1}", 1, "{WAIT -1}"},   //
        {"{WAIT 1.2.3}", 1, "{WAIT 1.2.3}"},
        {"{WAIT 1e3}", 1, "{WAIT 1e3}"},   //
        {"{WAIT 0x10}", 1, "{WAIT 0x10}"}, //
        {"{WAIT  2}", 1, "{WAIT  2}"},     //
        {"{WAIT 99999999999}", 1, "{WAIT 99999999999}"},
        {"{SHOT }", 1, "{SHOT }"},         // empty and unsafe shot names
        {"{SHOT}", 1, "{SHOT}"},           //
        {"{SHOT ../x}", 1, "{SHOT ../x}"}, //
        {"{SHOT .hidden}", 1, "{SHOT .hidden}"},
        {"{SHOT -x}", 1, "{SHOT -x}"},         // read as an option by the commands given *.png
        {"{SHOT a/b}", 1, "{SHOT a/b}"},       //
        {"{SHOT a b}", 1, "{SHOT a b}"},       //
        {"{ENTER x}", 1, "{ENTER x}"},         // a key takes no argument
        {"{BREAK now}", 1, "{BREAK now}"},     //
        {"{AHEAD }", 1, "{AHEAD }"},           // nothing to type
        {"{AHEAD a{WAIT 1}}", 9, "{WAIT 1}"},  // only keys inside type-ahead
        {"{AHEAD {WAIT 1}}", 8, "{WAIT 1}"},   //
        {"{AHEAD x{BREAK}}", 9, "{BREAK}"},    //
        {"{AHEAD {AHEAD x}}", 8, "{AHEAD x}"}, //
        {"a{WAIT 1}{AHEAD 12.3456789012345678{ENTER}}", 10,
         "{AHEAD 12.3456789012345678{ENTER}}"}, // more than the queue holds
        {"{AHEAD 0123456789abcdef}", 1, "{AHEAD 0123456789abcdef}"},
        {"ab{WAIT 1e9999}", 3, "{WAIT 1e9999}"},     // only keys inside type-ahead
        {"\xC3\xA9\xC3\xA9{FOO}", 3, "{FOO}"},       // "éé{FOO}": characters, not bytes
        {"\xC3\xA9\xE2\x82\xAC", 2, "\xE2\x82\xAC"}, // "é€": no code page 437 form
        {"x\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80"},
        {"a\tb", 2, "U+0009"}, // control characters: {TAB} and {ENTER} name those keys
        {"ab\n", 3, "U+000A"}, //
        {"a\x7F", 2, "U+007F"},
        {"a\xC3", 2, "0xC3"},                              // not UTF-8: a sequence cut short,
        {"\xF8", 1, "0xF8"},                               // a byte no sequence starts with,
        {"\xC0\x80", 1, "0xC0"},                           // a longer form than needed,
        {"\xED\xA0\x80", 1, "0xED"},                       // a surrogate half,
        {"{AHEAD a\xFF}", 9, "0xFF"},                      // also inside type-ahead
        {long_ahead, 1, long_ahead.substr(0, 37) + "..."}, // long items are cut
        // On one line: what prints nothing inside an item is shown as outside one, and the cut
        // falls between characters and shown forms.
        {"{WAIT 1\n}", 1, "{WAIT 1U+000A}"},
        {"{WAIT \xE2\x80\xA8}", 1, "{WAIT U+2028}"},
        {"{WAIT 1\xFF}", 1, "{WAIT 10xFF}"},
        {"a\xC2\x85", 2, "U+0085"},
        // Format characters too: a right-to-left override, a soft hyphen, a zero-width space and
        // a byte order mark inside an item, a tag; the characters beside their ranges stand.
        {"a\xE2\x80\xAE"
         "b",
         2, "U+202E"},
        {"{WAIT \xC2\xAD\xE2\x80\x8B\xEF\xBB\xBF}", 1, "{WAIT U+00ADU+200BU+FEFF}"},
        {"\xF3\xA0\x80\x81", 1, "U+0E0001"},
        {"{WAIT \xF3\xA0\x81\xBF\xF0\x91\x82\xBD}", 1, "{WAIT U+0E007FU+0110BD}"},
        {"{WAIT \xE2\x80\x90\xE2\x81\xA5\xE2\x81\xB0\xD8\x86}", 1,
         "{WAIT \xE2\x80\x90\xE2\x81\xA5\xE2\x81\xB0\xD8\x86}"},
        {"{WAIT " + std::string(20, '\n') + "}", 1, "{WAIT U+000AU+000AU+000AU+000AU+000A..."},
        {long_accents, 1, "{AHEAD " + repeated("\xC3\xA9", 15) + "..."},
        // A script longer than any reader takes, at the character where the limit is passed:
        // here inside a two-byte character, which starts one byte before.
        {std::string(longest_script_bytes, 'x') + "y", longest_script_bytes + 1, "y"},
        {std::string(longest_script_bytes - 1, 'x') + "\xC3\xA9z", longest_script_bytes,
         "\xC3\xA9z"},
    };
    for (const Case& test : cases) {
        std::optional<ScriptError> error = check_script(test.script);
        ASSERT_TRUE(error) << test.script;
        EXPECT_EQ(error->position, test.position) << test.script << ": " << error->reason;
        EXPECT_EQ(error->item, test.item) << test.script;
        EXPECT_FALSE(error->reason.empty());
        EXPECT_EQ(describe(*error), "position " + std::to_string(test.position) + ", item \"" +
                                        test.item + "\": " + error->reason);
    }
    EXPECT_FALSE(check_script(""));
}

TEST(KeyScript, SaysWhyTypeAheadIsRefused) {
    struct Case {
        std::string script;
        std::string reason;
    };
    const Case cases[] = {
        {"{AHEAD {WAIT 1}}", "{WAIT} cannot stand inside {AHEAD ...}, which types keys only"},
        {"{AHEAD 0123456789abcdef}",
         "AHEAD types at most 15 keys, as many as the type-ahead buffer holds; this has 16"},
    };
    for (const Case& test : cases) {
        std::optional<ScriptError> error = check_script(test.script);
        ASSERT_TRUE(error) << test.script;
        EXPECT_EQ(error->reason, test.reason) << test.script;
    }
    // The bound itself is taken.
    EXPECT_FALSE(check_script("{AHEAD 0123456789abcde}"));
    // The bound counts keys, not characters: thirteen characters plus ENTER and ESC are 15,
    // although they are written with 25.
    EXPECT_FALSE(check_script("{AHEAD 0123456789abc{ENTER}{ESC}}"));
}

TEST(KeyScript, ReadsSecondsAsDecimalDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> microseconds;
    };
    // Either side of the point may be empty, but not both. The limit applies to the rounded value:
    // 1000000000.0000001 rounds down to the limit and is taken, while 1000000000.000001 is one
    // microsecond above it and is refused. Signs, spaces, exponents and hexadecimal are refused
    // rather than read up to the odd character.
    const Case cases[] = {
        {"2", 2'000'000},
        {"0.5", 500'000},
        {".25", 250'000},
        {"3.", 3'000'000},
        {"007", 7'000'000},
        {"1.0000005", 1'000'001}, // rounded to whole microseconds, halves up
        {"1.0000004999", 1'000'000},
        {"1000000000", 1'000'000'000'000'000},
        {"1000000000.0000001", 1'000'000'000'000'000},
        {"1000000000.000001", std::nullopt}, // above the most
        {"99999999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"+5", std::nullopt},
        {"-0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(parse_decimal_seconds(test.text, longest_wait_seconds), test.microseconds)
            << test.text;
    }
    // The limit is the caller's, in whole seconds, and is itself allowed.
    EXPECT_EQ(parse_decimal_seconds("10", 9), std::nullopt);
    EXPECT_EQ(parse_decimal_seconds("9", 9), 9'000'000);
}

TEST(ClockText, ReadsATimeOfDay) {
    EXPECT_EQ(parse_clock("00:00:00"), 0);
    // 45,296 seconds after midnight, in microseconds. The 64-bit factor makes the multiplication
    // 64-bit; the result, 45,296,000,000, does not fit in 32 bits.
    EXPECT_EQ(parse_clock("12:34:56"), (12 * 3600 + 34 * 60 + 56) * std::int64_t{1'000'000});
    EXPECT_EQ(parse_clock("23:59:59"), 86399 * std::int64_t{1'000'000});
    // Each field has its own range and exactly two digits, and the text must end after the
    // seconds, so even a trailing space is refused.
    for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "ab:cd:ef",
                            "12-00-00", "12:00:00 "}) {
        EXPECT_FALSE(parse_clock(bad)) << bad;
    }
}

} // namespace

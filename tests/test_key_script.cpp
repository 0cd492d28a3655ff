#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptItem::Kind;

std::vector<ScriptItem> parsed(const std::string& script) {
    auto result = parse_script(script);
    if (const ScriptError* error = std::get_if<ScriptError>(&result)) {
        ADD_FAILURE() << script << ": position " << error->position << ": " << error->message;
        return {};
    }
    return std::get<std::vector<ScriptItem>>(result);
}

// Every key a script types, in order, as one list.
std::vector<std::string> typed_keys(const std::string& script) {
    std::vector<std::string> keys;
    for (const ScriptItem& item : parsed(script)) {
        keys.insert(keys.end(), item.keys.begin(), item.keys.end());
    }
    return keys;
}

std::string special(int scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

TEST(KeyScript, TypesEachKeyItsScriptNames) {
    struct Case {
        std::string script;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"aZ9 +", {"a", "Z", "9", " ", "+"}},
        {"{{}", {"{", "}"}},
        {"{ENTER}{BKSP}{ESC}{TAB}{SPACE}", {"\r", "\b", "\x1b", "\t", " "}},
        {"{UP}{DOWN}{LEFT}{RIGHT}", {special(0x48), special(0x50), special(0x4B), special(0x4D)}},
        {"{HOME}{END}{PGUP}{PGDN}{INS}{DEL}",
         {special(0x47), special(0x4F), special(0x49), special(0x51), special(0x52),
          special(0x53)}},
        {"{F1}{F10}{F11}{F12}", {special(0x3B), special(0x44), special(0x85), special(0x86)}},
        {"\xF8", {"\xF8"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(typed_keys(test.script), test.keys) << test.script;
    }
}

TEST(KeyScript, ReadsTheOtherItems) {
    std::vector<ScriptItem> items = parsed("x{WAIT 2.5}{BREAK}{AHEAD 5{ENTER}{{}{SHOT menu-1.a}"
                                           "{WAIT 0}{WAIT .25}");
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].kind, Kind::key);
    EXPECT_EQ(items[1].kind, Kind::wait);
    EXPECT_EQ(items[1].wait_us, 2'500'000);
    EXPECT_EQ(items[1].position, 1u);
    EXPECT_EQ(items[2].kind, Kind::press_break);
    EXPECT_EQ(items[3].kind, Kind::ahead);
    EXPECT_EQ(items[3].keys, (std::vector<std::string>{"5", "\r", "{"}));
    EXPECT_EQ(items[4].kind, Kind::shot);
    EXPECT_EQ(items[4].name, "menu-1.a");
    EXPECT_EQ(items[5].wait_us, 0);
    EXPECT_EQ(items[6].wait_us, 250'000);
}

TEST(KeyScript, NamesThePositionOfAMistake) {
    struct Case {
        std::string script;
        std::size_t position;
    };
    const Case cases[] = {
        {"ab{FOO}", 2},            // unknown name
        {"{enter}", 0},            // names are upper case
        {"{}", 0},                 // no name at all
        {"x{ENTER", 1},            // no closing brace
        {"{", 0},                  //
        {"{WAIT 2", 0},            //
        {"{AHEAD abc", 0},         //
        {"{WAIT x}", 6},           // bad numbers: at the number
        {"{WAIT}", 5},             //
        {"{WAIT -1}", 6},          //
        {"{WAIT 1.2.3}", 6},       //
        {"{WAIT 1e3}", 6},         //
        {"{WAIT 99999999999}", 6}, //
        {"{SHOT }", 6},            // empty and unsafe shot names: at the name
        {"{SHOT}", 5},             //
        {"{SHOT ../x}", 6},        //
        {"{SHOT .hidden}", 6},     //
        {"{SHOT a/b}", 6},         //
        {"{SHOT a b}", 6},         //
        {"{ENTER x}", 6},          // a key takes no argument
        {"{BREAK now}", 6},        //
        {"{AHEAD }", 7},           // nothing to type
        {"{AHEAD a{WAIT 1}}", 8},  // only keys inside type-ahead
    };
    for (const Case& test : cases) {
        std::optional<ScriptError> error = check_script(test.script);
        ASSERT_TRUE(error) << test.script;
        EXPECT_EQ(error->position, test.position) << test.script << ": " << error->message;
        EXPECT_FALSE(error->message.empty());
    }
    EXPECT_FALSE(check_script(""));
}

TEST(KeyScript, ReadsATimeOfDay) {
    EXPECT_EQ(parse_clock("00:00:00"), 0);
    EXPECT_EQ(parse_clock("12:34:56"), (12 * 3600 + 34 * 60 + 56) * std::int64_t{1'000'000});
    EXPECT_EQ(parse_clock("23:59:59"), 86399 * std::int64_t{1'000'000});
    for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "ab:cd:ef",
                            "12-00-00", "12:00:00 "}) {
        EXPECT_FALSE(parse_clock(bad)) << bad;
    }
}

} // namespace

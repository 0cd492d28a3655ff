// The web edition's keys: what the page's keyboard events mean to the program.
#include "platform/web_keys/web_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

using Meaning = WebKeyPress::Meaning;

struct KeyCase {
    const char* name; // KeyboardEvent.key
    bool ctrl;
    bool alt;
    Meaning meaning;
    // The bytes the program should receive; empty for every meaning other than Meaning::key.
    std::string key;
};

// How a case is shown in the test's name and its failures: by its key and modifiers, the same in
// every build.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << (c.ctrl ? "Ctrl+" : "") << (c.alt ? "Alt+" : "") << '"' << c.name << '"';
}

class WebKeyDownTest : public testing::TestWithParam<KeyCase> {};

TEST_P(WebKeyDownTest, MeansWhatTheDesktopKeyMeans) {
    const KeyCase& c = GetParam();
    const WebKeyPress press = web_key_down({c.name, c.ctrl, c.alt});
    EXPECT_EQ(press.meaning, c.meaning) << c.name;
    // Compared for each meaning, so a press that is ignored, breaks or toggles full screen must
    // also leave the key empty.
    EXPECT_EQ(press.key, c.key) << c.name;
}

// A name for the test that stays the same from build to build: "CtrlPause", "U002B" for "+".
std::string case_name(const testing::TestParamInfo<KeyCase>& info) {
    // GoogleTest needs a unique name for each case. The prefix keeps "Pause" apart from
    // "CtrlPause" and "Enter" from "AltEnter", whose key names are the same.
    std::string name = std::string(info.param.ctrl ? "Ctrl" : "") + (info.param.alt ? "Alt" : "");
    for (const char* at = info.param.name; *at != '\0'; ++at) {
        // std::isalnum is undefined for negative values other than EOF, which a signed char could
        // hold.
        const auto c = static_cast<unsigned char>(*at);
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else {
            // Test names take no punctuation or blanks, so such a byte is written as its code: a
            // space becomes "U0020". A byte is at most 0xFF, so the text is always "U", four
            // digits and the closing zero, 6 of the 8 bytes.
            char code[8];
            std::snprintf(code, sizeof code, "U%04X", c);
            name += code;
        }
    }
    return name;
}

// A key without a character is two bytes, a zero and then its scan code: ArrowUp is 0x00 0x48. The
// braces build the string from single characters; a plain literal starting with '\0' would end at
// that zero and give an empty string. The cast is needed as F12's 0x86 does not fit a signed char.
std::string special(unsigned char scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

// The modifiers decide as much as the name: Pause is a break only with Ctrl, and Enter gives "\r"
// alone but toggles full screen with Alt. "+" and the space mean nothing here and turn up again in
// the WebTypedKey tests, where they do give a key.
INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeyDownTest,
    testing::Values(KeyCase{"Enter", false, false, Meaning::key, "\r"},
                    KeyCase{"Backspace", false, false, Meaning::key, "\b"},
                    KeyCase{"Escape", false, false, Meaning::key, "\x1b"},
                    KeyCase{"Tab", false, false, Meaning::key, "\t"},
                    KeyCase{"ArrowUp", false, false, Meaning::key, special(0x48)},
                    KeyCase{"ArrowDown", false, false, Meaning::key, special(0x50)},
                    KeyCase{"ArrowLeft", false, false, Meaning::key, special(0x4B)},
                    KeyCase{"ArrowRight", false, false, Meaning::key, special(0x4D)},
                    KeyCase{"Home", false, false, Meaning::key, special(0x47)},
                    KeyCase{"End", false, false, Meaning::key, special(0x4F)},
                    KeyCase{"PageUp", false, false, Meaning::key, special(0x49)},
                    KeyCase{"PageDown", false, false, Meaning::key, special(0x51)},
                    KeyCase{"Insert", false, false, Meaning::key, special(0x52)},
                    KeyCase{"Delete", false, false, Meaning::key, special(0x53)},
                    KeyCase{"F1", false, false, Meaning::key, special(0x3B)},
                    KeyCase{"F7", false, false, Meaning::key, special(0x41)},
                    KeyCase{"F10", false, false, Meaning::key, special(0x44)},
                    // The browser's own full screen, never the program's key.
                    KeyCase{"F11", false, false, Meaning::none, ""},
                    KeyCase{"F12", false, false, Meaning::key, special(0x86)},
                    // Ctrl+Break, whichever name the system gives it.
                    KeyCase{"Pause", true, false, Meaning::break_key, ""},
                    KeyCase{"Cancel", true, false, Meaning::break_key, ""},
                    KeyCase{"ScrollLock", true, false, Meaning::break_key, ""},
                    KeyCase{"Pause", false, false, Meaning::none, ""},
                    KeyCase{"Enter", false, true, Meaning::toggle_full_screen, ""},
                    // Printable keys come as the characters they type; modifiers are nothing.
                    KeyCase{"a", false, false, Meaning::none, ""},
                    KeyCase{"+", false, false, Meaning::none, ""},
                    KeyCase{" ", false, false, Meaning::none, ""},
                    KeyCase{"Shift", false, false, Meaning::none, ""},
                    KeyCase{"F13", false, false, Meaning::none, ""}),
    case_name);

TEST(WebTypedKey, CharactersBecomeTheirCodePage437Byte) {
    EXPECT_EQ(web_typed_key(U'+'), "+");
    EXPECT_EQ(web_typed_key(U' '), " ");
    EXPECT_EQ(web_typed_key(U'Y'), "Y");
    // One byte comes out, not the character's UTF-8 form: U+00EB is 0x89 in code page 437 but the
    // two bytes 0xC3 0xAB in UTF-8.
    EXPECT_EQ(web_typed_key(U'\u00EB'), "\x89");
    EXPECT_EQ(web_typed_key(U'\u00B0'), "\xF8");
}

TEST(WebTypedKey, CharactersOutsideCodePage437AndControlsAreDropped) {
    EXPECT_EQ(web_typed_key(U'\u20AC'), ""); // euro sign
    // Enter already gives "\r" through web_key_down, so the same character arriving as typed text
    // must add nothing.
    EXPECT_EQ(web_typed_key(U'\r'), "");
    EXPECT_EQ(web_typed_key(0x7F), "");
    // The result must have no length at all; a string holding one zero byte would not equal "".
    EXPECT_EQ(web_typed_key(0), "");
}

} // namespace

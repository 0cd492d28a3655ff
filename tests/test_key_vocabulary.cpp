// The keys every way of typing shares: the scan codes by name and the UTF-8 decoding of typed
// text, lenient for a desktop's text input and strict for a key script.
#include "platform/common/key_vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

// Builds the two-character form in which a scan code key travels, NUL first. Taking an unsigned
// char keeps codes above 0x7F, such as F11's 0x85, positive until the cast.
std::string special(unsigned char scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

// Walks the whole table, so an added key is covered without a change here. The two kinds of name
// have separate sets because a name may serve in both, as F1 does, while it must stay unique
// within its own kind.
TEST(KeyVocabulary, NamesEachScanCodeKeyOnceForScriptsAndOnceForBrowsers) {
    std::set<std::string_view> script_names;
    std::set<std::string_view> web_names;
    std::set<std::string_view> keys;
    for (const ScanCodeKey& entry : scan_code_keys) {
        // The second member of what insert returns is false when the name was already there, which
        // makes it the check for duplicates.
        EXPECT_TRUE(script_names.insert(entry.script_name).second) << entry.script_name;
        EXPECT_TRUE(web_names.insert(entry.web_name).second) << entry.web_name;
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.script_name;
        // Ends the test on a wrong size, so that the first character is read only from a key that
        // has one.
        ASSERT_EQ(entry.key.size(), 2u) << entry.script_name;
        EXPECT_EQ(entry.key[0], '\0') << entry.script_name;
    }
}

TEST(KeyVocabulary, GivesThePcScanCodesByEitherName) {
    struct Case {
        std::string_view script_name;
        std::string_view web_name;
        unsigned char scan_code;
    };
    // Both lookups must lead to the same key, though each is given its own spelling.
    for (const Case& c :
         {Case{"UP", "ArrowUp", 0x48}, Case{"PGDN", "PageDown", 0x51}, Case{"DEL", "Delete", 0x53},
          Case{"F1", "F1", 0x3B}, Case{"F10", "F10", 0x44}, Case{"F11", "F11", 0x85},
          Case{"F12", "F12", 0x86}}) {
        EXPECT_EQ(scan_code_key_named(c.script_name), special(c.scan_code)) << c.script_name;
        EXPECT_EQ(scan_code_key_of_web_name(c.web_name), special(c.scan_code)) << c.web_name;
    }
    // A name of the other kind must find nothing, so neither lookup may fall back on the other's
    // names. ENTER finds nothing either: it types the single character '\r', not a scan code.
    EXPECT_EQ(scan_code_key_named("ArrowUp"), std::nullopt);
    EXPECT_EQ(scan_code_key_of_web_name("UP"), std::nullopt);
    EXPECT_EQ(scan_code_key_named("ENTER"), std::nullopt);
}

// One row holds both expectations, with nullopt for a fault. The name becomes part of the test's
// name, so it must be unique and made of letters and digits only.
struct DecodeCase {
    const char* name;
    std::string_view text;
    std::optional<char32_t> lenient;
    std::optional<char32_t> strict;
    std::size_t length; // bytes a well-formed character takes; a fault takes 1
};

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReadsOneCharacterAndSaysHowManyBytesItTook) {
    const DecodeCase& c = GetParam();
    const Utf8Character lenient = decode_utf8(c.text, 0, Utf8Strictness::lenient);
    const Utf8Character strict = decode_utf8(c.text, 0, Utf8Strictness::strict);
    EXPECT_EQ(lenient.code_point, c.lenient);
    EXPECT_EQ(strict.code_point, c.strict);
    // The optional is tested for holding a value, not for being nonzero, so the NUL row still
    // expects its own length. For OverlongEuro lenient reading takes 4 bytes while strict reading
    // reports a fault of 1, letting a caller resume at the very next byte.
    EXPECT_EQ(lenient.length, c.lenient ? c.length : 1u);
    EXPECT_EQ(strict.length, c.strict ? c.length : 1u);
}

using namespace std::string_view_literals;
// The NUL row needs the sv suffix, since a view made from a plain literal would stop at the NUL
// and be empty. "\x80" and "A" are separate literals because a hex escape takes in every hex digit
// that follows, and A is one.
INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeUtf8Test,
    testing::Values(
        DecodeCase{"Ascii", "A", U'A', U'A', 1}, DecodeCase{"Nul", "\0"sv, U'\0', U'\0', 1},
        DecodeCase{"TwoBytes", "\xC3\xA9", U'\u00E9', U'\u00E9', 2},
        DecodeCase{"ThreeBytes", "\xE2\x82\xAC", U'\u20AC', U'\u20AC', 3},
        DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600', U'\U0001F600', 4},
        // Shorter forms than needed, surrogates and values beyond U+10FFFF: only strictly faults.
        DecodeCase{"OverlongA", "\xC1\x81", U'A', std::nullopt, 2},
        DecodeCase{"OverlongEuro", "\xF0\x82\x82\xAC", U'\u20AC', std::nullopt, 4},
        DecodeCase{"Surrogate", "\xED\xA0\x80", char32_t{0xD800}, std::nullopt, 3},
        DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", char32_t{0x110000}, std::nullopt, 4},
        // Faults either way.
        DecodeCase{"Continuation",
                   "\x80"
                   "A",
                   std::nullopt, std::nullopt, 1},
        DecodeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", std::nullopt, std::nullopt, 1},
        DecodeCase{"CutShort", "\xE2\x82", std::nullopt, std::nullopt, 1},
        DecodeCase{"BrokenByAscii",
                   "\xE2\x82"
                   "A",
                   std::nullopt, std::nullopt, 1}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeUtf8, ReadsFromTheGivenByteAndNeverPastTheText) {
    const std::string_view text = "a\xC3\xA9\xE2\x82";
    // Reading starts at the lead byte of é, index 1, and skips nothing before it.
    EXPECT_EQ(decode_utf8(text, 1, Utf8Strictness::strict).code_point, U'\u00E9');
    // The last character is cut short by the end of the text, not by what lies beyond it.
    EXPECT_EQ(decode_utf8(text.substr(0, 2), 1, Utf8Strictness::lenient).code_point, std::nullopt);
    // E2 announces three bytes but the text ends after two. Lenient reading accepts odd values,
    // not missing bytes.
    EXPECT_EQ(decode_utf8(text, 3, Utf8Strictness::lenient).code_point, std::nullopt);
}

} // namespace

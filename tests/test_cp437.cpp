// Code page 437 to Unicode and back.
#include "services/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The code point of a UTF-8 text of one character.
char32_t decode_one(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text.at(i)); };
    if (byte(0) < 0x80) {
        EXPECT_EQ(text.size(), 1u);
        return byte(0);
    }
    if (byte(0) < 0xE0) {
        EXPECT_EQ(text.size(), 2u);
        return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    }
    EXPECT_EQ(text.size(), 3u);
    return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

TEST(Cp437, EveryByteRoundTrips) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t code_point = decode_one(cp437_to_utf8(static_cast<unsigned char>(byte)));
        EXPECT_EQ(unicode_to_cp437(code_point), static_cast<unsigned char>(byte)) << byte;
    }
}

TEST(Cp437, KnownCharacters) {
    EXPECT_EQ(cp437_to_utf8(0xF8), "\u00B0");
    EXPECT_EQ(cp437_to_utf8(0x89), "\u00EB");
    EXPECT_EQ(cp437_to_utf8(0x01), "\u263A");
    EXPECT_EQ(cp437_to_utf8(0x7F), "\u2302");
    EXPECT_EQ(cp437_to_utf8(0xE1), "\u00DF");
    EXPECT_EQ(cp437_to_utf8(0xFF), "\u00A0");
    EXPECT_EQ(cp437_to_utf8('A'), "A");
    EXPECT_EQ(cp437_to_utf8(0x00), " "); // shows as a blank
    EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
    EXPECT_EQ(unicode_to_cp437(U'\u00EB'), 0x89);
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), std::nullopt); // the euro sign
    EXPECT_EQ(unicode_to_cp437(U'\u00F8'), std::nullopt); // o with stroke, not the degree sign
}

} // namespace

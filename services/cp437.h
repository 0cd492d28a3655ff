// Code page 437, the character set of every text the program prints and of the keys it reads.
#pragma once

#include <optional>
#include <string>

// The character as UTF-8 (byte 0 and the control range as their graphic shapes: 0x01 is a
// smiley, 0xF8 the degree sign).
std::string cp437_to_utf8(unsigned char byte);
// The byte that shows this Unicode character, if code page 437 has it.
std::optional<unsigned char> unicode_to_cp437(char32_t code_point);

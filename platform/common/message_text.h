// Text from outside the program (a key script, a file name, an argument) as a message repeats it:
// always on one line, and never able to steer the terminal that shows it. A control character or
// another that prints nothing (a line break, an escape, U+0085, U+2028, and every format
// character: U+00AD, U+200B, the right-to-left override U+202E, U+FEFF) is shown as "U+000A", a
// byte that is not UTF-8 as "0xC3"; every other character stands as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text quoted in a message is cut to this many bytes.
inline constexpr std::size_t longest_quoted_text = 40;

// "U+000A", "U+20AC", "U+1F600".
std::string code_point_text(char32_t code_point);
// "0xC3".
std::string byte_text(unsigned char byte);

// Every character of the text, shown as above.
std::string shown_text(std::string_view text);

// The text shown as above and, when that is longer than longest_quoted_text bytes, cut to fit
// them with "..." at the end, never inside a character or a shown form. Only the start of a long
// text is read.
std::string quoted_text(std::string_view text);

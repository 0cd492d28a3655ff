// Memory compared, copied and filled eight bytes at a time. The web program's C library, built
// for the smallest size, goes byte by byte, and every present compares whole pictures and copies
// and fills rows of pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the `count` bytes at `a` and at `b` are the same.
bool same_bytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count);
void copy_bytes(std::uint8_t* to, const std::uint8_t* from, std::size_t count);
void fill_bytes(std::uint8_t* to, std::uint8_t value, std::size_t count);

/*
 * Works through memory in 64-bit words and finishes the last 0 to 7 bytes singly. The words go
 * through memcpy, so the pointers need no alignment.
 */
#include "platform/common/memory_words.h"

#include <cstring>

// Without a branch at each word, as rows differ in few places or none.
bool same_bytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    std::uint64_t differ = 0;
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        std::uint64_t word_a = 0;
        std::uint64_t word_b = 0;
        std::memcpy(&word_a, a + at, 8);
        std::memcpy(&word_b, b + at, 8);
        // A differing bit stays set to the end, so one test after the loops is enough; a count of
        // 0 compares as the same.
        differ |= word_a ^ word_b;
    }
    for (; at < count; ++at) {
        differ |= static_cast<std::uint64_t>(a[at] ^ b[at]);
    }
    return differ == 0;
}

// Runs from front to back, so `to` must not lie inside the source bytes after `from`.
void copy_bytes(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from + at, 8);
        std::memcpy(to + at, &word, 8);
    }
    for (; at < count; ++at) {
        to[at] = from[at];
    }
}

void fill_bytes(std::uint8_t* to, std::uint8_t value, std::size_t count) {
    // Repeats the byte in all eight places: 0x2A becomes 0x2A2A2A2A2A2A2A2A, the same in either
    // byte order.
    const std::uint64_t word = 0x0101010101010101U * value;
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        std::memcpy(to + at, &word, 8);
    }
    for (; at < count; ++at) {
        to[at] = value;
    }
}

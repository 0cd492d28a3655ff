/*
 * Counts the bits that the codes of a stream of indices take, packing none of them. After begin(),
 * add() lengthens the current string while the table holds it, and otherwise counts its code and
 * enters a new one. image_bytes() counts the ending on copies, so asking between adds changes
 * nothing.
 */
#include "platform/render/gif_lzw_model.h"

#include <algorithm>

namespace {

constexpr std::uint32_t last_generation = (std::uint32_t{1} << 20) - 1;

} // namespace

LzwModel::LzwModel() : m_table(std::size_t{max_code + 1} << max_code_size, 0) {}

void LzwModel::clear_table() {
    // Stamps have 20 bits: before they repeat, old entries are wiped, and counting restarts at 1,
    // which a zeroed entry cannot match.
    if (m_generation == last_generation) {
        std::fill(m_table.begin(), m_table.end(), 0);
        m_generation = 0;
    }
    ++m_generation;
    m_next_code = m_clear_code + 2;
    m_running_bits = m_code_size + 1;
    m_max_code_plus_one = 1 << m_running_bits;
}

void LzwModel::begin(int code_size) {
    m_code_size = code_size;
    m_clear_code = 1 << code_size;
    m_bits = 0;
    m_has_string = false;
    clear_table();
    put_code(m_clear_code);
}

void LzwModel::put_code(int code) {
    m_bits += m_running_bits;
    // At code size 2, the code counted while the next free one is 8 still takes 3 bits; those
    // after it take 4.
    if (m_next_code >= m_max_code_plus_one && code <= max_code) {
        m_max_code_plus_one = 1 << ++m_running_bits;
    }
}

void LzwModel::add(std::uint8_t index) {
    if (!m_has_string) {
        m_string = index;
        m_has_string = true;
        return;
    }
    std::uint32_t& entry = m_table[slot(m_string, index)];
    if (valid(entry)) {
        m_string = static_cast<std::uint16_t>(entry & max_code);
        return;
    }
    put_code(m_string);
    if (m_next_code >= max_code) {
        // Counted before the clearing resets the width, so it takes 12 bits.
        put_code(m_clear_code);
        clear_table();
    } else {
        entry = (m_generation << code_bits) | static_cast<std::uint32_t>(m_next_code++);
    }
    m_string = index;
}

std::int64_t LzwModel::image_bytes() const {
    std::int64_t bits = m_bits;
    int running_bits = m_running_bits;
    int max_code_plus_one = m_max_code_plus_one;
    const auto put = [&](int code) {
        bits += running_bits;
        if (m_next_code >= max_code_plus_one && code <= max_code) {
            max_code_plus_one = 1 << ++running_bits;
        }
    };
    if (m_has_string) {
        put(m_string);
    }
    put(m_clear_code + 1);
    // 2041 bits fill 256 bytes in two blocks: 1 + 256 + 2 + 1 = 260.
    const std::int64_t data = (bits + 7) / 8;
    return 1 + data + (data + 254) / 255 + 1;
}

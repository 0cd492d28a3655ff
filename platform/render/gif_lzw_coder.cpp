/*
 * Codes colour indices as LZW codes packed into GIF data blocks, or only counts their bits when
 * there is no sink. After begin has put a clear code, add lengthens the current string until the
 * table lacks it, and end puts what is left. Once the table is full, the same indices also go
 * through a second coding with a fresh table, whose bits are counted but not written, to decide
 * when to clear the real one.
 */
#include "platform/render/gif_lzw_coder.h"

#include <algorithm>

namespace {

constexpr std::uint32_t last_generation = (std::uint32_t{1} << 20) - 1;
constexpr int widest_code = 12;

// A code is one bit wider once the next free code needs that; the decoder widens at the same code.
int width_after(int width, int next_code) {
    return next_code >= (1 << width) && width < widest_code ? width + 1 : width;
}

} // namespace

LzwCoder::Table::Table() : m_entries(std::size_t{max_code + 1} << max_code_size, 0) {}

// Moves to the next generation instead of wiping the entries; they are zeroed only when the
// numbers run out, and counting restarts at 1.
void LzwCoder::Table::clear(int code_size) {
    if (m_generation == last_generation) {
        std::fill(m_entries.begin(), m_entries.end(), 0);
        m_generation = 0;
    }
    ++m_generation;
    m_code_size = code_size;
}

void LzwCoder::Coding::start(int size) {
    code_size = size;
    bits = 0;
    has_string = false;
    clear_table();
}

void LzwCoder::Coding::clear_table() {
    table.clear(code_size);
    // Code size 2 has clear code 4 and end code 5, so strings start at 6 and codes at 3 bits.
    next_code = (1 << code_size) + 2;
    width = code_size + 1;
}

void LzwCoder::Coding::count(int code_width) {
    bits += code_width;
    width = width_after(width, next_code);
}

int LzwCoder::Coding::read(std::uint8_t index, int& code_width) {
    if (!has_string) {
        string = index;
        has_string = true;
        return -1;
    }
    const int longer = table.find(string, index);
    if (longer >= 0) {
        string = static_cast<std::uint16_t>(longer);
        return -1;
    }
    const int code = string;
    code_width = width;
    // Counted before the insert, since the decoder adds each string one code later: from code size
    // 2, the code that adds string 8 is still 3 bits wide and the next one takes 4.
    count(width);
    if (!full()) {
        table.insert(string, index, next_code++);
    }
    string = index;
    return code;
}

LzwCoder::LzwCoder() = default;

void LzwCoder::begin(int code_size, std::int64_t watch_window, BlockSink sink) {
    m_watch_window = watch_window;
    m_sink = std::move(sink);
    m_sink_failed = false;
    m_pending = 0;
    m_pending_bits = 0;
    m_block[0] = 0;
    m_filled = false;
    m_watching = false;
    m_coding.start(code_size);
    put(1 << code_size);
}

void LzwCoder::put(int code) {
    const int code_width = m_coding.width;
    m_coding.count(code_width);
    pack(code, code_width);
}

void LzwCoder::pack(int code, int code_width) {
    if (!m_sink) {
        return;
    }
    m_pending |= static_cast<std::uint32_t>(code) << m_pending_bits;
    m_pending_bits += code_width;
    while (m_pending_bits >= 8) {
        m_block[++m_block[0]] = static_cast<std::uint8_t>(m_pending);
        m_pending >>= 8;
        m_pending_bits -= 8;
        if (m_block[0] == 255) {
            flush_block();
        }
    }
}

void LzwCoder::flush_block() {
    // After a failed block the sink is not called again, and end reports the failure.
    if (m_block[0] > 0 && !m_sink_failed) {
        m_sink_failed = !m_sink(m_block);
    }
    m_block[0] = 0;
}

void LzwCoder::add(std::uint8_t index) {
    int code_width = 0;
    const int code = m_coding.read(index, code_width);
    if (code >= 0) {
        pack(code, code_width);
    }
    if (m_watching) {
        watch_full_table(index, code >= 0);
    } else if (m_coding.full()) {
        start_watch(index);
    }
}

void LzwCoder::start_watch(std::uint8_t index) {
    m_filled = true;
    m_watching = true;
    m_bits_at_watch = m_coding.bits;
    m_indices_watched = 1;
    // A code has just ended, so both codings start the stretch holding this one index as their
    // string.
    m_fresh.start(m_coding.code_size);
    int code_width = 0;
    m_fresh.read(index, code_width);
}

// At the end of each stretch, where a code has just ended, the table is cleared if the fresh one
// coded the stretch in fewer bits, its clear code counted; otherwise a new stretch is watched.
void LzwCoder::watch_full_table(std::uint8_t index, bool code_ended) {
    if (!code_ended || m_indices_watched < m_watch_window) {
        int code_width = 0;
        m_fresh.read(index, code_width);
        ++m_indices_watched;
        return;
    }
    const std::int64_t full_bits = m_coding.bits - m_bits_at_watch;
    const std::int64_t fresh_bits = m_fresh.bits + widest_code;
    if (fresh_bits < full_bits) {
        // Put before the table is cleared, because the decoder still reads this code at the old
        // width. The string in hand survives and becomes the first code after it.
        put(1 << m_coding.code_size);
        m_coding.clear_table();
        m_watching = false;
        return;
    }
    start_watch(index);
}

bool LzwCoder::end() {
    if (m_coding.has_string) {
        put(m_coding.string);
    }
    put((1 << m_coding.code_size) + 1);
    if (m_sink && m_pending_bits > 0) {
        // Zero bits fill the last byte: 3 pending bits take 5 more.
        pack(0, 8 - m_pending_bits);
    }
    if (m_sink) {
        flush_block();
    }
    return !m_sink_failed;
}

std::int64_t LzwCoder::image_bytes() const {
    std::int64_t bits = m_coding.bits;
    int width = m_coding.width;
    if (m_coding.has_string) {
        bits += width;
        width = width_after(width, m_coding.next_code);
    }
    bits += width; // the end code
    const std::int64_t data = (bits + 7) / 8;
    // A code size byte, the data, a length byte for each block of up to 255, and the closing empty
    // block: 300 data bytes make 1 + 300 + 2 + 1 = 304.
    return 1 + data + (data + 254) / 255 + 1;
}

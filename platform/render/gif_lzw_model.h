// The LZW coding of a GIF image exactly as giflib's encoder does it, without the bits: how many
// bytes a row of colour indices costs, and whether a string the encoder holds goes on with a
// given index. The GIF writer asks it which of the values a pixel may take keeps the string going,
// and which of several codings of a frame comes out smallest, before giflib writes the one chosen.
//
// giflib's rules, followed here: a clear code first; a new string code for every string not seen
// yet, until code 4095 is reached, which clears the table at once; each code as many bits as the
// next free code needs, from code size + 1 up to 12; the current string and an end code last.
#pragma once

#include <cstdint>
#include <vector>

class LzwModel {
  public:
    // The widest alphabet a frame uses: 16 colours and a transparent index, in 32 entries.
    static constexpr int max_code_size = 5;

    LzwModel();

    // Begins an image whose indices are all below 2^code_size (2 to max_code_size).
    void begin(int code_size);
    // The string being read, -1 before the first index.
    int string() const { return m_has_string ? m_string : -1; }
    // The code of string `code` followed by `index`, -1 while the table has none. A single index
    // is its own code.
    int next(int code, std::uint8_t index) const {
        const std::uint32_t entry = m_table[slot(code, index)];
        return valid(entry) ? static_cast<int>(entry & max_code) : -1;
    }
    void add(std::uint8_t index);
    // The bytes the image's data takes so far with its ending: the code size byte, the codes in
    // blocks of 255 bytes with their lengths, the empty block that ends them.
    std::int64_t image_bytes() const;

  private:
    static constexpr int max_code = 4095;
    static constexpr int code_bits = 12;

    // The table is laid out for the image's code size, which keeps it small for few colours.
    std::size_t slot(int code, std::uint8_t index) const {
        return (static_cast<std::size_t>(code) << m_code_size) | index;
    }
    bool valid(std::uint32_t entry) const { return (entry >> code_bits) == m_generation; }
    void put_code(int code);
    void clear_table();

    // The string table as next-code entries, stamped with the table's generation so that a clear
    // costs nothing until the stamps run out.
    std::vector<std::uint32_t> m_table;
    std::uint32_t m_generation = 0;
    int m_code_size = 2;
    int m_clear_code = 4;
    int m_next_code = 6;
    int m_running_bits = 3;
    int m_max_code_plus_one = 8;
    bool m_has_string = false;
    std::uint16_t m_string = 0;
    std::int64_t m_bits = 0;
};

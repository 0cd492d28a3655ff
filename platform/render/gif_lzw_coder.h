// The LZW coding of a GIF image: the codes for a stream of colour indices, packed into the data
// blocks of the file, or only counted. The GIF writer counts several codings of a frame this way
// and writes the one that comes out smallest; it also asks whether a string the coder holds goes
// on with a given index, to pick among the values a pixel may take.
//
// The codes: a clear code first; a new string code for every string not seen yet; each code as
// many bits as the next free code needs, from code size + 1 up to 12; the current string and an
// end code last. A full table (4096 codes) is not cleared at once: its strings often go on paying,
// as the rows of an enlarged picture repeat. While it is full, each stretch of indices is also
// coded on a table started afresh beside it, and where that came out smaller the table is
// cleared, since the picture has moved on to what the old strings do not hold.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class LzwCoder {
  public:
    // The widest alphabet a frame uses: 16 colours and a transparent index, in 32 entries.
    static constexpr int max_code_size = 5;
    // Takes one data block: its length (1 to 255) in block[0], then that many bytes. Says false
    // when the block could not be written.
    using BlockSink = std::function<bool(const std::uint8_t* block)>;

    LzwCoder();

    // Begins an image whose indices are all below 2^code_size (2 to max_code_size). A full table
    // is held against a fresh one over stretches of `watch_window` indices. Without a sink the
    // codes are only counted.
    void begin(int code_size, std::int64_t watch_window, BlockSink sink = {});
    // The string being read, -1 before the first index.
    int string() const { return m_coding.has_string ? m_coding.string : -1; }
    // The code of string `code` followed by `index`, -1 while the table has none. A single index
    // is its own code.
    int next(int code, std::uint8_t index) const { return m_coding.table.find(code, index); }
    void add(std::uint8_t index);
    // Codes the last string and the end code and hands the last block to the sink (the empty
    // block that ends the data is the caller's). Says false when any block could not be written.
    bool end();
    // Whether the table has been full in this image: only then does the watch window matter.
    bool filled() const { return m_filled; }
    // The bytes the image's data takes so far with its ending: the code size byte, the codes in
    // blocks of 255 bytes with their lengths, the empty block that ends them.
    std::int64_t image_bytes() const;

  private:
    static constexpr int max_code = 4095;

    // A string table, its entries stamped with the table's generation so that clearing it costs
    // nothing until the stamps run out. It is laid out for the image's code size, which keeps it
    // small for few colours.
    class Table {
      public:
        Table();
        void clear(int code_size);
        int find(int code, std::uint8_t index) const {
            const std::uint32_t entry = m_entries[slot(code, index)];
            return (entry >> code_bits) == m_generation ? static_cast<int>(entry & max_code) : -1;
        }
        void insert(int code, std::uint8_t index, int new_code) {
            m_entries[slot(code, index)] =
                (m_generation << code_bits) | static_cast<std::uint32_t>(new_code);
        }

      private:
        static constexpr int code_bits = 12;
        std::size_t slot(int code, std::uint8_t index) const {
            return (static_cast<std::size_t>(code) << m_code_size) | index;
        }
        std::vector<std::uint32_t> m_entries;
        std::uint32_t m_generation = 0;
        int m_code_size = 2;
    };

    // One coding of the indices: the table, the string being read and the bits the codes take.
    struct Coding {
        Table table;
        int code_size = 2;
        int next_code = 6;
        int width = 3;
        bool has_string = false;
        std::uint16_t string = 0;
        std::int64_t bits = 0;

        void start(int code_size);
        void clear_table();
        bool full() const { return next_code > max_code; }
        // Reads an index: the string goes on with it, or the string is coded (returned, its width
        // in `code_width`) and the index begins the next. -1: no code.
        int read(std::uint8_t index, int& code_width);
        // Counts a code and widens the codes after it where the next free code needs that.
        void count(int code_width);
    };

    // Counts a code and packs it.
    void put(int code);
    void pack(int code, int code_width);
    void flush_block();
    void start_watch(std::uint8_t index);
    void watch_full_table(std::uint8_t index, bool code_ended);

    Coding m_coding;
    // The fresh table beside a full one, and the bits the full one took since it began.
    Coding m_fresh;
    std::int64_t m_watch_window = 0;
    bool m_filled = false;
    bool m_watching = false;
    std::int64_t m_bits_at_watch = 0;
    std::int64_t m_indices_watched = 0;

    BlockSink m_sink;
    bool m_sink_failed = false;
    std::uint32_t m_pending = 0; // bits not yet in a byte, the first lowest
    int m_pending_bits = 0;
    std::uint8_t m_block[256] = {};
};

// How one frame of the animated GIF is coded: which colour table its indices point into, how
// many bits its codes start from, and what the pixels that repeat the frame before become.
//
// A frame covers the rectangle that changed. Inside it a pixel that changed takes its colour's
// index; one that repeats what the GIF shows already may instead take the transparent index,
// which leaves the pixel below in place (the frames are never disposed). Which of the two it
// takes decides how long the strings LZW finds are, so a frame is coded several ways and the
// smallest is written: every pixel opaque, every repeated pixel transparent (or all but those in
// short gaps between changed pixels of a row), or each repeated pixel the value that goes on with
// the string the encoder holds; and where the LZW table fills, with a short or a long watch over
// whether to clear it.
//
// The global colour table holds the colours of the run's opening frames (as many as the writer
// holds back before it begins the file: often the whole run) in an order taken from them
// (global_colour_table), so that the colours most used come first and need the fewest bits; a
// frame whose indices are all small codes from a small code size. A frame with few colours whose
// indices are large has a local table of just those colours (and the transparent index) where that
// comes out smaller. A change that comes back (a blink) is not coded again: the writer keeps the
// coded images of earlier changes (gif_image_cache.h).
#pragma once

#include "platform/common/picture_rect.h"
#include "platform/render/gif_lzw_coder.h"
#include "services/picture_view.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What a frame draws: the picture the GIF shows before it (empty for the first frame), the
// picture it shows after, the rectangle it covers and the scale of the file.
struct GifFrameInput {
    const std::vector<std::uint8_t>& before;
    const std::vector<std::uint8_t>& now;
    PictureRect area;
    int scale = 1;

    int width() const { return area.width; }
    // The rectangle's part of row y (area.y <= y < area.bottom()) after the frame, and before it
    // (null for the first frame).
    const std::uint8_t* now_row(int y) const { return &PictureView(now.data()).at(area.x, y); }
    const std::uint8_t* before_row(int y) const {
        return before.empty() ? nullptr : &PictureView(before.data()).at(area.x, y);
    }
};

struct GifFrameCoding {
    enum class Repeated { opaque, transparent, continuing };

    Repeated repeated = Repeated::opaque;
    bool local_table = false;
    int code_size = 2;
    int transparent_index = -1; // -1: none
    // How many indices a full LZW table is watched for before a fresh one is held against it
    // (LzwCoder::begin): a short stretch notices soon that the picture has moved on, a long one
    // keeps strings that come back further apart, such as the rows of a picture enlarged 8 times.
    static constexpr std::int64_t short_watch = 2048;
    static constexpr std::int64_t long_watch = 32768;
    std::int64_t lzw_watch = short_watch;
    // Repeated pixels transparent but in gaps of at most this many between changed pixels of a
    // row, which keep their own indices (0: none kept).
    int gaps_drawn = 0;
    // The index of each colour number in the frame's table, -1 where the colour has none or its
    // index lies outside the code size.
    std::array<int, 16> index_of{};
    // A local table's colour numbers by index (unused entries repeat colour 0).
    std::vector<std::uint8_t> table_colours;
    std::int64_t bytes = 0; // the image: descriptor, local table and data
};

// The colours of a run's frames: how much of the first frame each colour covers, and how many
// pixels changed from or to it from one frame to the next.
struct GifColourCounts {
    std::array<std::int64_t, 16> first{};
    std::array<std::int64_t, 16> changing{};
    // Counts a frame, which differs from the one before (null for the first) only in `area`.
    void add(const std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>* before,
             const PictureRect& area);
};

// The global colour table of a run whose frames have these colours: the colours they use, in
// the fewest entries that hold them (a power of two), those that change from one frame to the
// next first, most changed first, then the others as much of the first frame as they cover.
// The changes that come most often (a blink, the steps of a sweep) then need the fewest bits.
struct GifGlobalTable {
    std::array<std::uint8_t, 16> order{}; // colour numbers by index; the first `size` are used
    int size = 16;
};
GifGlobalTable global_colour_table(const GifColourCounts& counts);

// Codes frames; holds the working space the codings share.
class GifFrameCoder {
  public:
    // Tries the codings of a frame and returns the smallest. A quick choice tries only those on
    // either table with every repeated pixel transparent and with none, which is enough to hold
    // one colour table against another.
    enum class Trials { all, quick };
    GifFrameCoding choose(const GifFrameInput& frame,
                          const std::array<std::uint8_t, 16>& global_order, int global_size,
                          Trials trials = Trials::all);

    // Codes the frame's rows of indices as the coding says, the image data's blocks to `sink`
    // (without one they are only counted). `go_on`, where given, is asked after each row and
    // stops the coding when it says false. Says false when it was stopped or a block could not
    // be written.
    bool code_rows(const GifFrameInput& frame, const GifFrameCoding& coding,
                   const LzwCoder::BlockSink& sink, const std::function<bool()>& go_on = {});

  private:
    // For a row of the frame in the file, from the rectangle's row after the frame and before
    // it (null for the first frame), `width` pixels enlarged `scale` times: each pixel's own
    // index and whether it may be transparent instead.
    void row_choices(const GifFrameCoding& coding, const std::uint8_t* now,
                     const std::uint8_t* before, int width, int scale);
    void continue_row(std::uint8_t transparent);
    int longest_match(int code, int from, std::uint8_t transparent);

    struct SearchStep {
        int code;
        int tried; // how many of the pixel's values were tried
    };

    LzwCoder m_lzw;
    std::vector<std::uint8_t> m_own;      // the index each pixel takes when drawn
    std::vector<std::uint8_t> m_may_skip; // 1: the pixel repeats the frame before
    std::vector<std::uint8_t> m_path;     // the values of the longest match found
    std::vector<std::uint8_t> m_trial;    // the values of the match being tried
    std::vector<std::uint8_t> m_best;
    std::vector<SearchStep> m_stack;
};

// The pictures of a run as an animated GIF89a that loops forever, written while the run goes:
// each frame is a picture the program presented, shown for the program time until the next one.
//
// - A frame after the first covers only the smallest rectangle that changed and leaves the rest
//   in place; inside it, pixels that stay as they were may be transparent, and a frame with few
//   colours may have a colour table of its own (gif_frame_coding.h). The indices are the writer's:
//   a decoder sees the colours, the same as the PNG's.
// - GIF delays count hundredths of a second, and players slow down frames shorter than 2/100 s:
//   pictures presented within 20 ms of the first picture of a frame replace it in that frame.
//   Delays are the differences of the frames' start times rounded to hundredths, so the rounding
//   carries over and the delays add up to the run's program time. The last frame, the picture
//   at the end of the run, gets 2/100 s of the frame before it when it would be shorter, or
//   takes that frame's place when the two are too short to share. A frame that ends up showing
//   the picture of the frame before (pictures that came and went within 20 ms) adds its time to
//   that frame.
// - The global colour table is chosen knowing the colours of the run's opening: its frames are
//   held back, each as the rectangle where it differs from the frame before, until they take
//   2 MB (most runs end before) or the run ends, and only then is the file begun. The table of
//   all their colours is held against that of the first few frames, and the one on which the
//   opening comes out smaller is taken.
// - A change that comes back is written as it was coded the first time (gif_image_cache.h).
// - Memory stays flat: the writer keeps the picture the GIF shows, the frame that waits to be
//   written, the frame it is building, the opening and the coded images of earlier changes, each
//   up to its bound.
#pragma once

#include "platform/output_files/output_file.h"
#include "platform/render/gif_frame_coding.h"
#include "platform/render/gif_image_cache.h"
#include "services/palette.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GifWriter {
  public:
    // A picture replaces the frame it falls in while it comes this soon after the frame's start.
    static constexpr std::int64_t merge_window_us = 20'000;

    // How much memory the writer may take for what it holds back and what it keeps.
    struct Limits {
        // The opening: the first frames, held back until they take this many bytes or the run
        // ends, so that the global table knows their colours.
        std::size_t opening_bytes = std::size_t{2} << 20;
        // The coded images of earlier changes (gif_image_cache.h).
        std::size_t cache_bytes = GifImageCache::default_byte_limit;
    };

    GifWriter() : GifWriter(Limits{}) {}
    explicit GifWriter(const Limits& limits)
        : m_cache(limits.cache_bytes), m_opening_limit(limits.opening_bytes) {}
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    // Without finish(), nothing is put in place (output_file.h).
    ~GifWriter();

    // Begins the GIF, in a file opened for it that outlives the writer (output_file.h), of a
    // picture of 640 x 480 enlarged `scale` times (picture_scale.h) whose colour numbers show as
    // `palette`.
    void begin(OutputFile& file, int scale, const Palette& palette);

    // The program presented these 640 x 480 colour numbers `time_us` after the run started
    // (times never decrease). A picture equal to the one before adds nothing.
    void add_picture(const std::uint8_t* pixels, std::int64_t time_us);
    // Something could not be written: the rest is let go, and finish() says what.
    bool failed() const { return m_file != nullptr && m_file->failed(); }

    // The run ended `end_us` after it started with this picture on the screen, which becomes the
    // last frame; writes the rest and puts the file in place. False, with `error` set, when
    // anything could not be written: then the file is not written at all.
    bool finish(const std::uint8_t* pixels, std::int64_t end_us, std::string& error);

  private:
    struct Frame {
        std::vector<std::uint8_t> picture;
        std::int64_t delay_cs = 0;
    };

    bool differs_from_latest(const std::uint8_t* pixels) const;
    void close_pending(std::int64_t end_us);
    void write_ready();
    void write_header();
    void write_records();
    void write_opening();
    GifGlobalTable opening_table();
    std::int64_t opening_bytes_on(const GifGlobalTable& table);
    void write_frame(const std::vector<std::uint8_t>& picture, std::int64_t delay_cs);
    void write_image(const std::vector<std::uint8_t>& picture, int delay_cs);
    void write_rows(const GifFrameInput& frame, const GifFrameCoding& coding,
                    std::vector<std::uint8_t>& bytes);
    bool close(std::string& error);

    OutputFile* m_file = nullptr;
    bool m_open = false;
    std::vector<std::uint8_t> m_bytes; // records not yet written
    int m_scale = 1;
    Palette m_palette{};
    GifGlobalTable m_global_table;
    GifFrameCoder m_coder;
    GifImageCache m_cache;

    // The opening, which waits for the header; each frame kept where it differs from the one
    // before.
    std::size_t m_opening_limit;
    struct OpeningFrame {
        PictureRect area;                 // where it differs from the frame before
        std::vector<std::uint8_t> pixels; // the rectangle's pixels, row by row
        std::int64_t delay_cs = 0;
        // Makes the picture of the frame before this one its picture.
        void replay(std::vector<std::uint8_t>& picture) const;
    };
    std::deque<OpeningFrame> m_opening;
    std::vector<std::uint8_t> m_opening_last; // the picture of its last frame
    std::size_t m_opening_bytes = 0;
    GifColourCounts m_opening_colours;
    // The colours of the opening's first few frames, for the table held against the whole
    // opening's.
    static constexpr std::size_t early_frames = 4;
    GifColourCounts m_early_colours;
    bool m_header_written = false;
    std::vector<std::uint8_t> m_shown; // what the frames written so far show; empty before
    Frame m_ready;                     // complete, written once the next frame is complete
    bool m_has_ready = false;
    std::vector<std::uint8_t> m_pending; // the frame being built: its picture so far
    bool m_has_pending = false;
    std::int64_t m_pending_start_us = 0;
    std::int64_t m_closed_cs = 0; // the delays of the complete frames, added up
};

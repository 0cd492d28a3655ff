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
// - Memory stays flat: the writer keeps the picture the GIF shows, the frame that waits to be
//   written and the frame it is building (and at the start the first few frames, which decide
//   the order of the colour table).
#pragma once

#include "platform/output_files/output_file.h"
#include "platform/render/gif_frame_coding.h"
#include "services/palette.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

class GifWriter {
  public:
    // A picture replaces the frame it falls in while it comes this soon after the frame's start.
    static constexpr std::int64_t merge_window_us = 20'000;

    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    // Without finish(), nothing is put in place (output_file.h).
    ~GifWriter();

    // Begins the file of a picture of 640 x 480 enlarged `scale` times (picture_scale.h) whose
    // colour numbers show as `palette`. False, with `error` set, when the file cannot be begun;
    // `group` as for OutputFile::open.
    bool open(const std::string& path, int scale, const Palette& palette, std::string& error,
              OutputGroup* group = nullptr);

    // The program presented these 640 x 480 colour numbers `time_us` after the run started
    // (times never decrease). A picture equal to the one before adds nothing.
    void add_picture(const std::uint8_t* pixels, std::int64_t time_us);
    // Something could not be written: the rest is let go, and finish() says what.
    bool failed() const { return m_file.failed(); }

    // The run ended `end_us` after it started with this picture on the screen, which becomes the
    // last frame; writes the rest and puts the file in place. False, with `error` set, when
    // anything could not be written: then the file is not written at all.
    bool finish(const std::uint8_t* pixels, std::int64_t end_us, std::string& error);

  private:
    struct Frame {
        std::vector<std::uint8_t> picture;
        std::int64_t delay_cs = 0;
    };

    static int write_bytes(GifFileType* gif, const unsigned char* bytes, int length);

    bool differs_from_latest(const std::uint8_t* pixels) const;
    void close_pending(std::int64_t end_us);
    void write_ready();
    bool write_header();
    void write_opening();
    void write_frame(const Frame& frame);
    void write_image(const std::vector<std::uint8_t>& picture, int delay_cs);
    bool write_rows(const GifFrameInput& frame, const GifFrameCoding& coding);
    void fail(const std::string& what, int gif_error);
    bool close(std::string& error);

    OutputFile m_file;
    GifFileType* m_gif = nullptr;
    int m_scale = 1;
    Palette m_palette{};
    GifGlobalTable m_global_table;
    GifFrameCoder m_coder;

    // The first frames wait for the header, whose colour table they decide.
    static constexpr std::size_t opening_frames = 4;
    std::vector<Frame> m_opening;
    bool m_header_written = false;
    bool m_discard = false;            // given up before anything went out
    std::vector<std::uint8_t> m_shown; // what the frames written so far show; empty before
    Frame m_ready;                     // complete, written once the next frame is complete
    bool m_has_ready = false;
    std::vector<std::uint8_t> m_pending; // the frame being built: its picture so far
    bool m_has_pending = false;
    std::int64_t m_pending_start_us = 0;
    std::int64_t m_closed_cs = 0; // the delays of the complete frames, added up
};

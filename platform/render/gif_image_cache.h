// The coded images of changes a GIF has shown before. A run shows the same few changes again and
// again (the menu's blink, the steps of a solar sweep that goes up and down through the same
// seasons), and a change is coded the same way every time it comes: by its rectangle and the
// colours there before and after, the global table and the scale being the run's. So the writer
// keeps the image it wrote for each change and writes it again when the change comes back,
// without coding it anew: the same bytes, in a fraction of the time.
//
// A change is known by its rectangle and its pixels, each the colour before and after, kept in
// runs (most of a rectangle is the same few colours over and over); they are compared in full,
// so a change is only ever matched by itself. The cache holds at most a given number of bytes,
// keys and images together, and lets go of the change used longest ago first.
#pragma once

#include "platform/render/gif_frame_coding.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

class GifImageCache {
  public:
    // What a frame writes after its graphic control: the image descriptor, its local table and
    // the image data; and the transparent index its graphic control names (-1: none).
    struct Image {
        int transparent_index = -1;
        std::vector<std::uint8_t> bytes;
    };

    static constexpr std::size_t default_byte_limit = std::size_t{6} << 20;

    explicit GifImageCache(std::size_t byte_limit = default_byte_limit)
        : m_byte_limit(byte_limit) {}

    // The image kept for the change this frame makes (a frame after the first), or null. Either
    // way the change is remembered for keep().
    const Image* find(const GifFrameInput& frame);
    // Keeps the image of the change that find() was last asked for and did not have.
    void keep(Image image);

    std::size_t bytes() const { return m_bytes; }

  private:
    struct Entry {
        std::size_t hash = 0;
        std::vector<std::uint8_t> change;
        Image image;
        std::size_t bytes() const;
    };
    using Entries = std::list<Entry>; // used most recently first

    void describe(const GifFrameInput& frame);
    void let_go_of_oldest();

    std::size_t m_byte_limit;
    std::size_t m_bytes = 0;
    Entries m_entries;
    std::unordered_multimap<std::size_t, Entries::iterator> m_by_hash;
    // The change last asked for.
    std::vector<std::uint8_t> m_change;
    std::size_t m_hash = 0;
};

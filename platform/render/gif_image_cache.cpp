#include "platform/render/gif_image_cache.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

// What an entry costs beyond its bytes: the list's and the index's nodes, roughly.
constexpr std::size_t entry_overhead = 128;

void put_number(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// Eight pixels' colours before (high four bits) and after (low four bits) in one word.
std::uint64_t eight_pixels(const std::uint8_t* now, const std::uint8_t* before) {
    std::uint64_t after = 0;
    std::uint64_t earlier = 0;
    std::memcpy(&after, now, sizeof after);
    std::memcpy(&earlier, before, sizeof earlier);
    return after | earlier << 4;
}

} // namespace

std::size_t GifImageCache::Entry::bytes() const {
    return change.size() + image.bytes.size() + entry_overhead;
}

// The change as runs of pixels: a pixel's colours before and after, and how many pixels in a
// row (running on from one row of the rectangle to the next) have them; after the rectangle.
void GifImageCache::describe(const GifFrameInput& frame) {
    m_change.clear();
    for (int side : {frame.area.x, frame.area.y, frame.area.width, frame.area.height}) {
        put_number(m_change, static_cast<std::uint32_t>(side));
    }
    const int width = frame.width();
    std::uint8_t value = static_cast<std::uint8_t>(frame.now_row(frame.area.y)[0] |
                                                   frame.before_row(frame.area.y)[0] << 4);
    std::uint32_t run = 0;
    for (int y = frame.area.y; y < frame.area.bottom(); ++y) {
        const std::uint8_t* now = frame.now_row(y);
        const std::uint8_t* before = frame.before_row(y);
        int x = 0;
        while (x < width) {
            // Eight at a time while the run goes on.
            const std::uint64_t same = std::uint64_t{value} * 0x0101010101010101u;
            while (x + 8 <= width && eight_pixels(now + x, before + x) == same) {
                run += 8;
                x += 8;
            }
            const int stop = std::min(width, x + 8);
            for (; x < stop; ++x) {
                const auto pixel = static_cast<std::uint8_t>(now[x] | before[x] << 4);
                if (pixel != value) {
                    m_change.push_back(value);
                    put_number(m_change, run);
                    value = pixel;
                    run = 0;
                }
                ++run;
            }
        }
    }
    m_change.push_back(value);
    put_number(m_change, run);
    m_hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(m_change.data()), m_change.size()));
}

const GifImageCache::Image* GifImageCache::find(const GifFrameInput& frame) {
    describe(frame);
    const auto [first, last] = m_by_hash.equal_range(m_hash);
    for (auto found = first; found != last; ++found) {
        const Entries::iterator entry = found->second;
        if (entry->change == m_change) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return &entry->image;
        }
    }
    return nullptr;
}

void GifImageCache::keep(Image image) {
    Entry entry{m_hash, m_change, std::move(image)};
    if (entry.bytes() > m_byte_limit) {
        return;
    }
    m_bytes += entry.bytes();
    m_entries.push_front(std::move(entry));
    m_by_hash.emplace(m_hash, m_entries.begin());
    while (m_bytes > m_byte_limit) {
        let_go_of_oldest();
    }
}

void GifImageCache::let_go_of_oldest() {
    const Entries::iterator oldest = std::prev(m_entries.end());
    const auto [first, last] = m_by_hash.equal_range(oldest->hash);
    for (auto found = first; found != last; ++found) {
        if (found->second == oldest) {
            m_by_hash.erase(found);
            break;
        }
    }
    m_bytes -= oldest->bytes();
    m_entries.pop_back();
}

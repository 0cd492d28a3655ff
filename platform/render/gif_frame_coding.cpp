#include "platform/render/gif_frame_coding.h"
#include "services/service_state.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr int colour_count = 16;
// An image descriptor: separator, left, top, width, height, flags.
constexpr std::int64_t descriptor_bytes = 10;

// The fewest bits that hold `value`.
int bits_for(int value) {
    int bits = 0;
    while ((1 << bits) <= value) {
        ++bits;
    }
    return bits;
}

// GIF codes start from 2 bits at least.
int code_size_for(int largest_index) {
    return std::max(2, bits_for(largest_index));
}

using Counts = std::array<std::int64_t, colour_count>;

// Calls visit_row(now, before, y) for every row y of the frame's rectangle, top to bottom, with
// the rectangle's part of the row after the frame and before it (null for the first frame);
// stops where it says false.
template <class VisitRow> bool every_row(const GifFrameInput& frame, VisitRow visit_row) {
    for (int y = frame.area.y; y < frame.area.bottom(); ++y) {
        if (!visit_row(frame.now_row(y), frame.before_row(y), y)) {
            return false;
        }
    }
    return true;
}

// Calls visit(colour, repeated) for every pixel of the frame's rectangle, row by row: its colour
// after the frame, and whether the GIF shows that colour there before it; stops where it says
// false.
template <class Visit> bool every_pixel(const GifFrameInput& frame, Visit visit) {
    const int width = frame.width();
    return every_row(frame, [&](const std::uint8_t* now, const std::uint8_t* before, int) {
        for (int x = 0; x < width; ++x) {
            if (!visit(now[x], before != nullptr && before[x] == now[x])) {
                return false;
            }
        }
        return true;
    });
}

// How many pixels of each colour the rectangle holds, and how many of them changed.
struct AreaColours {
    Counts all{};
    Counts changed{};
};

AreaColours count_colours(const GifFrameInput& frame) {
    AreaColours counts;
    every_pixel(frame, [&](std::uint8_t colour, bool repeated) {
        ++counts.all[colour];
        counts.changed[colour] += repeated ? 0 : 1;
        return true;
    });
    return counts;
}

// The colours with a count, most counted first (ties by colour number).
std::vector<std::uint8_t> colours_by_count(const Counts& counts) {
    std::vector<std::uint8_t> colours;
    for (int colour = 0; colour < colour_count; ++colour) {
        if (counts[colour] > 0) {
            colours.push_back(static_cast<std::uint8_t>(colour));
        }
    }
    std::stable_sort(colours.begin(), colours.end(),
                     [&](std::uint8_t a, std::uint8_t b) { return counts[a] > counts[b]; });
    return colours;
}

// The global table's indices for a frame whose largest index is `largest`: each colour's index
// where it fits the code size that needs.
GifFrameCoding global_coding(const std::array<std::uint8_t, 16>& order, int largest,
                             int transparent) {
    GifFrameCoding coding;
    coding.code_size = code_size_for(largest);
    coding.transparent_index = transparent;
    for (int index = 0; index < colour_count; ++index) {
        coding.index_of[order[index]] = index < (1 << coding.code_size) ? index : -1;
    }
    return coding;
}

// A local table holding `colours` in this order, then (when `transparent`) the transparent
// index, then as many of `extra` as there is room for.
GifFrameCoding local_coding(const std::vector<std::uint8_t>& colours, bool transparent,
                            const std::vector<std::uint8_t>& extra) {
    GifFrameCoding coding;
    coding.local_table = true;
    coding.index_of.fill(-1);
    const int used = static_cast<int>(colours.size()) + (transparent ? 1 : 0);
    const int table_bits = std::max(1, bits_for(used - 1));
    coding.code_size = std::max(2, table_bits);
    coding.table_colours.assign(std::size_t{1} << table_bits, 0);
    int index = 0;
    for (std::uint8_t colour : colours) {
        coding.index_of[colour] = index;
        coding.table_colours[index++] = colour;
    }
    if (transparent) {
        coding.transparent_index = index++;
    }
    for (std::uint8_t colour : extra) {
        if (index == static_cast<int>(coding.table_colours.size())) {
            break;
        }
        if (coding.index_of[colour] < 0) {
            coding.index_of[colour] = index;
            coding.table_colours[index++] = colour;
        }
    }
    return coding;
}

} // namespace

void GifColourCounts::add(const std::vector<std::uint8_t>& now,
                          const std::vector<std::uint8_t>* before, const PictureRect& area) {
    static const std::vector<std::uint8_t> nothing;
    const GifFrameInput frame{before != nullptr ? *before : nothing, now, area};
    every_row(frame, [&](const std::uint8_t* after, const std::uint8_t* earlier, int) {
        for (int x = 0; x < frame.width(); ++x) {
            if (earlier == nullptr) {
                ++first[after[x]];
            } else if (earlier[x] != after[x]) {
                ++changing[earlier[x]];
                ++changing[after[x]];
            }
        }
        return true;
    });
}

GifGlobalTable global_colour_table(const GifColourCounts& counts) {
    const auto& first = counts.first;
    const auto& changing = counts.changing;
    GifGlobalTable table;
    std::iota(table.order.begin(), table.order.end(), std::uint8_t{0});
    std::stable_sort(table.order.begin(), table.order.end(), [&](std::uint8_t a, std::uint8_t b) {
        return changing[a] != changing[b] ? changing[a] > changing[b] : first[a] > first[b];
    });
    const auto used = std::count_if(table.order.begin(), table.order.end(), [&](std::uint8_t c) {
        return first[c] > 0 || changing[c] > 0;
    });
    table.size = 1 << std::max(1, bits_for(static_cast<int>(used) - 1));
    return table;
}

void GifFrameCoder::row_choices(const GifFrameCoding& coding, const std::uint8_t* now,
                                const std::uint8_t* before, int width, int scale) {
    const int transparent = coding.transparent_index;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t colour = now[x];
        int index = coding.index_of[colour];
        bool repeated = before != nullptr && before[x] == colour &&
                        coding.repeated != GifFrameCoding::Repeated::opaque;
        if (repeated && (coding.repeated == GifFrameCoding::Repeated::transparent || index < 0 ||
                         index == transparent)) {
            index = transparent;
            repeated = false;
        }
        m_own[std::size_t(x)] = static_cast<std::uint8_t>(index);
        m_may_skip[std::size_t(x)] = static_cast<std::uint8_t>(repeated);
    }
    // A gap of a few repeated pixels between changed ones in the row keeps its own indices (where
    // they all have one): the changed pixels and the gap then make one string that comes back in
    // the next rows, where a line drawn across them runs on.
    if (coding.gaps_drawn > 0 && before != nullptr) {
        int last_changed = -1;
        for (int x = 0; x < width; ++x) {
            if (before[x] == now[x]) {
                continue;
            }
            if (last_changed >= 0 && x - last_changed - 1 <= coding.gaps_drawn) {
                bool drawable = true;
                for (int gap = last_changed + 1; gap < x; ++gap) {
                    const int index = coding.index_of[now[gap]];
                    drawable = drawable && index >= 0 && index != transparent;
                }
                for (int gap = last_changed + 1; drawable && gap < x; ++gap) {
                    m_own[std::size_t(gap)] = static_cast<std::uint8_t>(coding.index_of[now[gap]]);
                    m_may_skip[std::size_t(gap)] = 0;
                }
            }
            last_changed = x;
        }
    }
    // Enlarged in place from the right, so that a pixel is not overwritten before it is copied.
    if (scale > 1) {
        for (int x = width - 1; x >= 0; --x) {
            for (int copy = scale - 1; copy >= 0; --copy) {
                m_own[std::size_t(x * scale + copy)] = m_own[std::size_t(x)];
                m_may_skip[std::size_t(x * scale + copy)] = m_may_skip[std::size_t(x)];
            }
        }
    }
}

// The longest string from `code` on that the table holds for the pixels from `from`, a pixel
// that may be transparent tried transparent first, so that it keeps its own index only where
// that makes the string longer; its values go to m_path. The search gives up after a number of
// steps: long strings are runs, found on the first try.
int GifFrameCoder::longest_match(int code, int from, std::uint8_t transparent) {
    constexpr int search_steps = 96;
    const int width = static_cast<int>(m_own.size());
    m_stack.assign(1, {code, 0});
    m_trial.clear();
    m_path.clear();
    std::size_t best = 0;
    int steps = search_steps;
    while (!m_stack.empty()) {
        SearchStep& top = m_stack.back();
        const auto at = static_cast<std::size_t>(from) + m_stack.size() - 1;
        const int choices = at < std::size_t(width) && steps > 0 ? 1 + m_may_skip[at] : 0;
        if (top.tried >= choices) {
            if (m_trial.size() > best) {
                best = m_trial.size();
                m_path = m_trial;
            }
            m_stack.pop_back();
            if (!m_trial.empty()) {
                m_trial.pop_back();
            }
            continue;
        }
        const std::uint8_t value = choices == 2 && top.tried == 0 ? transparent : m_own[at];
        ++top.tried;
        const int next = m_lzw.next(top.code, value);
        if (next < 0) {
            continue;
        }
        --steps;
        m_trial.push_back(value);
        m_stack.push_back({next, 0});
    }
    return static_cast<int>(best);
}

// The values of a row with pixels that may be transparent: each string the encoder reads made
// as long as the table allows, and where a string must end, the value that begins the longest.
void GifFrameCoder::continue_row(std::uint8_t transparent) {
    const std::size_t width = m_own.size();
    std::size_t at = 0;
    while (at < width) {
        const int string = m_lzw.string();
        int length = string >= 0 ? longest_match(string, static_cast<int>(at), transparent) : 0;
        if (length == 0) {
            const std::uint8_t values[2] = {m_may_skip[at] ? transparent : m_own[at], m_own[at]};
            for (int choice = 0; choice < 1 + m_may_skip[at]; ++choice) {
                const int rest =
                    longest_match(values[choice], static_cast<int>(at) + 1, transparent);
                if (rest + 1 > length) {
                    length = rest + 1;
                    m_best.assign(1, values[choice]);
                    m_best.insert(m_best.end(), m_path.begin(), m_path.end());
                }
            }
            m_path.swap(m_best);
        }
        for (int step = 0; step < length; ++step) {
            const std::uint8_t value = m_path[std::size_t(step)];
            if (step > 0 && m_lzw.next(m_lzw.string(), value) < 0) {
                break; // the table was cleared
            }
            m_lzw.add(value);
            ++at;
        }
    }
}

bool GifFrameCoder::code_rows(const GifFrameInput& frame, const GifFrameCoding& coding,
                              const LzwCoder::BlockSink& sink, const std::function<bool()>& go_on) {
    const int width = frame.width();
    m_own.resize(std::size_t(width * frame.scale));
    m_may_skip.resize(std::size_t(width * frame.scale));
    m_lzw.begin(coding.code_size, coding.lzw_watch, sink);
    const bool coded =
        every_row(frame, [&](const std::uint8_t* now, const std::uint8_t* before, int) {
            row_choices(coding, now, before, width, frame.scale);
            for (int copy = 0; copy < frame.scale; ++copy) {
                if (coding.repeated == GifFrameCoding::Repeated::continuing) {
                    continue_row(static_cast<std::uint8_t>(coding.transparent_index));
                } else {
                    for (std::uint8_t index : m_own) {
                        m_lzw.add(index);
                    }
                }
                if (go_on && !go_on()) {
                    return false;
                }
            }
            return true;
        });
    return coded && m_lzw.end();
}

// The codings worth trying, the likeliest first, so that later ones are given up as soon as
// they cost more: repeated pixels transparent, each on the global table and, where that needs
// fewer bits, a local one; the better of those with short and with longer gaps drawn; then every
// pixel opaque, on either table; then the run-following choice on the table that did best; last
// the best with the long watch of a full LZW table.
GifFrameCoding GifFrameCoder::choose(const GifFrameInput& frame,
                                     const std::array<std::uint8_t, 16>& global_order,
                                     int global_size, Trials trials) {
    const AreaColours counts = count_colours(frame);
    std::array<int, colour_count> global_index{};
    for (int index = 0; index < colour_count; ++index) {
        global_index[global_order[index]] = index;
    }
    const std::vector<std::uint8_t> area_colours = colours_by_count(counts.all);
    const std::vector<std::uint8_t> changed_colours = colours_by_count(counts.changed);

    GifFrameCoding best;
    best.bytes = std::numeric_limits<std::int64_t>::max();
    bool best_filled = false;
    const auto try_coding = [&](const GifFrameCoding& coding) {
        const std::int64_t fixed =
            descriptor_bytes + 3 * static_cast<std::int64_t>(coding.table_colours.size());
        const bool complete =
            code_rows(frame, coding, {}, [&] { return fixed + m_lzw.image_bytes() < best.bytes; });
        if (complete && fixed + m_lzw.image_bytes() < best.bytes) {
            best = coding;
            best.bytes = fixed + m_lzw.image_bytes();
            best_filled = m_lzw.filled();
        }
    };
    // The global table holds the colours of the run's first frames; a frame that needs others
    // has a table of its own.
    const auto try_tables = [&](const GifFrameCoding& global, int largest_global,
                                const GifFrameCoding& local) {
        const bool global_holds = largest_global < global_size;
        if (global_holds) {
            try_coding(global);
        }
        if (!global_holds || local.code_size < global.code_size) {
            try_coding(local);
        }
    };

    const bool any_repeated = counts.all != counts.changed;
    if (any_repeated && changed_colours.size() < colour_count) {
        std::array<bool, colour_count> taken{};
        int largest_changed = 0;
        for (std::uint8_t colour : changed_colours) {
            taken[global_index[colour]] = true;
            largest_changed = std::max(largest_changed, global_index[colour]);
        }
        const int transparent =
            static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
        const int largest_global = std::max(largest_changed, transparent);
        GifFrameCoding global = global_coding(global_order, largest_global, transparent);
        GifFrameCoding local = local_coding(changed_colours, true, area_colours);
        global.repeated = local.repeated = GifFrameCoding::Repeated::transparent;
        try_tables(global, largest_global, local);
        const bool all = trials == Trials::all;
        // An enlarged frame is tried with its gaps drawn only where that pays at scale 1, which
        // costs a fraction of a trial at its own scale.
        const GifFrameInput unscaled{frame.before, frame.now, frame.area};
        const auto unscaled_bytes = [&](const GifFrameCoding& coding) {
            code_rows(unscaled, coding, {});
            return m_lzw.image_bytes();
        };
        const std::int64_t without_gaps = all && frame.scale > 1 ? unscaled_bytes(best) : 0;
        for (int gaps : {8, 64}) {
            GifFrameCoding drawn = best;
            drawn.gaps_drawn = gaps;
            if (all && (frame.scale == 1 || unscaled_bytes(drawn) < without_gaps)) {
                try_coding(drawn);
            }
        }
        GifFrameCoding continuing = best.local_table ? local : global;
        continuing.repeated = GifFrameCoding::Repeated::continuing;
        int largest = 0;
        for (std::uint8_t colour : area_colours) {
            largest = std::max(largest, global_index[colour]);
        }
        try_tables(global_coding(global_order, largest, -1), largest,
                   local_coding(area_colours, false, {}));
        if (all) {
            try_coding(continuing);
        }
    } else {
        int largest = 0;
        for (std::uint8_t colour : area_colours) {
            largest = std::max(largest, global_index[colour]);
        }
        try_tables(global_coding(global_order, largest, -1), largest,
                   local_coding(area_colours, false, {}));
    }
    // The coding that did best, with the long watch where its table filled.
    if (best_filled && trials == Trials::all) {
        GifFrameCoding longer = best;
        longer.lzw_watch = GifFrameCoding::long_watch;
        try_coding(longer);
    }
    return best;
}

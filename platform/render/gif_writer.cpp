#include "platform/render/gif_writer.h"
#include "platform/common/picture_rect.h"
#include "platform/render/gif_records.h"
#include "services/service_state.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t picture_size = std::size_t{screen_width} * screen_height;
// The shortest delay players show as it is, and the longest a frame can hold.
constexpr std::int64_t min_delay_cs = 2;
constexpr std::int64_t max_delay_cs = 65535;

// Program time rounded to hundredths of a second.
std::int64_t centiseconds(std::int64_t time_us) {
    return (time_us + 5'000) / 10'000;
}

} // namespace

GifWriter::~GifWriter() = default;

void GifWriter::begin(OutputFile& file, int scale, const Palette& palette) {
    m_scale = scale;
    m_palette = palette;
    m_file = &file;
    m_open = true;
}

// Writes the records gathered in m_bytes, and lets them go.
void GifWriter::write_records() {
    if (!m_bytes.empty() && m_file != nullptr) {
        m_file->write(m_bytes.data(), m_bytes.size());
        m_bytes.clear();
    }
}

// The header waits for the opening, whose colours decide the global table.
void GifWriter::write_header() {
    m_global_table = opening_table();
    m_header_written = true;
    std::vector<Rgb> colours;
    for (int index = 0; index < m_global_table.size; ++index) {
        colours.push_back(m_palette[m_global_table.order[std::size_t(index)]]);
    }
    gif_records::append_header(m_bytes, screen_width * m_scale, screen_height * m_scale, colours);
    gif_records::append_loop_for_ever(m_bytes);
    write_records();
}

bool GifWriter::differs_from_latest(const std::uint8_t* pixels) const {
    const std::vector<std::uint8_t>& latest =
        m_has_pending
            ? m_pending
            : (m_has_ready ? m_ready.picture : (m_opening.empty() ? m_shown : m_opening_last));
    return latest.empty() || !std::equal(latest.begin(), latest.end(), pixels);
}

// The frame being built ends here: the one before it is written, and it waits in its place. A
// frame that came back to the picture of the frame before only makes that one last longer.
void GifWriter::close_pending(std::int64_t end_us) {
    const std::int64_t delay_cs = centiseconds(end_us) - m_closed_cs;
    m_closed_cs += delay_cs;
    if (m_has_ready && m_pending == m_ready.picture) {
        m_ready.delay_cs += delay_cs;
        m_has_pending = false;
        return;
    }
    write_ready();
    m_has_pending = false;
    std::swap(m_ready.picture, m_pending);
    m_ready.delay_cs = delay_cs;
    m_has_ready = true;
}

void GifWriter::add_picture(const std::uint8_t* pixels, std::int64_t time_us) {
    if (!m_open || failed() || !differs_from_latest(pixels)) {
        return;
    }
    if (m_has_pending && time_us < m_pending_start_us + merge_window_us) {
        std::copy(pixels, pixels + picture_size, m_pending.begin());
        return;
    }
    if (m_has_pending) {
        close_pending(time_us);
    }
    m_pending.assign(pixels, pixels + picture_size);
    m_has_pending = true;
    m_pending_start_us = time_us;
}

bool GifWriter::finish(const std::uint8_t* pixels, std::int64_t end_us, std::string& error) {
    if (m_open && !failed()) {
        add_picture(pixels, end_us);
        if (m_has_pending && m_has_ready && m_pending == m_ready.picture) {
            close_pending(end_us);
        }
        const std::int64_t last_cs = centiseconds(end_us) - m_closed_cs;
        if (m_has_pending && m_has_ready && last_cs < min_delay_cs) {
            if (m_ready.delay_cs + last_cs >= 2 * min_delay_cs) {
                m_ready.delay_cs -= min_delay_cs - last_cs;
                m_closed_cs -= min_delay_cs - last_cs;
            } else {
                std::swap(m_ready.picture, m_pending);
                m_has_pending = false;
                m_ready.delay_cs += last_cs;
                m_closed_cs += last_cs;
            }
        }
        if (m_has_pending) {
            close_pending(end_us);
        }
        write_ready();
        if (!m_header_written) {
            write_opening();
        }
    }
    return close(error);
}

// Ends the GIF with its trailer and puts the file in place, or gives it up after a failure.
bool GifWriter::close(std::string& error) {
    if (m_open && m_header_written) {
        gif_records::append_trailer(m_bytes);
        write_records();
    }
    m_open = false;
    return m_file != nullptr && m_file->commit(error);
}

// Writes the frame that waited; the first wait for the header in the opening, until it holds as
// much as it may.
void GifWriter::write_ready() {
    if (!m_has_ready) {
        return;
    }
    m_has_ready = false;
    if (m_header_written) {
        write_frame(m_ready.picture, m_ready.delay_cs);
        return;
    }
    // The opening keeps each frame as the rectangle where it differs from the one before.
    const std::vector<std::uint8_t>& picture = m_ready.picture;
    OpeningFrame frame;
    frame.delay_cs = m_ready.delay_cs;
    if (m_opening.empty()) {
        frame.area = whole_picture;
        m_opening_last.assign(picture.size(), 0);
    } else {
        frame.area = changed_area(PictureView(picture.data()), PictureView(m_opening_last.data()));
    }
    const std::vector<std::uint8_t>* before = m_opening.empty() ? nullptr : &m_opening_last;
    m_opening_colours.add(picture, before, frame.area);
    if (m_opening.size() < early_frames) {
        m_early_colours.add(picture, before, frame.area);
    }
    const PictureView now(picture.data());
    const MutablePictureView last(m_opening_last.data());
    for (int y = frame.area.y; y < frame.area.bottom(); ++y) {
        const std::uint8_t* row = &now.at(frame.area.x, y);
        frame.pixels.insert(frame.pixels.end(), row, row + frame.area.width);
        std::copy_n(row, frame.area.width, &last.at(frame.area.x, y));
    }
    m_opening_bytes += frame.pixels.size() + sizeof frame;
    m_opening.push_back(std::move(frame));
    if (m_opening_bytes >= m_opening_limit) {
        write_opening();
    }
}

// The header, then the opening's frames, each let go once written.
void GifWriter::write_opening() {
    if (m_opening.empty() || failed()) {
        return;
    }
    write_header();
    std::vector<std::uint8_t> picture(picture_size, 0);
    while (!m_opening.empty() && !failed()) {
        m_opening.front().replay(picture);
        write_frame(picture, m_opening.front().delay_cs);
        m_opening.pop_front();
    }
    m_opening.clear();
    m_opening_last = std::vector<std::uint8_t>();
}

void GifWriter::OpeningFrame::replay(std::vector<std::uint8_t>& picture) const {
    const MutablePictureView replayed(picture.data());
    const std::uint8_t* from = pixels.data();
    for (int y = area.y; y < area.bottom(); ++y, from += area.width) {
        std::copy_n(from, area.width, &replayed.at(area.x, y));
    }
}

// The table of all the opening's colours, or the table of its first few frames where the
// opening comes out smaller on that: a run whose later colours are few and seldom may do better
// with small tables of their own in those frames than with a larger global table.
GifGlobalTable GifWriter::opening_table() {
    const GifGlobalTable all = global_colour_table(m_opening_colours);
    const GifGlobalTable early = global_colour_table(m_early_colours);
    if (early.size == all.size && early.order == all.order) {
        return all;
    }
    return opening_bytes_on(early) < opening_bytes_on(all) ? early : all;
}

// About the bytes the opening's frames would take coded on `table`, with the table: each frame
// at scale 1 in the first ways it may be coded.
std::int64_t GifWriter::opening_bytes_on(const GifGlobalTable& table) {
    std::int64_t bytes = 3 * std::int64_t{table.size};
    std::vector<std::uint8_t> shown;
    std::vector<std::uint8_t> picture(picture_size, 0);
    for (const OpeningFrame& frame : m_opening) {
        frame.replay(picture);
        const PictureRect area =
            shown.empty() ? whole_picture
                          : changed_area(PictureView(picture.data()), PictureView(shown.data()));
        if (!shown.empty() && area.empty()) {
            continue;
        }
        bytes += m_coder
                     .choose({shown, picture, area}, table.order, table.size,
                             GifFrameCoder::Trials::quick)
                     .bytes;
        shown = picture;
    }
    return bytes;
}

// A frame longer than a GIF delay can hold goes on in frames that change nothing.
void GifWriter::write_frame(const std::vector<std::uint8_t>& picture, std::int64_t delay_cs) {
    do {
        const std::int64_t part_cs = std::min(delay_cs, max_delay_cs);
        write_image(picture, static_cast<int>(part_cs));
        delay_cs -= part_cs;
    } while (delay_cs > 0 && !failed());
}

void GifWriter::write_image(const std::vector<std::uint8_t>& picture, int delay_cs) {
    if (failed()) {
        return;
    }
    PictureRect area = m_shown.empty()
                           ? whole_picture
                           : changed_area(PictureView(picture.data()), PictureView(m_shown.data()));
    if (area.empty()) {
        area = {0, 0, 1, 1}; // a GIF image holds one pixel at least
    }
    const GifFrameInput frame{m_shown, picture, area, m_scale};
    // A change shown before is written as it was coded then.
    const GifImageCache::Image* kept = m_shown.empty() ? nullptr : m_cache.find(frame);
    if (kept == nullptr) {
        const GifFrameCoding coding =
            m_coder.choose(frame, m_global_table.order, m_global_table.size);
        GifImageCache::Image image{coding.transparent_index, {}};
        write_rows(frame, coding, image.bytes);
        gif_records::append_graphic_control(m_bytes, delay_cs, image.transparent_index);
        m_bytes.insert(m_bytes.end(), image.bytes.begin(), image.bytes.end());
        if (!m_shown.empty()) {
            m_cache.keep(std::move(image));
        }
    } else {
        gif_records::append_graphic_control(m_bytes, delay_cs, kept->transparent_index);
        m_bytes.insert(m_bytes.end(), kept->bytes.begin(), kept->bytes.end());
    }
    write_records();
    if (m_shown.empty()) {
        m_shown = picture;
        return;
    }
    const PictureView now(picture.data());
    const MutablePictureView shown(m_shown.data());
    for (int y = area.y; y < area.bottom(); ++y) {
        std::copy_n(&now.at(area.x, y), area.width, &shown.at(area.x, y));
    }
}

// The image descriptor, a local table if the coding has one, and the rows coded into blocks.
void GifWriter::write_rows(const GifFrameInput& frame, const GifFrameCoding& coding,
                           std::vector<std::uint8_t>& bytes) {
    const int s = m_scale;
    const PictureRect& area = frame.area;
    std::vector<Rgb> local;
    if (coding.local_table) {
        for (std::uint8_t colour : coding.table_colours) {
            local.push_back(m_palette[colour]);
        }
    }
    gif_records::append_image_descriptor(
        bytes, {area.x * s, area.y * s, area.width * s, area.height * s}, local);
    gif_records::append_code_size(bytes, coding.code_size);
    m_coder.code_rows(frame, coding, [&bytes](const std::uint8_t* block) {
        gif_records::append_data_block(bytes, block);
        return true;
    });
    gif_records::append_data_end(bytes);
}

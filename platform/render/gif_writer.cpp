#include "platform/render/gif_writer.h"
#include "platform/common/picture_rect.h"
#include "services/service_state.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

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

GifWriter::~GifWriter() {
    if (m_gif != nullptr) {
        // A GIF given up before its header went out leaves nothing, not even its trailer.
        m_discard = !m_header_written;
        EGifCloseFile(m_gif, nullptr);
    }
}

int GifWriter::write_bytes(GifFileType* gif, const unsigned char* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    return writer->m_discard || writer->m_file.write(bytes, static_cast<std::size_t>(length))
               ? length
               : 0;
}

// A write that failed has its reason kept by the file already; giflib's own errors are noted.
void GifWriter::fail(const std::string& what, int gif_error) {
    m_file.fail(what + ": " + GifErrorString(gif_error));
}

bool GifWriter::open(const std::string& path, int scale, const Palette& palette, std::string& error,
                     OutputGroup* group) {
    m_scale = scale;
    m_palette = palette;
    if (!m_file.open(path, error, group)) {
        return false;
    }
    int gif_error = 0;
    m_gif = EGifOpen(this, write_bytes, &gif_error);
    if (m_gif == nullptr) {
        fail("cannot begin the GIF", gif_error);
        close(error);
        return false;
    }
    EGifSetGifVersion(m_gif, true);
    return true;
}

// The header waits for the first frames, which decide the global table's order.
bool GifWriter::write_header() {
    std::vector<const std::vector<std::uint8_t>*> pictures;
    for (const Frame& frame : m_opening) {
        pictures.push_back(&frame.picture);
    }

    m_global_table = global_colour_table(pictures);
    m_header_written = true;
    std::vector<GifColorType> colours;
    for (int index = 0; index < m_global_table.size; ++index) {
        const Rgb& rgb = m_palette[m_global_table.order[std::size_t(index)]];
        colours.push_back({rgb.red, rgb.green, rgb.blue});
    }
    ColorMapObject* table = GifMakeMapObject(m_global_table.size, colours.data());
    const bool screen_written =
        table != nullptr && EGifPutScreenDesc(m_gif, screen_width * m_scale,
                                              screen_height * m_scale, 8, 0, table) == GIF_OK;
    GifFreeMapObject(table);
    // The application extension that makes players loop: 0 repeats means for ever.
    static const char loop_application[] = "NETSCAPE2.0";
    static const unsigned char loop_for_ever[] = {1, 0, 0};
    if (!screen_written || EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 11, loop_application) != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 3, loop_for_ever) != GIF_OK ||
        EGifPutExtensionTrailer(m_gif) != GIF_OK) {
        fail("cannot write the GIF header", m_gif->Error);
        return false;
    }
    return true;
}

bool GifWriter::differs_from_latest(const std::uint8_t* pixels) const {
    const std::vector<std::uint8_t>& latest =
        m_has_pending ? m_pending
                      : (m_has_ready ? m_ready.picture
                                     : (m_opening.empty() ? m_shown : m_opening.back().picture));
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
    if (m_gif == nullptr || m_file.failed() || !differs_from_latest(pixels)) {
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
    if (m_gif != nullptr && !m_file.failed()) {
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
    if (m_gif != nullptr) {
        int gif_error = 0;
        if (EGifCloseFile(m_gif, &gif_error) != GIF_OK) {
            fail("cannot complete the GIF", gif_error);
        }
        m_gif = nullptr;
    }
    return m_file.commit(error);
}

// Writes the frame that waited; the first few wait for the header until there are enough of them.
void GifWriter::write_ready() {
    if (!m_has_ready) {
        return;
    }
    m_has_ready = false;
    if (m_header_written) {
        write_frame(m_ready);
        return;
    }
    m_opening.push_back(std::move(m_ready));
    m_ready = Frame{};
    if (m_opening.size() == opening_frames) {
        write_opening();
    }
}

void GifWriter::write_opening() {
    if (m_opening.empty() || m_file.failed()) {
        return;
    }
    if (write_header()) {
        for (const Frame& frame : m_opening) {
            write_frame(frame);
        }
    }
    m_opening.clear();
}

// A frame longer than a GIF delay can hold goes on in frames that change nothing.
void GifWriter::write_frame(const Frame& frame) {
    std::int64_t delay_cs = frame.delay_cs;
    do {
        const std::int64_t part_cs = std::min(delay_cs, max_delay_cs);
        write_image(frame.picture, static_cast<int>(part_cs));
        delay_cs -= part_cs;
    } while (delay_cs > 0 && !m_file.failed());
}

void GifWriter::write_image(const std::vector<std::uint8_t>& picture, int delay_cs) {
    if (m_file.failed()) {
        return;
    }
    PictureRect area = m_shown.empty()
                           ? whole_picture
                           : changed_area(PictureView(picture.data()), PictureView(m_shown.data()));
    if (area.empty()) {
        area = {0, 0, 1, 1}; // a GIF image holds one pixel at least
    }
    const GifFrameInput frame{m_shown, picture, area, m_scale};
    const GifFrameCoding coding = m_coder.choose(frame, m_global_table.order, m_global_table.size);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor =
        coding.transparent_index >= 0 ? coding.transparent_index : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extension_length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, extension_length, extension) != GIF_OK ||
        !write_rows(frame, coding)) {
        fail("cannot write a frame", m_gif->Error);
        return;
    }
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

// The image descriptor, a local table if the coding has one, and the rows coded into blocks that
// giflib writes as they stand. giflib writes the code size as the bits of the table the image
// uses; a frame on the global table whose indices are all small gets its smaller code size by
// showing giflib the global table with fewer bits for the while (decoders read the code size from
// the image).
bool GifWriter::write_rows(const GifFrameInput& frame, const GifFrameCoding& coding) {
    const int s = m_scale;
    const PictureRect& area = frame.area;
    ColorMapObject* local = nullptr;
    if (coding.local_table) {
        std::vector<GifColorType> colours;
        for (std::uint8_t colour : coding.table_colours) {
            const Rgb& rgb = m_palette[colour];
            colours.push_back({rgb.red, rgb.green, rgb.blue});
        }
        local = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
        if (local == nullptr) {
            return false;
        }
    }
    // giflib keeps a copy of the last local table and lets it go only for another local table.
    if (!coding.local_table && m_gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(m_gif->Image.ColorMap);
        m_gif->Image.ColorMap = nullptr;
    }
    ColorMapObject* global = m_gif->SColorMap;
    const int global_bits = global->BitsPerPixel;
    if (!coding.local_table) {
        global->BitsPerPixel = coding.code_size;
    }
    const bool described = EGifPutImageDesc(m_gif, area.x * s, area.y * s, area.width * s,
                                            area.height * s, false, local) == GIF_OK;
    global->BitsPerPixel = global_bits;
    GifFreeMapObject(local);
    if (!described) {
        return false;
    }
    bool first_block = true;
    const auto put_block = [&](const std::uint8_t* block) {
        const int status = first_block ? EGifPutCode(m_gif, coding.code_size, block)
                                       : EGifPutCodeNext(m_gif, block);
        first_block = false;
        return status == GIF_OK;
    };
    return m_coder.code_rows(frame, coding, put_block) && EGifPutCodeNext(m_gif, nullptr) == GIF_OK;
}

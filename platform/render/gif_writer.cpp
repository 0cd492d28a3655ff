#include "platform/render/gif_writer.h"
#include "platform/common/picture_rect.h"
#include "platform/common/picture_scale.h"
#include "platform/render/png_writer.h"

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
        EGifCloseFile(m_gif, nullptr);
    }
}

int GifWriter::write_bytes(GifFileType* gif, const unsigned char* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    return writer->m_file.write(bytes, static_cast<std::size_t>(length)) ? length : 0;
}

// A write that failed has its reason kept by the file already; giflib's own errors are noted.
void GifWriter::fail(const std::string& what, int gif_error) {
    m_file.fail(what + ": " + GifErrorString(gif_error));
}

bool GifWriter::open(const std::string& path, int scale, std::string& error, OutputGroup* group) {
    m_scale = scale;
    m_row.resize(static_cast<std::size_t>(screen_width * scale));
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

    GifColorType colours[16];
    for (int colour = 0; colour < 16; ++colour) {
        const Rgb& rgb = display_colours[colour];
        colours[colour] = {rgb.red, rgb.green, rgb.blue};
    }
    ColorMapObject* palette = GifMakeMapObject(16, colours);
    const bool header_written =
        palette != nullptr && EGifPutScreenDesc(m_gif, screen_width * scale, screen_height * scale,
                                                8, 0, palette) == GIF_OK;
    GifFreeMapObject(palette);
    // The application extension that makes players loop: 0 repeats means for ever.
    static const char loop_application[] = "NETSCAPE2.0";
    static const unsigned char loop_for_ever[] = {1, 0, 0};
    if (!header_written || EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 11, loop_application) != GIF_OK ||
        EGifPutExtensionBlock(m_gif, 3, loop_for_ever) != GIF_OK ||
        EGifPutExtensionTrailer(m_gif) != GIF_OK) {
        fail("cannot write the GIF header", m_gif->Error);
        close(error);
        return false;
    }
    return true;
}

bool GifWriter::differs_from_latest(const std::uint8_t* pixels) const {
    const std::vector<std::uint8_t>& latest =
        m_has_pending ? m_pending : (m_has_ready ? m_ready.picture : m_shown);
    return latest.empty() || !std::equal(latest.begin(), latest.end(), pixels);
}

// The frame being built ends here: the one before it is written, and it waits in its place.
void GifWriter::close_pending(std::int64_t end_us) {
    write_ready();
    std::swap(m_ready.picture, m_pending);
    m_ready.delay_cs = centiseconds(end_us) - m_closed_cs;
    m_has_ready = true;
    m_has_pending = false;
    m_closed_cs += m_ready.delay_cs;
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

// Writes the frame that waited, a frame longer than a GIF delay can hold going on in frames that
// change nothing.
void GifWriter::write_ready() {
    if (!m_has_ready) {
        return;
    }
    m_has_ready = false;
    std::int64_t delay_cs = m_ready.delay_cs;
    do {
        const std::int64_t part_cs = std::min(delay_cs, max_delay_cs);
        write_image(m_ready.picture, static_cast<int>(part_cs));
        delay_cs -= part_cs;
    } while (delay_cs > 0 && !m_file.failed());
}

void GifWriter::write_image(const std::vector<std::uint8_t>& picture, int delay_cs) {
    if (m_file.failed()) {
        return;
    }
    PictureRect area =
        m_shown.empty() ? whole_picture : changed_area(picture.data(), m_shown.data());
    if (area.empty()) {
        area = {0, 0, 1, 1}; // a GIF image holds one pixel at least
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_cs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extension_length = static_cast<int>(EGifGCBToExtension(&control, extension));
    const int s = m_scale;
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, extension_length, extension) != GIF_OK ||
        EGifPutImageDesc(m_gif, area.left * s, area.top * s, (area.right - area.left) * s,
                         (area.bottom - area.top) * s, false, nullptr) != GIF_OK) {
        fail("cannot write a frame", m_gif->Error);
        return;
    }
    const int width = area.right - area.left;
    for (int y = area.top; y < area.bottom; ++y) {
        widen_row(picture.data() + y * screen_width + area.left, width, s, m_row.data());
        for (int copy = 0; copy < s; ++copy) {
            if (EGifPutLine(m_gif, m_row.data(), width * s) != GIF_OK) {
                fail("cannot write a frame", m_gif->Error);
                return;
            }
        }
    }
    if (m_shown.empty()) {
        m_shown = picture;
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t from = std::size_t{static_cast<unsigned>(y)} * screen_width + area.left;
        std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(from), width,
                    m_shown.begin() + static_cast<std::ptrdiff_t>(from));
    }
}

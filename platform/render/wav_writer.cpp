#include "platform/render/wav_writer.h"
#include "services/backend.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

// WAV fields are little-endian whatever the machine.
void put_le(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) {
        out.push_back(static_cast<unsigned char>((value >> (8 * byte)) & 0xFF));
    }
}

// The header for `data_bytes` of sound.
std::vector<unsigned char> wav_header(std::uint32_t data_bytes) {
    std::vector<unsigned char> header;
    auto put_text = [&](const char* text) {
        for (int at = 0; at < 4; ++at) {
            header.push_back(static_cast<unsigned char>(text[at]));
        }
    };
    put_text("RIFF");
    put_le(header, 36 + data_bytes, 4);
    put_text("WAVE");
    put_text("fmt ");
    put_le(header, 16, 4);                       // size of the format chunk
    put_le(header, 1, 2);                        // PCM
    put_le(header, 1, 2);                        // mono
    put_le(header, sound_sample_rate_hz, 4);     // samples a second
    put_le(header, sound_sample_rate_hz * 2, 4); // bytes a second
    put_le(header, 2, 2);                        // bytes a sample frame
    put_le(header, 16, 2);                       // bits a sample
    put_text("data");
    put_le(header, data_bytes, 4);
    return header;
}

// Where the header about to be written will stand, or -1 where it cannot be filled in later: a
// file written at its end (a shell's ">>") or one that cannot seek (a pipe). A new file starts at
// 0; one of the program's own descriptors is written at its place, which may be further on.
off_t header_position(std::FILE* file) {
    const int flags = fcntl(fileno(file), F_GETFL);
    if (flags < 0 || (flags & O_APPEND) != 0) {
        return -1;
    }
    return ftello(file);
}

} // namespace

WavStream::WavStream(OutputFile& file) : m_file(file) {
    // Until the end is known, the sizes say "as long as the file"; a pipe keeps them so.
    m_header_at = header_position(m_file.file());
    const std::vector<unsigned char> header = wav_header(most_data_bytes);
    m_file.write(header.data(), header.size());
}

bool WavStream::reserve(std::uint64_t total_samples) {
    if (total_samples > most_data_bytes / 2) {
        m_file.fail("the sound runs past the 4 GiB that a WAV file can hold (about 13.5 hours)");
    }
    return !m_file.failed();
}

bool WavStream::append(std::span<const std::int16_t> samples) {
    if (!reserve(m_data_bytes / 2 + samples.size())) {
        return false;
    }
    m_bytes.clear();
    for (std::int16_t sample : samples) {
        put_le(m_bytes, static_cast<std::uint16_t>(sample), 2);
    }
    m_data_bytes += m_bytes.size();
    return m_file.write(m_bytes.data(), m_bytes.size());
}

bool WavStream::finish(std::string& error) {
    const std::vector<unsigned char> header = wav_header(static_cast<std::uint32_t>(m_data_bytes));
    std::FILE* file = m_file.file();
    if (file != nullptr && !m_file.failed() && m_header_at >= 0) {
        // Back to the end afterwards: a descriptor shared with others goes on after the sound.
        const off_t end_at = ftello(file);
        if (end_at >= 0 && fseeko(file, m_header_at, SEEK_SET) == 0) {
            m_file.write(header.data(), header.size());
            fseeko(file, end_at, SEEK_SET);
        }
    }
    return m_file.commit(error);
}

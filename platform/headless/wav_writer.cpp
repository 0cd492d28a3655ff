#include "platform/headless/wav_writer.h"
#include "services/backend.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// WAV fields are little-endian whatever the machine.
void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) {
        out += static_cast<char>((value >> (8 * byte)) & 0xFF);
    }
}

} // namespace

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples,
               std::string& error) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav = "RIFF";
    put_le(wav, 36 + data_bytes, 4);
    wav += "WAVEfmt ";
    put_le(wav, 16, 4);                       // size of the format chunk
    put_le(wav, 1, 2);                        // PCM
    put_le(wav, 1, 2);                        // mono
    put_le(wav, sound_sample_rate_hz, 4);     // samples a second
    put_le(wav, sound_sample_rate_hz * 2, 4); // bytes a second
    put_le(wav, 2, 2);                        // bytes a sample frame
    put_le(wav, 16, 2);                       // bits a sample
    wav += "data";
    put_le(wav, data_bytes, 4);
    for (std::int16_t sample : samples) {
        put_le(wav, static_cast<std::uint16_t>(sample), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file << wav;
    file.close();
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

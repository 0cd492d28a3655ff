// Sound as a WAV file: mono, signed 16-bit PCM at sound_sample_rate_hz, written as the sound
// comes, so that a run of any length keeps none of it in memory; the sizes in the header are
// filled in at the end.
#pragma once

#include "platform/output_files/output_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

class WavStream {
  public:
    // The sizes in a WAV header are 32-bit: the sound may fill at most this many bytes, which
    // is about 13.5 hours at 44100 samples a second.
    static constexpr std::uint64_t most_data_bytes = (0xFFFF'FFFFu - 36) & ~std::uint64_t{1};

    // Begins the sound in a file opened for it, which must outlive the stream.
    explicit WavStream(OutputFile& file);
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;
    // Adds samples at the end; false once the file could not take them (a write failed, or the
    // sound would pass what a WAV file can hold), and then no more are written.
    bool append(std::span<const std::int16_t> samples);
    // False, and the stream failed, when a track of `total_samples` would not fit in the file.
    bool reserve(std::uint64_t total_samples);
    bool failed() const { return m_file.failed(); }
    // Fills in the header and puts the file in place (or leaves that to its group); false, with
    // `error` set, when anything failed: then the file is not written at all.
    bool finish(std::string& error);

  private:
    OutputFile& m_file;
    off_t m_header_at = -1; // where the header stands, when it can be filled in at the end
    std::uint64_t m_data_bytes = 0;
    std::vector<unsigned char> m_bytes;
};

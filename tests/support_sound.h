// Sound files for the tests: a WAV file written in one go.
#pragma once

#include "platform/render/wav_writer.h"

#include <cstdint>
#include <string>
#include <vector>

// The whole of `samples` as one WAV file; false, with `error` set, when it cannot be written.
inline bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples,
                      std::string& error) {
    OutputFile file;
    if (!file.open(path, error)) {
        return false;
    }
    WavStream wav(file);
    wav.append(samples);
    return wav.finish(error);
}

// A sound track as a WAV file: mono, signed 16-bit PCM at sound_sample_rate_hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// false, with `error` set, when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples,
               std::string& error);

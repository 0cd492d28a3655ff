// Tunes laid on one mono 16-bit track at their real timing, handed on as the track grows: a
// run of any length keeps no more than the tunes that are still sounding.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The sample at which something `time_us` after the start of the track begins (rounded to the
// nearest), without overflow for any time a run can reach.
std::uint64_t sample_at(std::int64_t time_us);

class SoundMixer {
  public:
    // `output` receives the finished track piece by piece, silence included.
    explicit SoundMixer(std::function<void(std::span<const std::int16_t>)> output)
        : m_output(std::move(output)) {}

    // A tune that starts `start_us` after the track's start; tunes arrive in the order of their
    // starts. Everything before this start is final and is handed on; tunes that overlap are
    // mixed and held within 16 bits.
    void add(std::int64_t start_us, std::span<const std::int16_t> samples);

    // Hands on the rest: the track ends with the last tune's last sample, or with silence at
    // `end_us` after the track's start when that is later (the end of the run it sounds).
    void finish(std::int64_t end_us = 0);

  private:
    void hand_on_until(std::uint64_t sample);

    std::function<void(std::span<const std::int16_t>)> m_output;
    std::uint64_t m_handed_on = 0;      // samples of the track handed on so far
    std::vector<std::int32_t> m_mixing; // the track from m_handed_on on
    std::vector<std::int16_t> m_chunk;  // what is handed on next
};

/*
 * Turns start times into sample positions and sums overlapping tunes in a buffer whose front is
 * the next sample to hand on.
 */
#include "platform/render/sound_mixer.h"
#include "services/backend.h"

#include <algorithm>

namespace {

// Silence and finished samples are handed on in pieces of this many samples.
constexpr std::size_t chunk_samples = 16384;

} // namespace

std::uint64_t sample_at(std::int64_t time_us) {
    // A time before the start counts as 0. Whole seconds are split off so the product stays small:
    // at 44100 a second, 1,500,000 us gives 44100 + 22050 = 66150.
    const auto time = static_cast<std::uint64_t>(std::max<std::int64_t>(time_us, 0));
    const std::uint64_t rate = sound_sample_rate_hz;
    return time / 1'000'000 * rate + (time % 1'000'000 * rate + 500'000) / 1'000'000;
}

void SoundMixer::hand_on_until(std::uint64_t sample) {
    while (m_handed_on < sample) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(sample - m_handed_on, chunk_samples));
        const std::size_t mixed = std::min(count, m_mixing.size());
        // Samples beyond the mixed ones stay 0, which is the silence.
        m_chunk.assign(count, 0);
        std::transform(m_mixing.begin(), m_mixing.begin() + mixed, m_chunk.begin(),
                       [](std::int32_t value) { return std::clamp(value, -32768, 32767); });
        m_mixing.erase(m_mixing.begin(), m_mixing.begin() + mixed);
        m_handed_on += count;
        m_output(m_chunk);
    }
}

void SoundMixer::add(std::int64_t start_us, std::span<const std::int16_t> samples) {
    // Samples handed on cannot change, so a tune due earlier starts at m_handed_on.
    const std::uint64_t start = std::max(sample_at(start_us), m_handed_on);
    hand_on_until(start);
    if (m_mixing.size() < samples.size()) {
        m_mixing.resize(samples.size(), 0);
    }
    for (std::size_t at = 0; at < samples.size(); ++at) {
        // Summed in 32 bits and clamped only when handed on: 30000 + 30000 - 40000 stays 20000.
        m_mixing[at] += samples[at];
    }
}

void SoundMixer::finish(std::int64_t end_us) {
    hand_on_until(std::max(m_handed_on + m_mixing.size(), sample_at(end_us)));
}

#include "platform/desktop/sdl_audio.h"

#include "platform/desktop/sound_library_messages.h"

#include "services/backend.h"

#include <limits>

namespace {

// A device stays open this long after its last sample, to absorb its output latency and to
// spare reopening it between the tunes of one screen.
constexpr std::int64_t keep_open_us = 1'000'000;
// Samples still queued beyond this when a new sound starts belong to an earlier sound that the
// program no longer waits for.
constexpr std::uint32_t stale_bytes = sound_sample_rate_hz / 10 * sizeof(std::int16_t);

std::int64_t duration_us(std::size_t sample_count) {
    return static_cast<std::int64_t>(sample_count) * 1'000'000 / sound_sample_rate_hz;
}

std::int64_t queued_us(SDL_AudioDeviceID device) {
    return duration_us(SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t));
}

} // namespace

SdlAudio::~SdlAudio() {
    close_device();
}

bool SdlAudio::open_device() {
    drop_sound_library_messages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_given_up = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sound_sample_rate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // SDL converts to whatever the device takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_given_up = true;
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudio::close_device() {
    if (m_device == 0) {
        return;
    }
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
}

void SdlAudio::play(std::span<const std::int16_t> samples, std::int64_t now_us) {
    if (m_given_up || samples.empty()) {
        return;
    }
    if (m_device == 0 && !open_device()) {
        return;
    }
    if (SDL_GetQueuedAudioSize(m_device) > stale_bytes) {
        SDL_ClearQueuedAudio(m_device);
    }
    const std::int64_t starts_us = now_us + queued_us(m_device);
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
    m_sounding_until_us = starts_us + duration_us(samples.size());
}

void SdlAudio::close_if_done(std::int64_t now_us) {
    if (m_device == 0 || now_us < m_sounding_until_us + keep_open_us) {
        return;
    }
    if (SDL_GetQueuedAudioSize(m_device) != 0) {
        m_sounding_until_us = now_us + queued_us(m_device); // the device runs slower than the clock
        return;
    }
    close_device();
}

std::int64_t SdlAudio::next_check_us() const {
    return m_device == 0 ? std::numeric_limits<std::int64_t>::max()
                         : m_sounding_until_us + keep_open_us;
}

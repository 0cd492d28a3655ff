#include "platform/desktop/sdl_audio.h"

#include "platform/desktop/sound_library_messages.h"

#include "services/backend.h"

namespace {

// Samples still queued beyond this when a new sound starts belong to an earlier sound that the
// program no longer waits for.
constexpr std::uint32_t stale_bytes = sound_sample_rate_hz / 10 * sizeof(std::int16_t);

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

void SdlAudio::play(std::span<const std::int16_t> samples) {
    if (m_given_up || samples.empty()) {
        return;
    }
    if (m_device == 0 && !open_device()) {
        return;
    }
    if (SDL_GetQueuedAudioSize(m_device) > stale_bytes) {
        SDL_ClearQueuedAudio(m_device);
    }
    SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

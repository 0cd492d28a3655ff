// The sound device: mono 16-bit samples queued to SDL audio. The device is opened when a sound
// starts and closed again once everything has sounded, so that no audio thread runs while the
// program only draws or waits for keys. Without a device everything is silent; the program's
// timing does not depend on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

class SdlAudio {
  public:
    // Starts SDL's audio on its own, so that a missing audio driver leaves the window working.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts sounding the samples (at sound_sample_rate_hz) at program time `now_us`.
    void play(std::span<const std::int16_t> samples, std::int64_t now_us);
    // Closes the device when all has sounded.
    void close_if_done(std::int64_t now_us);
    // The program time at which close_if_done should next be called; INT64_MAX when never.
    std::int64_t next_check_us() const;

  private:
    bool open_device();

    bool m_available = false;
    SDL_AudioDeviceID m_device = 0;
    std::int64_t m_sounding_until_us = 0; // when the queued samples will have sounded
};

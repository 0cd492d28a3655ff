// The sound device: mono 16-bit samples queued to SDL audio. SDL's audio is started when a sound
// starts and ended again once everything has sounded, so that no audio thread (nor a driver's
// device watcher) runs while the program only draws or waits for keys. It is started on its own,
// after the video, so that a missing audio driver leaves the window working. Without a device
// everything is silent; the program's timing does not depend on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts sounding the samples (at sound_sample_rate_hz) at program time `now_us`.
    void play(std::span<const std::int16_t> samples, std::int64_t now_us);
    // Ends the audio when all has sounded.
    void close_if_done(std::int64_t now_us);
    // The program time at which close_if_done should next be called; INT64_MAX when never.
    std::int64_t next_check_us() const;

  private:
    bool open_device();
    void close_device();

    bool m_given_up = false; // no device the first time: silence, without asking again
    SDL_AudioDeviceID m_device = 0;
    std::int64_t m_sounding_until_us = 0; // when the queued samples will have sounded
};

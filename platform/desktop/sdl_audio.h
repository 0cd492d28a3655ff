// The sound device: mono 16-bit samples queued to SDL audio. SDL's audio is started when the first
// sound starts, so that no audio thread (nor a driver's device watcher) runs in a run without
// sound, and then kept open until the program ends: closing a device joins SDL's audio thread,
// which holds up the caller for tens of milliseconds, and the program's steps would be late by
// that much. It is started on its own, after the video, so that a missing audio driver leaves the
// window working. Without a device everything is silent; the program's timing does not depend on
// it.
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

    // Starts sounding the samples (at sound_sample_rate_hz) now.
    void play(std::span<const std::int16_t> samples);

  private:
    bool open_device();
    void close_device();

    bool m_given_up = false; // no device the first time: silence, without asking again
    SDL_AudioDeviceID m_device = 0;
};

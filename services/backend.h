// The one interface between the services and a device: a clock, a way to wait, input, sound and
// presentation. The desktop window, the headless runner and any other backend implement it; the
// services call nothing else of a device.
#pragma once

#include <cstdint>
#include <span>

// Sample rate of every sound handed to a backend.
inline constexpr int sound_sample_rate_hz = 44100;

class Backend {
  public:
    virtual ~Backend() = default;

    // Program time in microseconds since midnight of the day the program started. Monotonic; it
    // passes 86400 s after midnight and keeps growing (the services fold it into one day).
    virtual std::int64_t now_us() = 0;

    // Waits until `deadline_us` has passed or new input has arrived, whichever is first. Before
    // waiting it presents the picture if it changed. Input is delivered through push_key() and
    // press_break() (services/service_state.h) while it waits.
    virtual void wait_until(std::int64_t deadline_us) = 0;

    // Takes in whatever input is waiting, without waiting; may present the picture when one is
    // due. Called by poll_key.
    virtual void poll_input() = 0;

    // Starts sounding these samples (mono, signed 16-bit, sound_sample_rate_hz) now.
    // Returns at once; the services time the tune with the program clock, not with the device.
    virtual void sound(std::span<const std::int16_t> samples) = 0;
};

// The program's clock in a live run: it moves only when the program waits, as the render tool's
// virtual clock does, so that a replay of the run's keys finds the program at the same step for
// every key however late the device woke. A wait ends on the program's clock at its deadline, or
// earlier when input came; the time spent drawing and polling between waits is not counted. A
// wait whose deadline the device has already passed returns at once, so a late wake is made up
// at the next steps instead of moving every later step.
//
// Held up in a wait for longer than `held_up_us` (a suspended machine, a hidden page), or behind
// the device by more than `far_behind_us` however it came about, the clock takes the device's
// time: the program's pace starts afresh rather than racing through the steps it missed, and
// only there may a replay of the run part from it. A slow drawing between waits (the page on a
// slow machine) is no hold-up: its time is made up at the next steps, as a late wake's is.
#pragma once

#include "services/backend.h"

#include <cstdint>

class ReplayableClock final : public Backend {
  public:
    static constexpr std::int64_t held_up_us = 1'000'000;
    static constexpr std::int64_t far_behind_us = 10'000'000;

    explicit ReplayableClock(Backend& device) : m_device(device), m_now_us(device.now_us()) {}

    std::int64_t now_us() override { return m_now_us; }
    void wait_until(std::int64_t deadline_us) override;
    void poll_input() override { m_device.poll_input(); }
    void sound(std::span<const std::int16_t> samples) override { m_device.sound(samples); }

  private:
    Backend& m_device;
    std::int64_t m_now_us;
};

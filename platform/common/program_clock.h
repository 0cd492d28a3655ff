// The program clock: the local time of day when the program started, then steady time.
#pragma once

#include <chrono>
#include <cstdint>

class ProgramClock {
  public:
    ProgramClock();
    // Microseconds since the local midnight before the start; keeps growing past 24 h.
    std::int64_t now_us() const;

  private:
    std::int64_t m_start_of_day_us = 0;
    std::chrono::steady_clock::time_point m_start;
};

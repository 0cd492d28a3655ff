/*
 * Wall time is read once, at construction; each later reading adds the steady time elapsed since,
 * so setting the system clock or a daylight saving change cannot make the program's time jump.
 */
#include "platform/common/program_clock.h"

#include <ctime>

namespace {

std::int64_t local_time_of_day_us(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const std::time_t calendar_time = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&calendar_time, &local);
    const std::int64_t whole_seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The calendar fields stop at whole seconds, so the microseconds come from the time point:
    // 01:00:00.25 gives 3'600'000'000 + 250'000.
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()) % seconds{1};
    return whole_seconds * 1'000'000 + fraction.count();
}

} // namespace

ProgramClock::ProgramClock()
    : m_start_of_day_us(local_time_of_day_us(std::chrono::system_clock::now())),
      m_start(std::chrono::steady_clock::now()) {}

std::int64_t ProgramClock::now_us() const {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    return m_start_of_day_us +
           std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

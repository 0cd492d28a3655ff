#include "platform/script/replayable_clock.h"

#include <algorithm>

void ReplayableClock::wait_until(std::int64_t deadline_us) {
    const std::int64_t began_us = m_device.now_us();
    m_device.wait_until(deadline_us);
    const std::int64_t device_us = m_device.now_us();
    const std::int64_t woke_us = std::max(m_now_us, std::min(device_us, deadline_us));
    // Held up in the wait itself, past where it was to end (or, already over, to return at
    // once); or so far behind after the drawing that making it up would race for long.
    const bool held_up = device_us - std::max(began_us, deadline_us) > held_up_us;
    const bool far_behind = device_us - woke_us > far_behind_us;
    m_now_us = held_up || far_behind ? device_us : woke_us;
}

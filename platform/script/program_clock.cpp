/*
 * Hides small late wakes from the program's time.
 */
#include "platform/script/program_clock.h"

#include <algorithm>

void ProgramClock::wait_until(std::int64_t deadline_us) {
    m_device.wait_until(deadline_us);
    const std::int64_t device_us = m_device.now_us();
    // The max keeps a deadline already passed from turning time back.
    const std::int64_t woke_us = std::max(m_now_us, std::min(device_us, deadline_us));
    m_now_us = device_us - woke_us > held_up_us ? device_us : woke_us;
}

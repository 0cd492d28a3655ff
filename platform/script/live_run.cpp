/*
 * Stacks clock, typist and recorder over the device; the services talk to the recorder, so each
 * wait passes down through all three.
 */
#include "platform/script/live_run.h"

#include "services/service_state.h"

#include <utility>

// m_keys_changed is copied, not moved, into m_recording, because run() calls it too.
LiveRun::LiveRun(Backend& device, KeyScript lesson, std::function<void()> lesson_done,
                 std::function<void()> keys_changed)
    : m_clock(device), m_typing(m_clock, std::move(lesson), std::move(lesson_done)),
      m_recorder(m_typing.now_us()), m_keys_changed(std::move(keys_changed)),
      m_recording(m_typing, m_recorder, m_keys_changed, &m_typing) {}

int LiveRun::run(const std::function<void()>& program, bool break_key_stops) {
    int status = 0;
    start_services(m_recording, break_key_stops);
    try {
        program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    // The key that ended the program is not part of the way.
    const std::size_t keys_before = m_recorder.key_count();
    note_program_end(m_recorder, m_recording, status);
    // m_recording reports only keys that its own calls add, so a removal has to be announced here.
    if (m_recorder.key_count() != keys_before && m_keys_changed) {
        m_keys_changed();
    }
    return status;
}

/*
 * Wraps each wait and poll of the backend below in record(), which finds new keys by comparing the
 * unread count before and after; note_program_end() reports how the run ended.
 */
#include "platform/script/recording_backend.h"

#include "services/service_state.h"

template <typename Call> void RecordingBackend::record(Call call) {
    const std::size_t unread_before = keys_unread();
    m_recorder.program_waits(m_below.now_us(), unread_before);
    try {
        call();
    } catch (...) {
        // Whatever the call throws counts as an end from below, so note_program_end() then tells
        // the recorder nothing.
        m_ended_from_below = true;
        throw;
    }
    // Nothing reads the queue during the call, so the keys behind those there before are new.
    const std::size_t unread_after = keys_unread();
    const std::int64_t now = m_below.now_us();
    const std::size_t script_before = m_recorder.script().size();
    // With 2 keys unread before and 5 after, places 2, 3 and 4 are recorded.
    for (std::size_t at = unread_before; at < unread_after; ++at) {
        m_recorder.key_arrived(unread_key(at), now, at);
    }
    if (m_keys_changed && m_recorder.script().size() != script_before) {
        m_keys_changed();
    }
}

void RecordingBackend::wait_until(std::int64_t deadline_us) {
    record([&] { m_below.wait_until(deadline_us); });
}

void RecordingBackend::poll_input() {
    record([&] { m_below.poll_input(); });
}

void note_program_end(KeyRecorder& recorder, const RecordingBackend& backend, int exit_status) {
    if (exit_status == 0 && !backend.ended_from_below()) {
        recorder.program_ended_itself(keys_unread());
    }
}

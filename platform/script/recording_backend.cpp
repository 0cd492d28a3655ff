#include "platform/script/recording_backend.h"

#include "services/service_state.h"

#include <algorithm>
#include <cstdint>

template <typename Call>
void RecordingBackend::record(Call call, std::optional<std::int64_t> deadline_us) {
    const std::size_t unread_before = keys_unread();
    const std::int64_t began_us = m_below.now_us();
    m_recorder.program_waits(began_us, unread_before);
    // The script below types when its pause ends, or at once when none runs.
    const bool script_typing = m_typing != nullptr && !m_typing->script_over();
    const std::int64_t pause_end_us = script_typing ? m_typing->pause_end_us() : INT64_MAX;
    const std::int64_t wakes_us = std::min(deadline_us.value_or(INT64_MAX), pause_end_us);
    try {
        call();
    } catch (...) {
        m_ended_from_below = true;
        throw;
    }
    // Nothing reads the queue during the call, so the keys behind those there before are new.
    const std::size_t unread_after = keys_unread();
    // A key that came during a wait that ran to its end came at that end: a device that woke
    // late changes nothing for the program, which had asked to wake then, nor for a replay. A
    // key that the script typed with no pause running was typed as the call began.
    const bool typed_by_script = script_typing && unread_after > unread_before &&
                                 !m_typing->user_took_over() && pause_end_us == Typist::never_us;
    const std::int64_t seen_us =
        typed_by_script ? began_us : std::max(began_us, std::min(m_below.now_us(), wakes_us));
    // A poll takes in what came by then, and a replay types the key at the same poll anywhere
    // after it began; a wait that a key ends returns then, so the replay types it then.
    const std::int64_t after_us = deadline_us ? seen_us - 1 : began_us;
    const std::size_t script_before = m_recorder.script().size();
    for (std::size_t at = unread_before; at < unread_after; ++at) {
        m_recorder.key_arrived(unread_key(at), seen_us, at, after_us);
    }
    if (m_keys_changed && m_recorder.script().size() != script_before) {
        m_keys_changed();
    }
}

void RecordingBackend::wait_until(std::int64_t deadline_us) {
    record([&] { m_below.wait_until(deadline_us); }, deadline_us);
}

void RecordingBackend::poll_input() {
    record([&] { m_below.poll_input(); }, std::nullopt);
}

void note_program_end(KeyRecorder& recorder, const RecordingBackend& backend, int exit_status) {
    if (exit_status == 0 && !backend.ended_from_below()) {
        recorder.program_ended_itself(keys_unread());
    }
}

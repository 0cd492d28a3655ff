#include "platform/script/typing_backend.h"

#include "services/service_state.h"

#include <algorithm>
#include <utility>

TypingBackend::TypingBackend(Backend& device, KeyScript script, std::function<void()> script_done)
    : m_device(device), m_script(std::move(script)), m_typist(m_script, device.now_us()),
      m_script_done(std::move(script_done)) {}

void TypingBackend::notice_user_keys() {
    // The count starts at 0 with the run (start_services), and every device input comes inside a
    // call through here.
    if (keys_arrived() != m_keys_known) {
        m_typist.stop();
        m_user_took_over = true;
        m_keys_known = keys_arrived();
    }
}

bool TypingBackend::offer(bool asks_for_key) {
    notice_user_keys();
    const ScriptItem* item = m_typist.due(m_device.now_us());
    if (item == nullptr) {
        notice_script_done(asks_for_key);
        return false;
    }
    m_typist.type(m_device.now_us());
    m_keys_known = keys_arrived();
    return true;
}

void TypingBackend::notice_script_done(bool asks_for_key) {
    if (!asks_for_key || m_done_told || m_user_took_over || !m_typist.done() ||
        !key_queue_empty()) {
        return;
    }
    m_done_told = true;
    if (m_script_done) {
        m_script_done();
    }
}

void TypingBackend::wait_until(std::int64_t deadline_us) {
    if (m_typist.done()) {
        notice_script_done(waiting_for_key());
        m_device.wait_until(deadline_us);
        return;
    }
    // The device's input first: a key the user pressed meanwhile comes before the script's next.
    const std::uint64_t keys_before = keys_arrived();
    m_device.poll_input();
    if (offer(waiting_for_key())) {
        return;
    }
    // What that read brought is the program's to take now: the device's wait would not wake for
    // input it has already handed over.
    if (keys_arrived() != keys_before || break_pending()) {
        return;
    }
    // Wakes when a pause ends, so that the item after it is typed in time. Returning before the
    // deadline is allowed: the services wait again for what is left.
    m_device.wait_until(std::min(deadline_us, m_typist.pause_end_us()));
    offer(waiting_for_key());
}

void TypingBackend::poll_input() {
    if (m_typist.done()) {
        notice_script_done(true);
        m_device.poll_input();
        return;
    }
    m_device.poll_input();
    offer(true);
}

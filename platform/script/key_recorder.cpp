#include "platform/script/key_recorder.h"

#include "platform/script/key_script.h"

#include <algorithm>

KeyRecorder::KeyRecorder(std::int64_t start_us) : m_typed_us(start_us), m_last_seen_us(start_us) {}

std::size_t KeyRecorder::keys_read(std::size_t unread) const {
    return m_keys.size() - std::min(unread, m_keys.size());
}

void KeyRecorder::typed(std::int64_t now_us) {
    ++m_typed;
    m_typed_us = now_us;
    m_ready = false;
}

std::size_t KeyRecorder::note_reads(std::size_t unread) {
    const std::size_t read = keys_read(unread);
    while (m_typed < read) {
        typed(m_last_seen_us);
    }
    return read;
}

void KeyRecorder::program_waits(std::int64_t now_us, std::size_t unread) {
    const std::size_t read = note_reads(unread);
    m_last_seen_us = std::max(m_last_seen_us, now_us);
    if (unread == 0 && m_typed == m_keys.size() && !m_ready) {
        m_ready = true;
        m_ready_us = m_last_seen_us;
    }
    // The replay's queue holds the keys it typed and the program has not read; once they are
    // read, a key that waits in the program's queue here is typed here.
    if (read == m_typed && m_typed < m_keys.size()) {
        typed(m_last_seen_us);
    }
}

namespace {

// The shortest decimal of microseconds in (after_us, by_us]: the fewest digits after the point.
std::int64_t shortest_within(std::int64_t after_us, std::int64_t by_us) {
    for (std::int64_t step = 1'000'000; step > 1; step /= 10) {
        const std::int64_t first = (after_us / step + 1) * step;
        if (first <= by_us) {
            return first;
        }
    }
    return by_us;
}

} // namespace

void KeyRecorder::key_arrived(std::string_view key, std::int64_t now_us, std::size_t unread_before,
                              std::int64_t after_us) {
    const std::optional<std::string> text = written_key(key);
    if (!text) {
        return; // no script can type it, so the replay goes on without it
    }
    // Keys the recorder was not told of (none it can write) are not in the count.
    note_reads(std::min(unread_before, m_keys.size()));
    m_last_seen_us = std::max(m_last_seen_us, now_us);
    const bool queue_was_empty = unread_before == 0 && m_typed == m_keys.size();
    std::int64_t typed_us = m_last_seen_us;
    // A key that came at the first wait or poll after the program read every key before it is
    // typed there by the replay with no pause: the typist types as soon as it may.
    if (queue_was_empty && m_last_seen_us > m_typed_us && !(m_ready && now_us <= m_ready_us)) {
        const std::int64_t pause_us =
            shortest_within(std::max<std::int64_t>(after_us - m_typed_us, 0), now_us - m_typed_us);
        m_script += "{WAIT " + seconds_text(pause_us) + "}";
        typed_us = m_typed_us + pause_us;
    }
    m_script += *text;
    m_keys.push_back({m_script.size()});
    if (queue_was_empty) {
        typed(typed_us);
    }
}

void KeyRecorder::program_ended_itself(std::size_t unread) {
    const std::size_t read = keys_read(unread);
    if (read == 0) {
        return;
    }
    const std::size_t kept = read - 1;
    m_script.resize(kept == 0 ? 0 : m_keys[kept - 1].script_end);
    m_keys.resize(kept);
    m_typed = std::min(m_typed, kept);
}

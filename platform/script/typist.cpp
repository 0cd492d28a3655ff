/*
 * Steps through a key script against the clock its caller passes in. The caller asks due() what to
 * do now and, for an item it gets, calls type(), or finish() when nothing is to be typed. m_next
 * is the shared position: finish() moves it on and begin() sets up the item reached. Pauses end
 * inside due(), while keys are held back there until the key queue is empty.
 */
#include "platform/script/typist.h"

#include "services/service_state.h"
#include "text/edition.h"
#include "text/messages.h"

#include <algorithm>

Typist::Typist(const KeyScript& script, std::int64_t now_us) : m_script(script) {
    begin(now_us);
}

void Typist::begin(std::int64_t now_us) {
    // finish() may just have moved past the last item, where m_next indexes nothing.
    if (done()) {
        return;
    }
    const ScriptItem& item = m_script.items()[m_next];
    m_next_key = KeyScript::first_key(item);
    if (item.kind == ScriptItem::Kind::wait) {
        m_pause_end_us = now_us + KeyScript::wait_us(item);
    }
}

bool Typist::pause_running() const {
    return !done() && m_script.items()[m_next].kind == ScriptItem::Kind::wait;
}

std::int64_t Typist::pause_end_us() const {
    return pause_running() ? m_pause_end_us : never_us;
}

const ScriptItem* Typist::due(std::int64_t now_us) {
    m_due_us = now_us;
    // One call may end several pauses, each counted from the end of the one before: with pauses of
    // 1000 and 500 microseconds begun at 0, a call at 1700 ends both and leaves m_due_us at 1500.
    while (pause_running()) {
        if (now_us < m_pause_end_us) {
            return nullptr;
        }
        // What follows a pause is due when the pause ends, also where the program came back
        // later than that: the script keeps its own time, as in the render tool's run.
        m_due_us = m_pause_end_us;
        finish(m_due_us);
    }
    // Keys are typed only into an empty queue, so the script never runs ahead of the program.
    if (done() || !key_queue_empty()) {
        return nullptr;
    }
    return &m_script.items()[m_next];
}

void Typist::type(std::int64_t now_us) {
    now_us = std::min(now_us, m_due_us);
    const ScriptItem& item = m_script.items()[m_next];
    switch (item.kind) {
    case ScriptItem::Kind::press_break:
        press_break();
        break;
    case ScriptItem::Kind::ahead:
        for (std::string_view key : m_script.keys(item)) {
            push_key(std::string(key));
        }
        break;
    default:
        push_key(std::string(m_script.key(m_next_key)));
        m_script.next(m_next_key);
        // While keys remain, m_next stays put, so the next due() returns the same item again.
        if (m_next_key.index < item.count) {
            return;
        }
        break;
    }
    finish(now_us);
}

void Typist::finish(std::int64_t now_us) {
    ++m_next;
    begin(now_us);
}

std::optional<std::string> Typist::not_reached() const {
    const std::vector<ScriptItem>& items = m_script.items();
    // A pause under way is passed over, but the item named may itself be a later pause: the loop
    // only makes sure that something besides pauses is left.
    const std::size_t first = pause_running() ? m_next + 1 : m_next;
    for (std::size_t at = first; at < items.size(); ++at) {
        if (items[at].kind != ScriptItem::Kind::wait) {
            const ScriptItem& item = items[first];
            if (first == m_next && item.kind == ScriptItem::Kind::keys) {
                return fill(edition().messages.script_item_at,
                            {std::to_string(m_next_key.position), m_script.describe(m_next_key)});
            }
            return fill(edition().messages.script_item_at,
                        {std::to_string(item.position), m_script.describe(item)});
        }
    }
    return std::nullopt;
}

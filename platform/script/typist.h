// The patient typist: works through a key script one item at a time, typing a key only when the
// program has taken every key typed before, and letting a pause's time pass before the item after
// it. The render tool's virtual run and the live programs (window, page) type through it alike.
#pragma once

#include "platform/script/key_script.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

class Typist {
  public:
    // `script` must outlive the typist.
    Typist(const KeyScript& script, std::int64_t now_us);

    // The item to do now, or nullptr: a pause still running, keys not yet taken, or the script
    // done. Pauses whose time has passed are finished on the way.
    const ScriptItem* due(std::int64_t now_us);
    // Types what the item that due() returned asks for: the next key of a `keys` item, all the
    // keys of type-ahead, or Ctrl+Break. The item is done once its last key is typed. A pause
    // after it counts from the moment it was due: the end of the pause before it, when that
    // ended by the due() call and a live program came to it late, or else now.
    void type(std::int64_t now_us);
    // The item that due() returned is done without typing (a shot was taken); what follows
    // starts now.
    void finish(std::int64_t now_us);
    // Drops what is left of the script.
    void stop() { m_next = m_script.items().size(); }

    bool done() const { return m_next == m_script.items().size(); }
    // When the running pause ends; no time at all when no pause runs.
    std::int64_t pause_end_us() const;

    // The first item not come to (a pause under way counts as come to), as "position 23, item
    // "{SHOT after}"", unless nothing but pauses is left.
    std::optional<std::string> not_reached() const;

    const KeyScript& script() const { return m_script; }

    static constexpr std::int64_t never_us = std::numeric_limits<std::int64_t>::max();

  private:
    bool pause_running() const;
    // The item now due starts: a pause counts from here.
    void begin(std::int64_t now_us);

    const KeyScript& m_script;
    std::size_t m_next = 0;
    KeyCursor m_next_key; // within a `keys` item
    std::int64_t m_pause_end_us = 0;
    std::int64_t m_due_us = 0;
};

// The keys of a live run written down as a key script that the typist plays back to the same
// screen: the inverse of the typist. The typist types a key only when the program waits or polls
// with nothing unread, and a pause counts from the moment it typed the key before; so each key
// that reached the program while it was busy, or while keys waited unread, is written with the
// pause that makes the typist type it at the moment the program first saw it, on the program's
// clock. A key that came while others waited unread is written without a pause: the typist types
// it as soon as the program has read the one before, which is when the program came to it.
//
// The pause is the shortest decimal that puts the key within the wait or poll that brought it: a
// replay types it after that call began and by the time the call saw it, as at the same step of
// the program however late the live call returned, and a lesson's own pauses come out as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KeyRecorder {
  public:
    // The run, and the typist of a replay, start at `start_us`.
    explicit KeyRecorder(std::int64_t start_us);

    // The program waits or polls at `now_us` with `unread` keys in its queue: where a typist
    // could type.
    void program_waits(std::int64_t now_us, std::size_t unread);
    // A key reached the program's queue by `now_us`, and after `after_us`, the program time at
    // which the wait or poll that brought it began, behind `unread_before` unread keys. A key
    // dropped on a full queue never reached it and is not told. The pause written before it is
    // the shortest decimal that makes the replay type it after `after_us` and by `now_us`.
    void key_arrived(std::string_view key, std::int64_t now_us, std::size_t unread_before,
                     std::int64_t after_us);
    // The program ended itself with `unread` keys in its queue: the key it read last ended it
    // (SPACE confirmed), and neither it nor the keys after it are part of the way.
    void program_ended_itself(std::size_t unread);

    // The script of the keys so far.
    const std::string& script() const { return m_script; }
    // How many keys it holds.
    std::size_t key_count() const { return m_keys.size(); }

  private:
    struct Key {
        std::size_t script_end = 0; // where its text ends in m_script
    };
    // Keys the program has read were typed by the replay before; those not yet noted were typed
    // at a wait that the program made only in the replay, at the time last seen. Returns how
    // many keys the program has read.
    std::size_t note_reads(std::size_t unread);
    // How many of the keys written down the program has read, `unread` of them still waiting
    // (keys the recorder was not told of are not among them).
    std::size_t keys_read(std::size_t unread) const;
    void typed(std::int64_t now_us);

    std::string m_script;
    std::vector<Key> m_keys;
    std::size_t m_typed = 0;         // keys that the replay has typed by now
    std::int64_t m_typed_us = 0;     // when it typed the last of them
    std::int64_t m_last_seen_us = 0; // the program time last told
    // The program has read every key the replay typed, since m_ready_us: the first wait or poll
    // after it read them, where the replay types the next key with no pause.
    bool m_ready = false;
    std::int64_t m_ready_us = 0;
};

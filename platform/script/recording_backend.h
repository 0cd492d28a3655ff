// Writes down the keys of a live run: stands between the services and the backend below (a
// device, or a typist and its device) and tells a KeyRecorder of every wait and poll and of every
// key that the call below brought into the program's queue, whoever typed it.
#pragma once

#include "platform/script/key_recorder.h"
#include "platform/script/typing_backend.h"
#include "services/backend.h"

#include <functional>
#include <optional>
#include <utility>

class RecordingBackend final : public Backend {
  public:
    // `keys_changed`, if set, is called after each call that added to the script. `typing` is
    // the script typist below, if there is one: a key that it types when a pause ends is
    // written with that pause, however late the device woke for it.
    RecordingBackend(Backend& below, KeyRecorder& recorder, std::function<void()> keys_changed = {},
                     const TypingBackend* typing = nullptr)
        : m_below(below), m_recorder(recorder), m_keys_changed(std::move(keys_changed)),
          m_typing(typing) {}

    std::int64_t now_us() override { return m_below.now_us(); }
    void wait_until(std::int64_t deadline_us) override;
    void poll_input() override;
    void sound(std::span<const std::int16_t> samples) override { m_below.sound(samples); }

    // The run ended from below (the window closed) rather than by the program itself.
    bool ended_from_below() const { return m_ended_from_below; }

  private:
    // Calls below, then tells the recorder of the keys that came meanwhile, by the call's
    // deadline at the latest: a wait's, or for a poll none.
    template <typename Call> void record(Call call, std::optional<std::int64_t> deadline_us);

    Backend& m_below;
    KeyRecorder& m_recorder;
    std::function<void()> m_keys_changed;
    const TypingBackend* m_typing;
    bool m_ended_from_below = false;
};

// The end of a run for the recorder: after the program ended itself (exit status 0, and not from
// below) the key that ended it is left out; after Ctrl+Break or the window closed every key stays.
void note_program_end(KeyRecorder& recorder, const RecordingBackend& backend, int exit_status);

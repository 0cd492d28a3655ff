// A live run of the program, as the window and the page make one: the program's clock moving
// only in its waits (platform/script/replayable_clock.h), a lesson's script typed into the device
// (platform/script/typing_backend.h), and every key that reaches the program, the lesson's and
// the user's, written down as a script that replays the run (platform/script/recording_backend.h).
// Each program keeps what is its own around it: the window's signals, last frame and saved file;
// the page's lesson end and its address.
#pragma once

#include "platform/script/key_recorder.h"
#include "platform/script/recording_backend.h"
#include "platform/script/replayable_clock.h"
#include "platform/script/typing_backend.h"

#include <functional>

class LiveRun {
  public:
    // `lesson_done` is called once the lesson is typed and the program asks for a key;
    // `keys_changed` whenever the recorded script changed, also when the end of the run left a
    // key out of it.
    LiveRun(Backend& device, KeyScript lesson, std::function<void()> lesson_done = {},
            std::function<void()> keys_changed = {});

    // Runs `program` on the services, started here, to its end: its exit status (0 also when
    // the run was ended from below, as by a closed window). Anything else thrown goes on.
    int run(const std::function<void()>& program, bool break_key_stops);

    const KeyRecorder& recorder() const { return m_recorder; }
    const TypingBackend& typing() const { return m_typing; }

  private:
    ReplayableClock m_clock;
    TypingBackend m_typing;
    KeyRecorder m_recorder;
    std::function<void()> m_keys_changed;
    RecordingBackend m_recording;
};

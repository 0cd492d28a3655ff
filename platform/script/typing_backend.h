// A key script typed into the live program: stands between the services and a device's backend
// and types each item when the program waits or polls with nothing left to read, as the render
// tool's typist does. A pause counts the program clock's time. The first key that comes from the
// device itself ends the script: the user takes over, and that key is read as typed.
#pragma once

#include "platform/script/typist.h"
#include "services/backend.h"

#include <cstdint>
#include <functional>

class TypingBackend final : public Backend {
  public:
    // `device` stays the device's: this only adds the script's keys. The script holds no {SHOT}.
    // `script_done` is called once, where the render tool would end its run: every item done and
    // the program asking for a key (a poll, or a wait for one) with nothing left to read; not
    // when the user took over.
    TypingBackend(Backend& device, KeyScript script, std::function<void()> script_done = {});

    std::int64_t now_us() override { return m_device.now_us(); }
    void wait_until(std::int64_t deadline_us) override;
    void poll_input() override;
    void sound(std::span<const std::int16_t> samples) override { m_device.sound(samples); }

    // Every item typed, or the rest dropped for the user.
    bool script_over() const { return m_typist.done(); }
    // A key of the device's own ended the script.
    bool user_took_over() const { return m_user_took_over; }
    // When the script's running pause ends, and the script types again; no time at all when no
    // pause runs.
    std::int64_t pause_end_us() const { return m_typist.pause_end_us(); }

  private:
    // Ends the script when a key arrived that the typist did not type.
    void notice_user_keys();
    // Types the next item if it is due; true when it gave the program input. `asks_for_key`: the
    // program polls or waits for a key, where a script that is done is over.
    bool offer(bool asks_for_key);
    void notice_script_done(bool asks_for_key);

    Backend& m_device;
    KeyScript m_script;
    Typist m_typist;
    std::function<void()> m_script_done;
    bool m_user_took_over = false;
    bool m_done_told = false;
    std::uint64_t m_keys_known = 0;
};

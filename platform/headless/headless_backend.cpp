// The headless backend: a virtual clock that moves only when the program waits, and a patient
// typist who works through the key script.
#include "platform/headless/headless.h"
#include "platform/headless/key_script.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Polling costs no program time: every loop of the program that polls also waits, or ends after a
// bounded number of steps. A program that polled without end while the typist waits for time to
// pass would hang the run, so after this many polls in a row without a wait each further poll lets
// busy_poll_us pass, as polling takes time on a real machine.
constexpr std::int64_t free_polls_in_a_row = 100'000;
constexpr std::int64_t busy_poll_us = 1000;

// Thrown through the program to stop the run; caught only in run_headless.
struct RunStop {
    RunEnd end;
};

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(std::vector<ScriptItem> items, std::int64_t start_us, std::int64_t limit_us,
                    const RunOptions& options, RunResult& result)
        : m_items(std::move(items)), m_start_us(start_us), m_now_us(start_us), m_limit_us(limit_us),
          m_options(options), m_result(result) {
        begin_item();
    }

    std::int64_t elapsed_us() const { return m_now_us - m_start_us; }

    std::int64_t now_us() override { return m_now_us; }

    void wait_until(std::int64_t deadline_us) override {
        m_polls_in_a_row = 0;
        if (notify() || offer_script()) {
            return;
        }
        while (m_now_us < deadline_us) {
            advance_to(pause_pending() ? std::min(deadline_us, m_pause_end_us) : deadline_us);
            if (offer_script()) {
                return;
            }
        }
    }

    void poll_input() override {
        notify();
        if (offer_script() || !key_queue_empty() || ++m_polls_in_a_row <= free_polls_in_a_row) {
            return;
        }
        if (pause_pending()) {
            advance_to(std::min(m_now_us + busy_poll_us, m_pause_end_us));
            offer_script();
        } else if (m_next == m_items.size()) {
            // Only under on_wait does a run go on past its script.
            advance_to(m_now_us + busy_poll_us);
        }
    }

    void sound(std::span<const std::int16_t> samples) override {
        m_result.sounds.push_back({elapsed_us(), {samples.begin(), samples.end()}});
    }

  private:
    // Lets a test act at this waiting call; true when it typed a key, which ends the wait.
    bool notify() {
        if (!m_options.on_wait) {
            return false;
        }
        const std::uint64_t keys_before = keys_arrived();
        m_options.on_wait(elapsed_us());
        return keys_arrived() != keys_before;
    }

    bool pause_pending() const {
        return m_next < m_items.size() && m_items[m_next].kind == ScriptItem::Kind::wait;
    }

    void advance_to(std::int64_t time_us) {
        if (time_us > m_limit_us) {
            m_now_us = m_limit_us;
            throw RunStop{RunEnd::out_of_time};
        }
        m_now_us = std::max(m_now_us, time_us);
    }

    // The item now due starts: a pause counts from here.
    void begin_item() {
        if (pause_pending()) {
            m_pause_end_us = m_now_us + m_items[m_next].wait_us;
        }
    }

    void finish_item() {
        ++m_next;
        begin_item();
    }

    // Does what the script asks at this waiting call; true when the program was given input (a
    // key, type-ahead or Ctrl+Break), which ends the wait. Stops the run when the script is done
    // and the program waits with nothing left to read, unless a test's on_wait decides the end.
    bool offer_script() {
        while (m_next < m_items.size()) {
            const ScriptItem& item = m_items[m_next];
            if (item.kind == ScriptItem::Kind::wait) {
                if (m_now_us < m_pause_end_us) {
                    return false;
                }
                finish_item();
                continue;
            }
            // The typist waits until the program has taken every key given so far.
            if (!key_queue_empty()) {
                return false;
            }
            switch (item.kind) {
            case ScriptItem::Kind::shot:
                m_result.shots[item.name] = capture_snapshot();
                finish_item();
                continue;
            case ScriptItem::Kind::press_break:
                press_break();
                break;
            default:
                for (const std::string& key : item.keys) {
                    push_key(key);
                }
                break;
            }
            finish_item();
            return true;
        }
        if (!m_options.on_wait && key_queue_empty()) {
            throw RunStop{RunEnd::script_done};
        }
        return false;
    }

    std::vector<ScriptItem> m_items;
    std::size_t m_next = 0;
    std::int64_t m_polls_in_a_row = 0;
    std::int64_t m_pause_end_us = 0;
    std::int64_t m_start_us;
    std::int64_t m_now_us;
    std::int64_t m_limit_us;
    const RunOptions& m_options;
    RunResult& m_result;
};

} // namespace

void stop_headless_run() {
    throw RunStop{RunEnd::script_done};
}

RunResult run_headless(const std::function<void()>& program, const RunOptions& options) {
    auto parsed = parse_script(options.keys);
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        throw std::invalid_argument("key script, position " + std::to_string(error->position) +
                                    ": " + error->message);
    }
    std::optional<std::int64_t> start_us = parse_clock(options.clock);
    if (!start_us) {
        throw std::invalid_argument("clock \"" + options.clock + "\" is not HH:MM:SS");
    }
    if (!(options.max_seconds >= 0)) {
        throw std::invalid_argument("max_seconds must not be negative");
    }
    auto limit_us =
        *start_us + static_cast<std::int64_t>(std::min(options.max_seconds, 1e12) * 1e6 + 0.5);

    RunResult result;
    HeadlessBackend backend(std::move(std::get<std::vector<ScriptItem>>(parsed)), *start_us,
                            limit_us, options, result);
    start_services(backend, options.break_key_stops);
    try {
        program();
        result.end = RunEnd::program_ended;
    } catch (const ProgramExit& exit) {
        result.end = RunEnd::program_ended;
        result.exit_status = exit.status;
    } catch (const RunStop& stop) {
        result.end = stop.end;
    }
    result.elapsed_us = backend.elapsed_us();
    result.final = capture_snapshot();
    return result;
}

std::vector<std::int16_t> sound_track(const std::vector<SoundEvent>& sounds) {
    auto first_sample = [](const SoundEvent& sound) {
        return static_cast<std::size_t>((sound.start_us * sound_sample_rate_hz + 500'000) /
                                        1'000'000);
    };
    std::size_t length = 0;
    for (const SoundEvent& sound : sounds) {
        length = std::max(length, first_sample(sound) + sound.samples.size());
    }
    // Tunes that overlap are mixed.
    std::vector<std::int32_t> mixed(length, 0);
    for (const SoundEvent& sound : sounds) {
        std::size_t at = first_sample(sound);
        for (std::int16_t sample : sound.samples) {
            mixed[at++] += sample;
        }
    }
    std::vector<std::int16_t> track(length);
    std::transform(mixed.begin(), mixed.end(), track.begin(),
                   [](std::int32_t sample) { return std::clamp(sample, -32768, 32767); });
    return track;
}

// The headless backend: a virtual clock that moves only when the program waits, and a patient
// typist who works through the key script.
#include "platform/common/present_tracker.h"
#include "platform/headless/clock_text.h"
#include "platform/headless/headless.h"
#include "platform/script/typist.h"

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
    HeadlessBackend(const KeyScript& script, std::int64_t start_us, std::int64_t limit_us,
                    const RunOptions& options, RunResult& result)
        : m_typist(script, start_us), m_start_us(start_us), m_now_us(start_us),
          m_limit_us(limit_us), m_options(options), m_result(result) {}

    std::int64_t elapsed_us() const { return m_now_us - m_start_us; }

    std::int64_t now_us() override { return m_now_us; }

    void wait_until(std::int64_t deadline_us) override {
        m_polls_in_a_row = 0;
        present_if_changed();
        if (notify() || offer_script()) {
            return;
        }
        while (m_now_us < deadline_us) {
            advance_to(std::min(deadline_us, m_typist.pause_end_us()));
            if (offer_script()) {
                return;
            }
        }
    }

    void poll_input() override {
        present_if_changed();
        notify();
        if (offer_script() || !key_queue_empty() || ++m_polls_in_a_row <= free_polls_in_a_row) {
            return;
        }
        if (m_typist.pause_end_us() != Typist::never_us) {
            advance_to(std::min(m_now_us + busy_poll_us, m_typist.pause_end_us()));
            offer_script();
        } else if (m_typist.done()) {
            // Only under on_wait does a run go on past its script.
            advance_to(m_now_us + busy_poll_us);
        }
    }

    void sound(std::span<const std::int16_t> samples) override {
        if (m_options.on_sound) {
            m_options.on_sound(elapsed_us(), samples);
        } else {
            m_result.sounds.push_back({elapsed_us(), {samples.begin(), samples.end()}});
        }
    }

    std::optional<std::string> not_reached() const { return m_typist.not_reached(); }

  private:
    void present_if_changed() {
        if (!m_options.on_present || !m_presented.changed(screen_version())) {
            return;
        }
        m_presented.presented(screen_version());
        m_options.on_present(screen_pixels(), elapsed_us());
    }

    // Lets a test act at this waiting call; true when it typed a key, which ends the wait.
    bool notify() {
        if (!m_options.on_wait) {
            return false;
        }
        const std::uint64_t keys_before = keys_arrived();
        m_options.on_wait(elapsed_us());
        return keys_arrived() != keys_before;
    }

    void advance_to(std::int64_t time_us) {
        if (time_us > m_limit_us) {
            m_now_us = m_limit_us;
            throw RunStop{RunEnd::out_of_time};
        }
        m_now_us = std::max(m_now_us, time_us);
    }

    // Does what the script asks at this waiting call; true when the program was given input (a
    // key, type-ahead or Ctrl+Break), which ends the wait. Stops the run when the script is done
    // and the program waits with nothing left to read, unless a test's on_wait decides the end.
    bool offer_script() {
        while (const ScriptItem* item = m_typist.due(m_now_us)) {
            if (item->kind == ScriptItem::Kind::shot) {
                take_shot(*item);
                continue;
            }
            m_typist.type(m_now_us);
            return true;
        }
        if (m_typist.done() && !m_options.on_wait && key_queue_empty()) {
            throw RunStop{RunEnd::script_done};
        }
        return false;
    }

    void take_shot(const ScriptItem& item) {
        const std::string_view name = m_typist.script().shot_name(item);
        // Done before the snapshot is handed on, which may end the run.
        m_typist.finish(m_now_us);
        const Snapshot shot = capture_snapshot();
        if (m_options.on_shot) {
            m_options.on_shot(name, shot);
        } else {
            m_result.shots[std::string(name)] = shot;
        }
    }

    Typist m_typist;
    std::int64_t m_polls_in_a_row = 0;
    PresentTracker m_presented;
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
    std::optional<KeyScript> parsed;
    if (!options.script) {
        auto outcome = parse_script(options.keys);
        if (const ScriptError* error = std::get_if<ScriptError>(&outcome)) {
            throw std::invalid_argument("key script, " + describe(*error));
        }
        parsed = std::move(std::get<KeyScript>(outcome));
    }
    const KeyScript& script = options.script ? *options.script : *parsed;
    std::optional<std::int64_t> start_us = parse_clock(options.clock);
    if (!start_us) {
        throw std::invalid_argument("clock \"" + options.clock + "\" is not HH:MM:SS");
    }
    if (options.max_us < 0) {
        throw std::invalid_argument("max_us must not be negative");
    }
    // At most 1e12 s, so that the limit stays far inside 64 bits.
    constexpr std::int64_t longest_us = std::int64_t{1'000'000'000'000} * 1'000'000;
    auto limit_us = *start_us + std::min(options.max_us, longest_us);

    RunResult result;
    HeadlessBackend backend(script, *start_us, limit_us, options, result);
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
    if (result.end == RunEnd::program_ended) {
        result.not_reached = backend.not_reached();
    }
    result.elapsed_us = backend.elapsed_us();
    result.final = capture_snapshot();
    return result;
}

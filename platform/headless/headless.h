// Runs the program without a device: a virtual clock, keys from a script, the picture, the text
// grid and the sound kept in memory. The render tools and the tests stand on it.
#pragma once

#include "services/service_state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The picture and the text grid at one moment.
struct Snapshot {
    std::vector<std::uint8_t> pixels;    // 640 x 480 colour numbers, row by row
    std::array<TextCell, 30 * 80> cells; // row-major, row 1 column 1 first
    std::uint8_t pixel(int x, int y) const { return pixels[y * screen_width + x]; }
    const TextCell& cell(int row, int column) const { return cells[(row - 1) * 80 + column - 1]; }
    // The characters of a row from `column` on, `length` of them.
    std::string row_text(int row, int column = 1, int length = 80) const;
};

// One tune handed to the sound device: when, and its samples.
struct SoundEvent {
    std::int64_t start_us = 0; // program time since the run started
    std::vector<std::int16_t> samples;
};

struct RunOptions {
    std::string keys;               // key script, as for the render tool's --keys
    std::string clock = "12:00:00"; // time of day at which the virtual clock starts
    double max_seconds = 600;       // program time after which the run is stopped
    bool break_key_stops = false;   // the Dutch edition's Ctrl+Break rule
    // Called at every waiting call, before the script is consulted, with the program time since
    // the run started; a test may push keys here. With on_wait set the run does not stop when the
    // script is done: it ends with the program, at max_seconds, or by stop_headless_run(), and
    // from then on a poll that brings no key lets 1 ms of program time pass.
    std::function<void(std::int64_t now_us)> on_wait;
};

enum class RunEnd {
    program_ended, // the program ended itself (end_program, a stop, Ctrl+Break)
    script_done,   // every script item was done and the program waited again
    out_of_time,   // max_seconds of program time passed
};

struct RunResult {
    RunEnd end = RunEnd::script_done;
    int exit_status = 0;                   // the program's status when it ended itself
    std::int64_t elapsed_us = 0;           // program time that passed
    Snapshot final;                        // the screen when the run stopped
    std::map<std::string, Snapshot> shots; // {SHOT name} items, by name
    std::vector<SoundEvent> sounds;        // every tune played, in order
};

// A malformed key script: what is wrong and at which character (0-based).
struct ScriptError {
    std::size_t position = 0;
    std::string message;
};

// Checks a key script without running it.
std::optional<ScriptError> check_script(const std::string& keys);

// Runs `program` (for example run_program, or a single view) on the headless backend with the
// given keys. The script must be well formed (check_script).
RunResult run_headless(const std::function<void()>& program, const RunOptions& options);

// Called from on_wait: ends the run there, as if the script were done.
[[noreturn]] void stop_headless_run();

// The services' picture and text grid as they are now.
Snapshot capture_snapshot();

// Every tune of a run as one mono 16-bit track at the real timing, silence between the tunes.
std::vector<std::int16_t> sound_track(const std::vector<SoundEvent>& sounds);

// Runs the program without a device: a virtual clock, keys from a script, the picture, the text
// grid and the sound kept in memory. The render tools and the tests stand on it.
#pragma once

#include "platform/script/key_script.h"
#include "services/picture_view.h"
#include "services/service_state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The picture and the text grid at one moment.
struct Snapshot {
    std::vector<std::uint8_t> pixels;    // 640 x 480 colour numbers, row by row
    std::array<TextCell, 30 * 80> cells; // row-major, row 1 column 1 first
    PictureView picture() const { return PictureView(pixels.data()); }
    std::uint8_t pixel(int x, int y) const { return picture().at(x, y); }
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
    std::string keys;                  // key script, as for the render tool's --keys
    const KeyScript* script = nullptr; // or the script parsed already: then `keys` is not read
    std::string clock = "12:00:00";    // time of day at which the virtual clock starts
    std::int64_t max_us = 600'000'000; // program time after which the run is stopped
    bool break_key_stops = false;      // the Dutch edition's Ctrl+Break rule
    // Called at every waiting call, before the script is consulted, with the program time since
    // the run started; a test may push keys here. With on_wait set the run does not stop when the
    // script is done: it ends with the program, at max_us, or by stop_headless_run(), and
    // from then on a poll that brings no key lets 1 ms of program time pass.
    std::function<void(std::int64_t now_us)> on_wait;
    // Called whenever the backend presents the picture, as a display shows it: at a waiting call
    // or a poll when the picture changed since it was last presented (and at the first), with
    // the 640 x 480 colour numbers and the program time since the run started. The typing cursor
    // is never part of it.
    std::function<void(const std::uint8_t* pixels, std::int64_t now_us)> on_present;
    // Where the {SHOT} snapshots go as they are taken; unset, they are kept in RunResult::shots.
    std::function<void(std::string_view name, const Snapshot& shot)> on_shot;
    // Where each tune goes as it starts (program time since the run started, its samples);
    // unset, the tunes are kept in RunResult::sounds. Either may call stop_headless_run().
    std::function<void(std::int64_t start_us, std::span<const std::int16_t> samples)> on_sound;
};

enum class RunEnd {
    program_ended, // the program ended itself (end_program, a stop, Ctrl+Break)
    script_done,   // every script item was done and the program waited again
    out_of_time,   // max_us of program time passed
};

struct RunResult {
    RunEnd end = RunEnd::script_done;
    int exit_status = 0;                   // the program's status when it ended itself
    std::int64_t elapsed_us = 0;           // program time that passed
    Snapshot final;                        // the screen when the run stopped
    std::map<std::string, Snapshot> shots; // {SHOT name} items, by name
    std::vector<SoundEvent> sounds;        // every tune played, in order
    // When the program ended itself before the script was done and more than pauses remained:
    // the first item not done, as "character 23, {SHOT after}".
    std::optional<std::string> not_reached;
};

// Runs `program` (for example run_program, or a single view) on the headless backend with the
// given keys. The script must be well formed (parse_script); std::invalid_argument otherwise.
RunResult run_headless(const std::function<void()>& program, const RunOptions& options);

// Called from on_wait: ends the run there, as if the script were done.
[[noreturn]] void stop_headless_run();

// The services' picture and text grid as they are now.
Snapshot capture_snapshot();

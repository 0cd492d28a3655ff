// The key script of a headless run, parsed into the items the typist works through.
#pragma once

#include "platform/headless/headless.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ScriptItem {
    enum class Kind {
        key,   // one key typed: `keys` holds it
        ahead, // every key of `keys` put into the queue at once
        press_break,
        wait, // `wait_us` of program time pass before the next item
        shot, // a snapshot recorded under `name`
    };
    Kind kind = Kind::key;
    std::vector<std::string> keys;
    std::int64_t wait_us = 0;
    std::string name;
    std::size_t position = 0; // where the item starts in the script
};

// The items of a script, or what is wrong with it.
std::variant<std::vector<ScriptItem>, ScriptError> parse_script(const std::string& keys);

// "HH:MM:SS" as microseconds since midnight.
std::optional<std::int64_t> parse_clock(const std::string& clock);

// A snapshot name must be a plain file name in the current directory: letters, digits, '-', '_'
// and '.', not starting with '.'.
bool is_safe_shot_name(const std::string& name);

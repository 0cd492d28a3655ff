// Key scripts for the tests: whether one is well formed, and if not, why.
#pragma once

#include "platform/script/key_script.h"

#include <optional>
#include <string_view>
#include <variant>

// The fault of a key script, or nothing for one that is well formed.
inline std::optional<ScriptError> check_script(std::string_view text) {
    auto parsed = parse_script(text);
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        return *error;
    }
    return std::nullopt;
}

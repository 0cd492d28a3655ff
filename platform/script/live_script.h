// A key script for the live programs, the window and the page: the render tool's language, less
// {SHOT}, which only the render tool can carry out.
#pragma once

#include "platform/script/key_script.h"

#include <string_view>
#include <variant>

// A fault in the script is a ScriptError: where it is (counted from 1), as describe() tells it.
std::variant<KeyScript, ScriptError> parse_live_script(std::string_view script);

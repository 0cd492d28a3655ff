// A key script for the live programs, the window and the page: the render tool's language, less
// {SHOT}, which only the render tool can carry out.
#pragma once

#include "platform/script/key_script.h"

#include <string_view>
#include <variant>

// What is wrong with a script, and where (counted from 1); describe() gives it as one line.
using ScriptFault = ScriptError;

std::variant<KeyScript, ScriptFault> parse_live_script(std::string_view script);

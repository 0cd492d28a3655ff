// The render tools' command line: runs a program headless with a key script and writes the
// picture, the text grid and the sound it ends with, and the snapshots the script asks for.
#pragma once

#include "platform/command_line/command_line.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses besides the program's own when it ends itself (0 after SPACE, SPACE; 1 after
// Ctrl+Break in the Dutch edition): 0 when the script is done, 2 for a malformed command line or
// key script, 3 when --max-seconds ran out first, 4 when an output could not be written, which
// no end of the program gives.
inline constexpr int render_usage_status = command_line_usage_status;
inline constexpr int render_out_of_time_status = 3;
inline constexpr int render_write_failed_status = 4;

// `arguments` without the program name. {SHOT name} files go into `shot_directory`; --help goes
// to `output`, messages to `errors`; --keys-file - reads standard input.
int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors);

// The render tools' command line: runs a program headless with a key script and writes the
// picture, the text grid and the sound it ends with.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses besides the program's own: 0 when the script is done, 2 for a malformed command
// line or key script, 3 when the time limit ended the run, 1 when a file could not be written.
inline constexpr int render_usage_status = 2;
inline constexpr int render_out_of_time_status = 3;
inline constexpr int render_write_failed_status = 1;

// `arguments` without the program name. {SHOT name} files go into `shot_directory`; --help goes
// to `output`, messages to `errors`.
int render_tool(const std::vector<std::string>& arguments, const std::function<void()>& program,
                const std::string& shot_directory, std::ostream& output, std::ostream& errors);

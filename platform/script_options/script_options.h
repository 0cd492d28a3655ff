// The live programs' way to be handed a key script on the command line: --keys SCRIPT, or
// --keys-file FILE with the script in a file (its last line end is not typed).
#pragma once

#include "platform/command_line/command_line.h"
#include "platform/script/key_script.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ScriptChoice {
    std::optional<std::string> script; // from --keys
    std::optional<std::string> file;   // from --keys-file
};

// The two options, filling `choice`; they exclude each other.
std::vector<CommandOption> script_options(ScriptChoice& choice);

// What --help shows after the options: the language in short and two examples.
std::string script_help(const std::string& program);

// The script held in the file at `path`, or standard input for "-", without a byte order mark
// before it or the line end that closes its last line; nothing, with `problem` set, when it
// cannot be read or passes `most_bytes` (of which no more than one byte beyond is read).
std::optional<std::string> read_script_file(const std::string& path, std::size_t most_bytes,
                                            std::string& problem);

// The script's text: the --keys value, what the --keys-file file holds (as read_script_file reads
// it), or "" without either; nothing, with `problem` set, when the file cannot be read.
std::optional<std::string> script_text(const ScriptChoice& choice, std::size_t most_bytes,
                                       std::string& problem);

// The items to type (none without a script), or one line saying what is wrong: the position and
// the item of a malformed script, or why the file cannot be read.
std::variant<KeyScript, std::string> chosen_script(const ScriptChoice& choice);

// The command-line conventions that every Solvardo program follows, as GNU programs do: --help
// prints the usage on standard output and exits 0, --version prints the name and the version and
// exits 0 (1, with one line on standard error, when standard output cannot take them), and anything
// else that is not an option of the program is a one-line error followed by the usage on standard
// error, with exit status 2. A program lists its own options and is handed their values; --help and
// --version come with every program.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int command_line_usage_status = 2;
inline constexpr int command_line_write_error_status = 1;

struct CommandOption {
    std::string name;        // with its dashes: "--keys"
    std::string value_name;  // "SCRIPT"; empty for an option without a value
    std::string description; // one line of --help
    // Takes the option's value (empty for an option without one); returns what is wrong with it,
    // or nothing when it was taken.
    std::function<std::optional<std::string>(const std::string& value)> take;
};

struct CommandLine {
    std::string program; // the program's name, as in "solvaren"
    std::string summary; // one line under the usage: what the program does
    std::vector<CommandOption> options;
    std::string epilogue; // what --help shows after the options; may be empty
};

// "solvaren (Solvardo) 1.0.0" and the licence, as --version prints it.
std::string version_text(const std::string& program);

// The usage line, the summary and every option with its description, as --help prints it.
std::string usage_text(const CommandLine& line);

// A command line that is wrong as a whole (two options that exclude each other, say): the
// one-line complaint and the usage on `errors`; returns the usage status.
int refuse_command_line(const CommandLine& line, const std::string& problem, std::ostream& errors);

// Reads `arguments` (without the program's name): values go to the options' `take`; an option
// may be given once, its value after a blank or after "=". Returns nothing when the program is to
// run; otherwise --help, --version or an error has been written and the program exits with the
// status returned.
std::optional<int> handle_command_line(const CommandLine& line,
                                       const std::vector<std::string>& arguments,
                                       std::ostream& output, std::ostream& errors);

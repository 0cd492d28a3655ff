/*
 * Matches a program's arguments against its table of options and hands each value to that option's
 * take function. handle_command_line goes through the arguments once, from left to right; an empty
 * result means that the program may carry on, a number is the status to exit with. Help and
 * version requests are answered on the output stream, while each refusal goes to the error stream
 * with the usage text after it. Options are taken as they are met, so those before a faulty
 * argument have already had their effect.
 */
#include "platform/command_line/command_line.h"

#include "platform/common/message_text.h"
#include "solvardo_version.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace {

// These two have no take function: handle_command_line must answer them before it searches the
// table. They are objects so that usage_text can list them like the others.
const CommandOption help_option{"--help", "", "display this help and exit", nullptr};
const CommandOption version_option{"--version", "", "output version information and exit", nullptr};

std::string option_synopsis(const CommandOption& option) {
    return option.value_name.empty() ? option.name : option.name + " " + option.value_name;
}

// The text of --help or --version on standard output. Output that could not be written (a full
// disc, a closed pipe) is reported as a write error with status 1, so that a script notices it.
int answer(const CommandLine& line, const std::string& text, std::ostream& output,
           std::ostream& errors) {
    // A failed stream need not set errno, so an older value would name a wrong cause; if it stays
    // 0 the cause is left out.
    errno = 0;
    // Without the flush, a full disc might show only after the status had been chosen.
    output << text << std::flush;
    if (output) {
        return 0;
    }
    const int error = errno;
    errors << line.program << ": write error" << (error != 0 ? ": " : "")
           << (error != 0 ? std::strerror(error) : "") << '\n';
    return command_line_write_error_status;
}

} // namespace

std::string version_text(const std::string& program) {
    return program + " (Solvardo) " + solvardo_version +
           "\n"
           "Licence GPL-2.0-or-later: the GNU General Public License, version 2 or later.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string usage_text(const CommandLine& line) {
    std::vector<const CommandOption*> all;
    for (const CommandOption& option : line.options) {
        all.push_back(&option);
    }
    all.push_back(&help_option);
    all.push_back(&version_option);

    // The synopsis wraps before 80 columns, under the first option.
    const std::string lead = "Usage: " + line.program;
    std::string text = lead;
    std::size_t column = lead.size();
    for (const CommandOption* option : all) {
        const std::string item = std::string(" [").append(option_synopsis(*option)).append("]");
        // The first condition keeps an item too wide for any line from leaving an empty one before
        // it. With "Usage: prog" (11 columns) and column at 70, " [--size N]" would reach 81, so
        // it wraps and column becomes 22.
        if (column > lead.size() && column + item.size() > 79) {
            text.append("\n").append(lead.size(), ' ');
            column = lead.size();
        }
        text += item;
        column += item.size();
    }
    text += "\n" + line.summary + "\n\n";
    // The widest synopsis sets the description column: beside "--version" (9), "--help" (6) gets 9
    // - 6 + 2 = 5 spaces.
    std::size_t width = 0;
    for (const CommandOption* option : all) {
        width = std::max(width, option_synopsis(*option).size());
    }
    for (const CommandOption* option : all) {
        const std::string synopsis = option_synopsis(*option);
        text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') +
                option->description + "\n";
    }
    return text + line.epilogue;
}

int refuse_command_line(const CommandLine& line, const std::string& problem, std::ostream& errors) {
    errors << line.program << ": " << problem << '\n' << usage_text(line);
    return command_line_usage_status;
}

std::optional<int> handle_command_line(const CommandLine& line,
                                       const std::vector<std::string>& arguments,
                                       std::ostream& output, std::ostream& errors) {
    std::set<std::string> given;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        std::string name = arguments[at];
        std::optional<std::string> value;
        // Only the first "=" splits, so "--out=a=b" gives "a=b", and "--out=" gives an empty value
        // that still counts as given.
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == help_option.name || name == version_option.name) {
            if (value) {
                return refuse_command_line(line, name + " takes no value", errors);
            }
            return answer(line,
                          name == help_option.name ? usage_text(line) : version_text(line.program),
                          output, errors);
        }
        const auto option = std::find_if(line.options.begin(), line.options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (option == line.options.end()) {
            const bool looks_like_option = name.starts_with("-") && name != "-";
            return refuse_command_line(
                line,
                (looks_like_option ? "unknown option \"" : "unexpected argument \"") +
                    quoted_text(arguments[at]) + "\"",
                errors);
        }
        // The name has lost its "=value" by now, so "--out=a --out b" is refused too.
        if (!given.insert(name).second) {
            return refuse_command_line(line, name + " is given more than once", errors);
        }
        if (option->value_name.empty()) {
            if (value) {
                return refuse_command_line(line, name + " takes no value", errors);
            }
            value = "";
        } else if (!value) {
            if (at + 1 == arguments.size()) {
                return refuse_command_line(
                    line, name + " needs a value (" + option->value_name + ")", errors);
            }
            // The next argument is taken whatever it looks like: in "--out --help", "--help" is
            // the value.
            value = arguments[++at];
        }
        if (std::optional<std::string> problem = option->take(*value)) {
            return refuse_command_line(line, *problem, errors);
        }
    }
    return std::nullopt;
}

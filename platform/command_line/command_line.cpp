#include "platform/command_line/command_line.h"

#include "platform/common/message_text.h"
#include "solvardo_version.h"
#include "text/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>

namespace {

const std::string help_name = "--help";
const std::string version_name = "--version";

std::string option_synopsis(const CommandOption& option) {
    return option.value_name.empty() ? option.name : option.name + " " + option.value_name;
}

// The text of --help or --version on standard output. Output that could not be written (a full
// disc, a closed pipe) is reported as a write error with status 1, so that a script notices it.
int answer(const CommandLine& line, const std::string& text, std::ostream& output,
           std::ostream& errors) {
    errno = 0;
    output << text << std::flush;
    if (output) {
        return 0;
    }
    const int error = errno;
    errors << line.program << ": " << line.words.write_error << (error != 0 ? ": " : "")
           << (error != 0 ? std::strerror(error) : "") << '\n';
    return command_line_write_error_status;
}

constexpr std::size_t help_width = 80;

// Characters, not bytes: a UTF-8 text counts each of its characters once.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// One line of help, broken at blanks so that no line passes 80 characters; the lines after the
// first begin with `indent` blanks. The blanks between words stay as they are where the line is
// not broken; a word longer than a line stands alone on its own.
std::string wrapped(std::string_view line, std::size_t indent) {
    std::string text;
    std::size_t column = 0;
    bool line_start = true;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t word_at = std::min(line.find_first_not_of(' ', at), line.size());
        const std::size_t end = std::min(line.find(' ', word_at), line.size());
        const std::string_view gap = line.substr(at, word_at - at);
        const std::string_view word = line.substr(word_at, end - word_at);
        if (word.empty()) {
            break; // blanks at the end of the line are dropped
        }
        if (!line_start && column + gap.size() + characters(word) > help_width) {
            text.append("\n").append(indent, ' ');
            column = indent;
        } else {
            text += gap;
            column += gap.size();
        }
        text += word;
        column += characters(word);
        line_start = false;
        at = end;
    }
    return text;
}

// Every line of the text wrapped, its continuations `hang` blanks further in than the line.
std::string wrapped_lines(std::string_view text, std::size_t hang) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        result += wrapped(line, std::min<std::size_t>(indent, 40) + hang);
        if (end < text.size()) {
            result += '\n';
        }
        at = end + 1;
    }
    return result;
}

} // namespace

CommandLineWords command_line_words(const MessageTexts& texts) {
    return {texts.usage,
            texts.help,
            texts.version,
            texts.unknown_option,
            texts.unexpected_argument,
            texts.takes_no_value,
            texts.given_twice,
            texts.needs_value,
            texts.write_error};
}

std::string version_text(const std::string& program) {
    return program + " (Solvardo) " + solvardo_version +
           "\n"
           "Licence GPL-2.0-or-later: the GNU General Public License, version 2 or later.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string usage_text(const CommandLine& line) {
    const CommandOption help_option{help_name, "", line.words.help, nullptr};
    const CommandOption version_option{version_name, "", line.words.version, nullptr};
    std::vector<const CommandOption*> all;
    for (const CommandOption& option : line.options) {
        all.push_back(&option);
    }
    all.push_back(&help_option);
    all.push_back(&version_option);

    // The synopsis wraps before 80 columns, under the first option.
    const std::string lead = line.words.usage + " " + line.program;
    const std::size_t lead_width = characters(lead);
    std::string text = lead;
    std::size_t column = lead_width;
    for (const CommandOption* option : all) {
        const std::string item = std::string(" [").append(option_synopsis(*option)).append("]");
        if (column > lead_width && column + item.size() > 79) {
            text.append("\n").append(lead_width, ' ');
            column = lead_width;
        }
        text += item;
        column += item.size();
    }
    text += "\n" + wrapped_lines(line.summary, 0) + "\n\n";
    std::size_t width = 0;
    for (const CommandOption* option : all) {
        width = std::max(width, option_synopsis(*option).size());
    }
    // Each description from its column, continued under itself.
    for (const CommandOption* option : all) {
        const std::string synopsis = option_synopsis(*option);
        text += wrapped("  " + synopsis + std::string(width - synopsis.size() + 2, ' ') +
                            option->description,
                        width + 4) +
                "\n";
    }
    return text + wrapped_lines(line.epilogue, 2);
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
        if (const std::size_t equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == help_name || name == version_name) {
            if (value) {
                return refuse_command_line(line, fill(line.words.takes_no_value, {name}), errors);
            }
            return answer(line, name == help_name ? usage_text(line) : version_text(line.program),
                          output, errors);
        }
        const auto option = std::find_if(line.options.begin(), line.options.end(),
                                         [&](const CommandOption& o) { return o.name == name; });
        if (option == line.options.end()) {
            const bool looks_like_option = name.starts_with("-") && name != "-";
            return refuse_command_line(
                line,
                fill(looks_like_option ? line.words.unknown_option : line.words.unexpected_argument,
                     {quoted_text(arguments[at])}),
                errors);
        }
        if (!given.insert(name).second) {
            return refuse_command_line(line, fill(line.words.given_twice, {name}), errors);
        }
        if (option->value_name.empty()) {
            if (value) {
                return refuse_command_line(line, fill(line.words.takes_no_value, {name}), errors);
            }
            value = "";
        } else if (!value) {
            if (at + 1 == arguments.size()) {
                return refuse_command_line(
                    line, fill(line.words.needs_value, {name, option->value_name}), errors);
            }
            value = arguments[++at];
        }
        if (std::optional<std::string> problem = option->take(*value)) {
            return refuse_command_line(line, *problem, errors);
        }
    }
    return std::nullopt;
}

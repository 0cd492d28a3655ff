// What the programs write on the command line, in the edition's language (UTF-8): --help and the
// command line's faults. "{}" in a text stands for what fill() puts there, in order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

struct MessageTexts {
    // The command line's conventions.
    const char* usage;               // "Usage:", before the synopsis
    const char* help;                // --help's description
    const char* version;             // --version's description
    const char* unknown_option;      // {} the option
    const char* unexpected_argument; // {} the argument
    const char* takes_no_value;      // {} the option
    const char* given_twice;         // {} the option
    const char* needs_value;         // {} the option, {} the name of its value
    const char* needs_file;          // {} the option
    const char* write_error;         // --help or --version could not be written
    // The key scripts of the desktop programs' --help: {} the program.
    const char* script_help;
    const char* examples;
    const char* example_vault;
    const char* example_tilt;
    const char* example_save_keys;
    // The desktop program's --help.
    const char* desktop_summary;
    const char* desktop_keys;
    const char* desktop_keys_file;
    const char* desktop_scaling;
    const char* desktop_colour_safe;
    const char* desktop_save_keys;
    // The render tool's --help.
    const char* render_summary;
    const char* render_keys;
    const char* render_keys_file;
    const char* render_png;
    const char* render_gif;
    const char* render_text;
    const char* render_wav;
    const char* render_scale; // {} the largest scale
    const char* render_paper;
    const char* render_colour_safe;
    const char* render_clock;
    const char* render_max_seconds; // {} the default, {} the longest
    const char* render_script;
    const char* render_outputs;
    const char* render_exit_status;
};

// The text with each "{}" replaced by the next of `values`.
inline std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string result;
    const std::string_view* value = values.begin();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t hole = text.find("{}", at);
        if (hole == std::string_view::npos || value == values.end()) {
            result += text.substr(at);
            break;
        }
        result.append(text.substr(at, hole - at)).append(*value++);
        at = hole + 2;
    }
    return result;
}

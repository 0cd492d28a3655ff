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
    // A key script's faults.
    const char* script_fault;    // {} the position, {} the item, {} what is wrong
    const char* script_too_long; // {} the MiB
    const char* script_bad_byte;
    const char* script_control_character;
    const char* script_outside_code_page; // {} the character
    const char* script_needs_name;
    const char* script_unknown_name; // {} the name
    const char* script_unclosed;
    const char* script_no_argument;  // {} the name
    const char* script_wait_seconds; // {} the longest wait
    const char* script_shot_needs_name;
    const char* script_shot_name_length; // {} the longest name
    const char* script_shot_name_characters;
    const char* script_inside_ahead; // {} the item
    const char* script_ahead_too_long;
    const char* script_ahead_unclosed;
    const char* script_ahead_needs_text;
    const char* script_ahead_too_many;      // {} the most, {} the keys
    const char* script_given;               // {} the fault
    const char* script_from;                // {} where it came from, {} the fault
    const char* script_no_memory;           // {} where it came from
    const char* script_standard_input;      // where a key script came from
    const char* script_from_standard_input; // the key script read from standard input
    const char* script_unreadable;          // {} the file, {} the reason
    const char* script_file_too_long;       // {} the file, {} the most
    const char* script_option_too_long;     // {} the most
    const char* script_both_options;
    const char* script_both_given;
    const char* output_cannot_create;       // after "FILE: "; {} the reason
    const char* output_cannot_open;         // {} the reason
    const char* output_cannot_write;        // {} the reason
    const char* output_cannot_replace;      // {} the reason
    const char* output_cannot_put_in_place; // {} the reason
    const char* output_not_open;
    const char* output_not_written; // before the files
    const char* output_incomplete;
    const char* output_in_place;
    const char* output_shots_stay;
    const char* output_would_write_over; // {} the output, {} the key script's file
    const char* output_would_both_write; // {} an output, {} another, {} the file
    const char* output_shot_at;          // {} the SHOT item, {} its position
    const char* value_scale;             // {} the least, {} the largest, {} the value given
    const char* value_clock;             // {} the value given
    const char* value_max_seconds;       // {} the longest, {} the value given
    const char* value_scaling;           // {} the value given
    const char* keys_not_saved_in;       // {} the file, {} the reason
    const char* keys_not_saved;          // {} the reason
    const char* keys_in_folder;
    const char* keys_in_device;
    const char* keys_in_other_file;
    const char* keys_in_no_script_file;
    const char* script_item_at;     // {} the position, {} the item
    const char* script_not_reached; // {} the item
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

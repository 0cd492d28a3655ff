// The desktop programs solvaren and solvarnl: the program in a window.

#include "platform/command_line/command_line.h"
#include "platform/command_line/standard_streams.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/desktop/stop_signals.h"
#include "platform/saved_keys/saved_keys.h"
#include "platform/script/live_run.h"
#include "platform/script_options/script_options.h"
#include "platform/window_options/scaling_option.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"
#include "text/messages.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Long enough to read the last screen of a stopped program.
constexpr std::int64_t final_frame_us = 2'000'000;

// As the render tool's unwritten outputs.
constexpr int unsaved_keys_status = 4;

struct DesktopChoice {
    ScriptChoice script;
    Scaling scaling = Scaling::fill;
    bool colour_safe = false;
    std::optional<std::string> save_keys;
};

// The desktop program's options: a key script to start with, how the picture fills the window, the
// colour-safe palette, a file for the keys typed, and --help and --version, which every program
// has.
CommandLine desktop_command_line(DesktopChoice& choice) {
    const MessageTexts& texts = edition().messages;
    std::vector<CommandOption> options = script_options(choice.script);
    options.push_back(scaling_option(choice.scaling));
    options.push_back(
        {"--colour-safe", "", "", [&choice](const std::string&) -> std::optional<std::string> {
             choice.colour_safe = true;
             return std::nullopt;
         }});
    options.push_back({"--save-keys", "FILE", "",
                       [&choice](const std::string& value) -> std::optional<std::string> {
                           if (value.empty()) {
                               return fill(edition().messages.needs_file, {"--save-keys"});
                           }
                           choice.save_keys = value;
                           return std::nullopt;
                       }});
    // Each option described in the edition's language.
    const std::pair<const char*, const char*> descriptions[] = {
        {"--keys", texts.desktop_keys},           {"--keys-file", texts.desktop_keys_file},
        {"--scaling", texts.desktop_scaling},     {"--colour-safe", texts.desktop_colour_safe},
        {"--save-keys", texts.desktop_save_keys},
    };
    for (CommandOption& option : options) {
        for (const auto& [name, description] : descriptions) {
            if (option.name == name) {
                option.description = description;
            }
        }
    }
    const std::string program = edition().program_name;
    return {program, std::string(edition().title) + "\n" + texts.desktop_summary, options,
            script_help(program, texts) + "  " + program + " --save-keys vault.keys\n      " +
                texts.example_save_keys + "\n",
            command_line_words(texts)};
}

} // namespace

int main(int argc, char** argv) {
    open_closed_standard_streams();
    report_closed_pipes_as_write_errors();
    // Answered before a window is opened: none of this needs a display.
    DesktopChoice choice;
    if (std::optional<int> status = handle_command_line(
            desktop_command_line(choice), {argv + 1, argv + argc}, std::cout, std::cerr)) {
        return *status;
    }
    auto script = chosen_script(choice.script);
    if (const std::string* problem = std::get_if<std::string>(&script)) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, problem->c_str());
        return command_line_usage_status;
    }
    if (choice.save_keys) {
        if (std::optional<std::string> problem =
                saved_keys_problem(*choice.save_keys, choice.script.file)) {
            std::fprintf(stderr, "%s: %s\n", edition().program_name, problem->c_str());
            return command_line_usage_status;
        }
    }
    catch_stop_signals();
    std::string error;
    std::unique_ptr<DesktopBackend> desktop = open_desktop_backend(
        edition().title, choice.scaling, picture_colours(false, choice.colour_safe), error);
    if (desktop == nullptr) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, error.c_str());
        return 1;
    }
    LiveRun live(*desktop, std::get<KeyScript>(std::move(script)));
    const int status = live.run(run_program, edition().break_key_stops);
    if (status != 0 && caught_stop_signal() == 0) {
        desktop->hold_final_frame(final_frame_us);
    }
    desktop.reset();
    if (choice.save_keys) {
        if (std::optional<std::string> problem =
                save_keys(*choice.save_keys, live.recorder().script())) {
            std::fprintf(stderr, "%s: %s\n", edition().program_name, problem->c_str());
            return unsaved_keys_status;
        }
    }
    // Ended from outside by a signal: the keys are saved, and the program ends as the signal
    // would have ended it.
    end_by_caught_signal();
    return status;
}

// The desktop programs solvaren and solvarnl: the program in a window.

#include "platform/command_line/command_line.h"
#include "platform/command_line/standard_streams.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/saved_keys/saved_keys.h"
#include "platform/scaling/scaling_option.h"
#include "platform/script/key_recorder.h"
#include "platform/script/recording_backend.h"
#include "platform/script/typing_backend.h"
#include "platform/script_options/script_options.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"

#include <csignal>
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
    std::optional<std::string> save_keys;
};

// The desktop program's options: a key script to start with, how the picture fills the window, a
// file for the keys typed, and --help and --version, which every program has.
CommandLine desktop_command_line(DesktopChoice& choice) {
    std::vector<CommandOption> options = script_options(choice.script);
    options.push_back(scaling_option(choice.scaling));
    options.push_back({"--save-keys", "FILE",
                       "saves the run's keys in FILE as a key script (- for standard output)",
                       [&choice](const std::string& value) -> std::optional<std::string> {
                           if (value.empty()) {
                               return "--save-keys needs a file name";
                           }
                           choice.save_keys = value;
                           return std::nullopt;
                       }});
    return {edition().program_name,
            std::string(edition().title) +
                "\nThe teaching program on the geometry of the Earth, the sky and the Sun, in a"
                " window.",
            options,
            script_help(edition().program_name) + "  " + edition().program_name +
                " --save-keys vault.keys\n"
                "      saves the way you take, to start a lesson with --keys-file vault.keys\n"};
}

// SDL ends the program as a closed window on SIGTERM and SIGINT; a hang-up does the same, so
// that the keys are saved then too.
extern "C" void hang_up_as_terminate(int) {
    std::raise(SIGTERM);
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
    std::string error;
    std::unique_ptr<DesktopBackend> desktop =
        open_desktop_backend(edition().title, choice.scaling, error);
    if (desktop == nullptr) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, error.c_str());
        return 1;
    }
    if (choice.save_keys) {
        std::signal(SIGHUP, hang_up_as_terminate);
    }
    TypingBackend typing(*desktop, std::get<KeyScript>(std::move(script)));
    KeyRecorder recorder(typing.now_us());
    RecordingBackend recording(typing, recorder);
    int status = 0;
    try {
        start_services(recording, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        status = exit.status;
        if (status != 0) {
            desktop->hold_final_frame(final_frame_us);
        }
    }
    if (!choice.save_keys) {
        return status;
    }
    note_program_end(recorder, recording, status);
    if (std::optional<std::string> problem = save_keys(*choice.save_keys, recorder.script())) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, problem->c_str());
        return unsaved_keys_status;
    }
    return status;
}

// The desktop programs solvaren and solvarnl: the program in a window.

#include "platform/command_line.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/script/script_options.h"
#include "platform/script/typing_backend.h"
#include "platform/standard_streams.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Long enough to read the last screen of a stopped program.
constexpr std::int64_t final_frame_us = 2'000'000;

// The desktop program's options: a key script to start with, and --help and --version, which
// every program has.
CommandLine desktop_command_line(ScriptChoice& script) {
    return {edition().program_name,
            std::string(edition().title) +
                "\nThe teaching program on the geometry of the Earth, the sky and the Sun, in a"
                " window.",
            script_options(script), script_help(edition().program_name)};
}

} // namespace

int main(int argc, char** argv) {
    open_closed_standard_streams();
    report_closed_pipes_as_write_errors();
    // Answered before a window is opened: none of this needs a display.
    ScriptChoice choice;
    if (std::optional<int> status = handle_command_line(
            desktop_command_line(choice), {argv + 1, argv + argc}, std::cout, std::cerr)) {
        return *status;
    }
    auto script = chosen_script(choice);
    if (const std::string* problem = std::get_if<std::string>(&script)) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, problem->c_str());
        return command_line_usage_status;
    }
    std::string error;
    std::unique_ptr<DesktopBackend> desktop = open_desktop_backend(edition().title, error);
    if (desktop == nullptr) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, error.c_str());
        return 1;
    }
    TypingBackend typing(*desktop, std::get<KeyScript>(std::move(script)));
    try {
        start_services(typing, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        if (exit.status != 0) {
            desktop->hold_final_frame(final_frame_us);
        }
        return exit.status;
    }
}

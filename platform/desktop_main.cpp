// The desktop programs solvaren and solvarnl: the program in a window.

#include "platform/desktop/desktop_backend.h"
#include "services/service_state.h"
#include "shell/shell.h"
#include "text/edition.h"

#include <cstdio>
#include <string>

namespace {

// Long enough to read the last screen of a stopped program.
constexpr std::int64_t final_frame_us = 2'000'000;

} // namespace

int main() {
    std::string error;
    std::unique_ptr<DesktopBackend> desktop = open_desktop_backend(edition().title, error);
    if (desktop == nullptr) {
        std::fprintf(stderr, "%s: %s\n", edition().program_name, error.c_str());
        return 1;
    }
    try {
        start_services(*desktop, edition().break_key_stops);
        run_program();
    } catch (const ProgramExit& exit) {
        if (exit.status != 0)
            desktop->hold_final_frame(final_frame_us);
        return exit.status;
    }
}

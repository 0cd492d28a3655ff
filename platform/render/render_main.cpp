// The render tool of one edition: the program run headless from a key script.
#include "platform/command_line/standard_streams.h"
#include "platform/output_files/temporary_files.h"
#include "platform/render/render_cli.h"
#include "shell/shell.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Before any output file is opened, so that none of them can become standard error.
    open_closed_standard_streams();
    report_closed_pipes_as_write_errors();
    // A file size limit then fails the write with a message instead of killing the tool, so the
    // file that was there stays and no partial file is left.
    std::signal(SIGXFSZ, SIG_IGN);
    // Stopped from outside, the run leaves no hidden half-written file behind.
    remove_temporary_files_on_signals();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return render_tool(arguments, run_program, ".", std::cout, std::cerr);
}

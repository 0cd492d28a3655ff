// The render tool of one edition: the program run headless from a key script.
#include "platform/headless/render_cli.h"
#include "shell/shell.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return render_tool(arguments, run_program, ".", std::cout, std::cerr);
}

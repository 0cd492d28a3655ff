#include "platform/command_line/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void open_closed_standard_streams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is this one, as the lower ones are open by now. Open for
        // reading only, so that whatever is written to it fails as it would have, instead of
        // seeming to succeed.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened > descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

void report_closed_pipes_as_write_errors() {
    std::signal(SIGPIPE, SIG_IGN);
}

/*
 * Filters one X error out and passes the rest to the handler found at installation.
 */
#include "platform/desktop/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler previous_handler = nullptr;
bool installed = false;

int forgive_sent_to_gone_window(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

} // namespace

void forgive_events_sent_to_gone_windows() {
    // A second installation would record this handler as its own predecessor, and passing an error
    // on would recurse without end.
    if (installed) {
        return;
    }
    installed = true;
    previous_handler = XSetErrorHandler(forgive_sent_to_gone_window);
}

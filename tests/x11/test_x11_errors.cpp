// Which X protocol errors end the desktop program, on a real X server (run under Xvfb).
//
// SDL wakes its own wait with an event sent over a second connection; at the end of a run that
// event may reach the server after the window has gone. Each case runs in a child process, as
// Xlib's default handler ends the process it runs in.

#include "platform/desktop/desktop_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Last: Xlib's macros (None, Bool, Status …) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

// One connection's window, destroyed by that connection.
struct GoneWindow {
    Display* owner = XOpenDisplay(nullptr);
    Window window = 0;

    GoneWindow() {
        if (owner == nullptr) {
            std::exit(3);
        }
        window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 16, 16, 0, 0, 0);
        XDestroyWindow(owner, window);
        XSync(owner, False);
    }
};

// An event sent to the gone window over a second connection, as SDL sends its wake-ups. The
// server's answer is read when that connection is closed, as SDL closes it at its end.
Display* send_wakeup(const GoneWindow& gone) {
    Display* sender = XOpenDisplay(nullptr);
    if (sender == nullptr) {
        std::exit(3);
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone.window;
    event.xclient.message_type = XInternAtom(sender, "_SOLVARDO_WAKEUP", False);
    event.xclient.format = 8;
    XSendEvent(sender, gone.window, False, NoEventMask, &event);
    XFlush(sender);
    return sender;
}

std::unique_ptr<DesktopBackend> open_window() {
    std::string error;
    std::unique_ptr<DesktopBackend> backend =
        open_desktop_backend("Solvardo X errors", Scaling::fill, display_colours, error);
    if (backend == nullptr) {
        std::exit(4);
    }
    return backend;
}

class X11Errors : public testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display";
        }
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(X11Errors, AWakeupToAGoneWindowEndsAProgramThatDoesNotForgiveIt) {
    EXPECT_EXIT(
        {
            const GoneWindow gone;
            XCloseDisplay(send_wakeup(gone));
            std::exit(0);
        },
        testing::ExitedWithCode(1), "BadWindow");
}

TEST_F(X11Errors, TheDesktopProgramEndsNormallyAfterAWakeupToItsGoneWindow) {
    EXPECT_EXIT(
        {
            std::unique_ptr<DesktopBackend> backend = open_window();
            const GoneWindow gone;
            Display* sender = send_wakeup(gone);
            backend.reset(); // SDL ends, and with it the program's window
            XCloseDisplay(sender);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(X11Errors, AnyOtherErrorStillEndsTheDesktopProgram) {
    EXPECT_EXIT(
        {
            const std::unique_ptr<DesktopBackend> backend = open_window();
            const GoneWindow gone;
            XMapWindow(gone.owner, gone.window);
            XSync(gone.owner, False);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "BadWindow(.|\n)*X_MapWindow");
}

} // namespace

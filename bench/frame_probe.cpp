// Starts a program and reports how long it takes until its first frame is on the X screen: the
// moment a pixel of the given colour shows in the given screen rectangle.
// Usage: frame_probe X Y WIDTH HEIGHT RRGGBB program [arguments]
// Prints "<pid of the program> <milliseconds>" and leaves the program running.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

bool colour_shown(Display* display, int x, int y, int width, int height, unsigned long rgb) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool found = false;
    for (int row = 0; row < height && !found; ++row) {
        for (int column = 0; column < width && !found; ++column) {
            found = (XGetPixel(image, column, row) & 0xFFFFFF) == rgb;
        }
    }
    XDestroyImage(image);
    return found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: frame_probe X Y WIDTH HEIGHT RRGGBB program [arguments]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const unsigned long rgb = std::strtoul(argv[5], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "frame_probe: no display\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    using namespace std::chrono;
    while (!colour_shown(display, x, y, width, height, rgb)) {
        if (steady_clock::now() - start > seconds(20)) {
            std::fprintf(stderr, "frame_probe: no frame within 20 s\n");
            return 1;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    const auto elapsed = duration_cast<microseconds>(steady_clock::now() - start);
    std::printf("%d %.1f\n", static_cast<int>(pid), elapsed.count() / 1000.0);
    return 0;
}

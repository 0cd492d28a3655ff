// Loaded into the desktop program with LD_PRELOAD: writes the moment of each present of a changed
// picture as a line of monotonic microseconds to the file PRESENT_LOG names. A present begins by
// taking the window's buffer (SDL_GetWindowSurface), also when the pixels it would send happen to
// be the same. The program itself is not changed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void log_present() {
    static const int file = [] {
        const char* path = std::getenv("PRESENT_LOG");
        return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    }();
    if (file < 0) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length =
        std::snprintf(line, sizeof line, "%lld\n",
                      static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000);
    if (write(file, line, static_cast<size_t>(length)) != length) {
        return; // a lost line only lowers the count
    }
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static const auto real = next<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    log_present();
    return real(window);
}

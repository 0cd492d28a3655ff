#include "platform/desktop/stop_signals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace {

constexpr int stop_signal_numbers[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> caught{0};
sigset_t waited; // the signals taken, held in every thread but the one that waits for them

// Waits for the signals on a thread of its own, where it may do what a handler may not: an event
// pushed to SDL's queue wakes the program's wait for events at once.
void wait_for_signals() {
    for (;;) {
        int signal_number = 0;
        if (sigwait(&waited, &signal_number) != 0) {
            continue;
        }
        int none = 0;
        caught.compare_exchange_strong(none, signal_number);
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake); // refused, harmlessly, before SDL's events are started
    }
}

} // namespace

void catch_stop_signals() {
    sigemptyset(&waited);
    for (int signal_number : stop_signal_numbers) {
        struct sigaction before = {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaddset(&waited, signal_number);
    }
    // Held before any other thread starts, so that every thread SDL starts holds them too.
    pthread_sigmask(SIG_BLOCK, &waited, nullptr);
    std::thread(wait_for_signals).detach();
}

int caught_stop_signal() {
    return caught.load();
}

void end_by_caught_signal() {
    const int signal_number = caught.load();
    if (signal_number == 0) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    // Sent to this thread alone, which the waiting thread does not take.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    pthread_kill(pthread_self(), signal_number);
}

#include "platform/output_files/temporary_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace {

// A fixed table, as a signal handler may neither allocate nor lock: a slot is taken by setting
// its flag once its path is written, and given back by clearing the flag first.
constexpr int slot_count = 16;
constexpr std::size_t longest_path = 4096;

struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<bool> in_use{false}; // the path is complete
    char path[longest_path];
};
Slot slots[slot_count];

static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void remove_and_end(int signal_number) {
    for (Slot& slot : slots) {
        if (slot.in_use.load()) {
            unlink(slot.path);
        }
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(signal_number, &action, nullptr);
    // Delivered once this handler returns, as the signal is held until then.
    raise(signal_number);
}

// The signals that stop a program from outside unless it sees to them; they remove the noted
// files first.
constexpr int stopping_signal_numbers[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM};

sigset_t stopping_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal_number : stopping_signal_numbers) {
        sigaddset(&signals, signal_number);
    }
    return signals;
}

void note_temporary_file(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= longest_path) {
        return;
    }
    for (Slot& slot : slots) {
        if (!slot.taken.exchange(true)) {
            std::memcpy(slot.path, path, length + 1);
            slot.in_use.store(true);
            return;
        }
    }
}

} // namespace

StoppingSignalsHeld::StoppingSignalsHeld() {
    const sigset_t held = stopping_signals();
    sigprocmask(SIG_BLOCK, &held, &m_before);
}

StoppingSignalsHeld::~StoppingSignalsHeld() {
    const int error = errno;
    sigprocmask(SIG_SETMASK, &m_before, nullptr);
    errno = error;
}

int make_temporary_file(char* name_template) {
    const StoppingSignalsHeld held;
    const int descriptor = mkstemp(name_template);
    if (descriptor >= 0) {
        const int error = errno;
        note_temporary_file(name_template);
        errno = error;
    }
    return descriptor;
}

void forget_temporary_file(const char* path) {
    for (Slot& slot : slots) {
        if (slot.in_use.load() && std::strcmp(slot.path, path) == 0) {
            slot.in_use.store(false);
            slot.taken.store(false);
            return;
        }
    }
}

void remove_temporary_files_on_signals() {
    for (int signal_number : stopping_signal_numbers) {
        // A signal ignored from the start (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        // One handler at a time: a second of these signals waits until the files are gone.
        action.sa_mask = stopping_signals();
        sigaction(signal_number, &action, nullptr);
    }
}

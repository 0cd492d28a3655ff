// The keyboard buffer: keys wait here in the order typed until an operation reads them.
#include "services/internal.h"
#include "services/runtime_internal.h"
#include "services/service_state.h"

#include <deque>
#include <string>

namespace {

std::deque<std::string> pending_keys;
std::uint64_t arrived_count = 0;
int key_waits = 0; // waits for a key under way

// One character, or code 0 followed by a scan code.
bool is_well_formed_key(const std::string& key) {
    return key.size() == 1 || (key.size() == 2 && key[0] == '\0');
}

// Long enough that a backend wakes only for input; short enough to stay far from any overflow.
constexpr std::int64_t key_wait_step_us = 3'600'000'000;

} // namespace

void reset_keyboard() {
    pending_keys.clear();
    arrived_count = 0;
    key_waits = 0;
}

KeyWait::KeyWait() {
    ++key_waits;
}

KeyWait::~KeyWait() {
    --key_waits;
}

bool waiting_for_key() {
    return key_waits > 0;
}

std::uint64_t keys_arrived() {
    return arrived_count;
}

bool push_key(std::string key) {
    if (!is_well_formed_key(key)) {
        return false;
    }
    ++arrived_count;
    if (pending_keys.size() >= static_cast<std::size_t>(key_queue_capacity)) {
        return false;
    }
    pending_keys.push_back(std::move(key));
    return true;
}

bool key_queue_empty() {
    return pending_keys.empty();
}

std::size_t keys_unread() {
    return pending_keys.size();
}

const std::string& unread_key(std::size_t index) {
    return pending_keys.at(index);
}

std::string poll_key(Where where) {
    begin_operation(where);
    backend().poll_input();
    if (pending_keys.empty()) {
        return "";
    }
    std::string key = std::move(pending_keys.front());
    pending_keys.pop_front();
    return key;
}

std::string wait_key(Where where) {
    begin_operation(where);
    const KeyWait waiting;
    while (pending_keys.empty()) {
        stop_if_break_pressed(where);
        backend_wait_until(backend().now_us() + key_wait_step_us);
    }
    stop_if_break_pressed(where);
    std::string key = std::move(pending_keys.front());
    pending_keys.pop_front();
    return key;
}

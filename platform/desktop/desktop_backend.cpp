#include "platform/desktop/desktop_backend.h"

#include "platform/common/present_tracker.h"
#include "platform/common/program_clock.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_keys.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/stop_signals.h"
#include "platform/desktop/x11_errors.h"
#include "services/service_state.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The frame time of a display that does not tell its refresh rate.
constexpr std::int64_t default_frame_us = 16'667;
// Presents come at most once per display frame, less this: a timer may wake that much late, and
// a present held back for so little would lose a frame of a 60 Hz animation.
constexpr std::int64_t present_leeway_us = 1'500;
// poll_input may come thousands of times a second; the event queue is read at most this often.
constexpr std::int64_t pump_interval_us = 1'000;

// SDL with its video running; ends SDL when it goes, after everything that used it.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

bool is_modifier(SDL_Keycode key) {
    switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_CAPSLOCK:
        return true;
    default:
        return false;
    }
}

bool closes_window(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool loses_window_contents(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return true;
    default:
        return false;
    }
}

// The shortest time between two presents: one frame of the display the window opens on.
std::int64_t present_spacing_us() {
    SDL_DisplayMode mode;
    const bool known = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
    const std::int64_t frame_us = known ? 1'000'000 / mode.refresh_rate : default_frame_us;
    return frame_us - std::min(present_leeway_us, frame_us / 4);
}

// Milliseconds to wait for `span_us`: rounded up, so that a wait never ends early and spins.
int wait_ms(std::int64_t span_us) {
    return static_cast<int>(std::clamp<std::int64_t>((span_us + 999) / 1000, 1, INT_MAX));
}

class SdlDesktop final : public DesktopBackend {
  public:
    SdlDesktop(std::unique_ptr<SdlSession> session, std::unique_ptr<SdlWindow> window)
        : m_session(std::move(session)), m_window(std::move(window)) {}

    std::int64_t now_us() override { return m_clock.now_us(); }
    void wait_until(std::int64_t deadline_us) override;
    void poll_input() override;
    void sound(std::span<const std::int16_t> samples) override {
        // What is on screen when a tune starts is to be seen while it sounds, and opening the
        // sound device can take a while.
        present_if_changed(now_us());
        m_audio.play(samples);
    }
    void hold_final_frame(std::int64_t duration_us) override;

  private:
    // Ends the program, as a shell reports a program ended by the signal, once one was caught.
    static void stop_if_signal_caught();
    // Handles one event; a close of the window ends the program here.
    void handle(const SDL_Event& event);
    void handle_waiting_events();
    // What the window would show now differs from what it shows.
    bool change_pending(const CursorMark& mark) const;
    // Presents what changed, unless the last present was less than a display frame ago; true
    // when a change is held back for that.
    bool present_if_changed(std::int64_t now);
    std::int64_t next_present_us() const { return m_last_present_us + m_present_spacing_us; }

    // Declared first, so that SDL ends after the window and the sound device are gone.
    std::unique_ptr<SdlSession> m_session;
    std::unique_ptr<SdlWindow> m_window;
    SdlAudio m_audio;
    ProgramClock m_clock;
    const std::int64_t m_present_spacing_us = present_spacing_us();

    bool m_input_arrived = false;
    PresentTracker m_presented;
    std::int64_t m_last_present_us = INT64_MIN / 2;
    std::int64_t m_last_pump_us = INT64_MIN / 2;
    CursorBlink m_cursor_blink;
};

void SdlDesktop::stop_if_signal_caught() {
    if (const int signal_number = caught_stop_signal()) {
        throw ProgramExit{128 + signal_number};
    }
}

void SdlDesktop::handle(const SDL_Event& event) {
    if (closes_window(event)) {
        throw ProgramExit{0};
    }
    if (loses_window_contents(event)) {
        m_window->invalidate();
        m_presented.forget();
        return;
    }
    if (event.type == SDL_TEXTINPUT) {
        for (std::string& key : keys_from_text(event.text.text)) {
            push_key(std::move(key));
            m_input_arrived = true;
        }
        return;
    }
    if (event.type != SDL_KEYDOWN) {
        return;
    }
    KeyPress press = key_press_from(event.key);
    switch (press.meaning) {
    case KeyPress::Meaning::key:
        push_key(std::move(press.key));
        m_input_arrived = true;
        break;
    case KeyPress::Meaning::break_key:
        press_break();
        m_input_arrived = true;
        break;
    case KeyPress::Meaning::toggle_full_screen:
        m_window->toggle_full_screen();
        m_presented.forget();
        break;
    case KeyPress::Meaning::none:
        break;
    }
}

void SdlDesktop::handle_waiting_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

bool SdlDesktop::change_pending(const CursorMark& mark) const {
    return m_presented.changed(screen_version(), mark);
}

bool SdlDesktop::present_if_changed(std::int64_t now) {
    const CursorMark mark = m_cursor_blink.mark_at(input_cursor(), now);
    if (!change_pending(mark)) {
        return false;
    }
    if (now < next_present_us()) {
        return true;
    }
    const std::uint64_t version = screen_version();
    m_window->present(screen_pixels(), mark, m_presented.picture_unchanged(version));
    m_presented.presented(version, mark);
    m_last_present_us = now;
    return false;
}

void SdlDesktop::wait_until(std::int64_t deadline_us) {
    m_input_arrived = false;
    bool events_seen = false;
    while (!m_input_arrived) {
        const std::int64_t now = now_us();
        stop_if_signal_caught();
        // A change held back for the display's frame is presented as soon as that has passed.
        const bool held_back = present_if_changed(now);
        if (now >= deadline_us) {
            break;
        }
        const std::int64_t wake_us = std::min({deadline_us, m_cursor_blink.next_change_us(now),
                                               held_back ? next_present_us() : INT64_MAX});
        // Reads the events first, then sleeps until the next one or the time to wake.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms(wake_us - now)) != 0) {
            handle(event);
            handle_waiting_events();
        }
        events_seen = true;
    }
    if (!events_seen) {
        handle_waiting_events();
    }
}

void SdlDesktop::poll_input() {
    const std::int64_t now = now_us();
    if (now - m_last_pump_us >= pump_interval_us) {
        m_last_pump_us = now;
        handle_waiting_events();
    }
    stop_if_signal_caught();
    present_if_changed(now);
}

void SdlDesktop::hold_final_frame(std::int64_t duration_us) {
    const std::int64_t deadline_us = now_us() + duration_us;
    m_window->invalidate();
    m_window->present(screen_pixels(), {});
    for (std::int64_t now = now_us(); now < deadline_us && caught_stop_signal() == 0;
         now = now_us()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms(deadline_us - now)) == 0) {
            continue;
        }
        if (closes_window(event)) {
            return;
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            !is_modifier(event.key.keysym.sym)) {
            return;
        }
        if (loses_window_contents(event)) {
            m_window->invalidate();
            m_window->present(screen_pixels(), {});
        }
    }
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : nullptr;
}

// SDL's video drivers for the display servers this session names. Without one SDL would fall
// back on drivers that show nothing, so there is no window to be had.
std::string display_drivers() {
    std::string drivers;
    if (environment("DISPLAY") != nullptr) {
        drivers = "x11";
    }
    if (environment("WAYLAND_DISPLAY") != nullptr) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return drivers;
}

// Starts SDL's video; an empty result, or what is missing.
std::string start_video() {
    if (environment("SDL_VIDEODRIVER") == nullptr) {
        const std::string drivers = display_drivers();
        if (drivers.empty()) {
            return "no display (DISPLAY is not set)";
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        return {};
    }
    const std::string why = SDL_GetError();
    SDL_Quit();
    if (const char* display = environment("DISPLAY")) {
        return std::string("cannot reach display ") + display + " (" + why + ")";
    }
    return "no usable display (" + why + ")";
}

} // namespace

std::unique_ptr<DesktopBackend> open_desktop_backend(const char* title, Scaling scaling,
                                                     const Palette& colours, std::string& error) {
    // The picture is a small indexed image: the window's own buffer shows it without any GPU,
    // OpenGL stack or render threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The program sees to SIGINT and SIGTERM itself (stop_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL starts: it keeps the handler it finds, and puts it back as it ends.
    forgive_events_sent_to_gone_windows();
    if (std::string missing = start_video(); !missing.empty()) {
        error = "cannot open a window: " + missing;
        return nullptr;
    }
    auto session = std::make_unique<SdlSession>();
    std::string window_error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(title, scaling, colours, window_error);
    if (window == nullptr) {
        error = "cannot open a window: " + window_error;
        return nullptr;
    }
    SDL_StartTextInput();
    return std::make_unique<SdlDesktop>(std::move(session), std::move(window));
}

#include "platform/desktop/desktop_backend.h"

#include "platform/desktop/program_clock.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_keys.h"
#include "platform/desktop/sdl_window.h"
#include "services/service_state.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The line-input cursor shows for this long, then hides for as long: it blinks twice a second.
constexpr std::int64_t blink_phase_us = 250'000;
// Between waits, presenting more often than a display refreshes would only cost time.
constexpr std::int64_t present_interval_us = 16'667;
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
    if (event.type != SDL_WINDOWEVENT)
        return false;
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
        m_audio.play(samples, now_us());
    }
    void hold_final_frame(std::int64_t duration_us) override;

  private:
    // Handles one event; a close of the window ends the program here.
    void handle(const SDL_Event& event);
    void handle_waiting_events();
    CursorMark cursor_mark(std::int64_t now);
    std::int64_t next_blink_us(std::int64_t now) const;
    void present_if_changed(std::int64_t now);

    // Declared first, so that SDL ends after the window and the sound device are gone.
    std::unique_ptr<SdlSession> m_session;
    std::unique_ptr<SdlWindow> m_window;
    SdlAudio m_audio;
    ProgramClock m_clock;

    bool m_input_arrived = false;
    bool m_window_damaged = true;
    std::uint64_t m_presented_version = 0;
    CursorMark m_presented_mark;
    std::int64_t m_last_present_us = INT64_MIN / 2;
    std::int64_t m_last_pump_us = INT64_MIN / 2;
    // The blink starts afresh, cursor shown, whenever the cursor moves.
    InputCursor m_cursor_seen;
    std::int64_t m_blink_start_us = 0;
};

void SdlDesktop::handle(const SDL_Event& event) {
    if (closes_window(event))
        throw ProgramExit{0};
    if (loses_window_contents(event)) {
        m_window->invalidate();
        m_window_damaged = true;
        return;
    }
    if (event.type == SDL_TEXTINPUT) {
        for (std::string& key : keys_from_text(event.text.text)) {
            push_key(std::move(key));
            m_input_arrived = true;
        }
        return;
    }
    if (event.type != SDL_KEYDOWN)
        return;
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
        m_window_damaged = true;
        break;
    case KeyPress::Meaning::none:
        break;
    }
}

void SdlDesktop::handle_waiting_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        handle(event);
}

CursorMark SdlDesktop::cursor_mark(std::int64_t now) {
    const InputCursor cursor = input_cursor();
    if (cursor.active != m_cursor_seen.active || cursor.row != m_cursor_seen.row ||
        cursor.column != m_cursor_seen.column) {
        m_cursor_seen = cursor;
        m_blink_start_us = now;
    }
    if (!cursor.active)
        return {};
    const bool shown = ((now - m_blink_start_us) / blink_phase_us) % 2 == 0;
    return {shown, cursor.row, cursor.column, cursor.colour};
}

std::int64_t SdlDesktop::next_blink_us(std::int64_t now) const {
    if (!m_cursor_seen.active)
        return INT64_MAX;
    return m_blink_start_us + ((now - m_blink_start_us) / blink_phase_us + 1) * blink_phase_us;
}

void SdlDesktop::present_if_changed(std::int64_t now) {
    const CursorMark mark = cursor_mark(now);
    const std::uint64_t version = screen_version();
    if (!m_window_damaged && version == m_presented_version && mark == m_presented_mark)
        return;
    m_window->present(screen_pixels(), mark, !m_window_damaged && version == m_presented_version);
    m_window_damaged = false;
    m_presented_version = version;
    m_presented_mark = mark;
    m_last_present_us = now;
}

void SdlDesktop::wait_until(std::int64_t deadline_us) {
    m_input_arrived = false;
    bool events_seen = false;
    while (!m_input_arrived) {
        const std::int64_t now = now_us();
        m_audio.close_if_done(now);
        present_if_changed(now);
        if (now >= deadline_us)
            break;
        const std::int64_t wake_us =
            std::min({deadline_us, next_blink_us(now), m_audio.next_check_us()});
        // Reads the events first, then sleeps until the next one or the time to wake.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms(wake_us - now)) != 0) {
            handle(event);
            handle_waiting_events();
        }
        events_seen = true;
    }
    if (!events_seen)
        handle_waiting_events();
}

void SdlDesktop::poll_input() {
    const std::int64_t now = now_us();
    if (now - m_last_pump_us >= pump_interval_us) {
        m_last_pump_us = now;
        handle_waiting_events();
        m_audio.close_if_done(now);
    }
    if (now - m_last_present_us >= present_interval_us)
        present_if_changed(now);
}

void SdlDesktop::hold_final_frame(std::int64_t duration_us) {
    const std::int64_t deadline_us = now_us() + duration_us;
    m_window->invalidate();
    m_window->present(screen_pixels(), {});
    for (std::int64_t now = now_us(); now < deadline_us; now = now_us()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait_ms(deadline_us - now)) == 0)
            continue;
        if (closes_window(event))
            return;
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
            !is_modifier(event.key.keysym.sym))
            return;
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
    if (environment("DISPLAY") != nullptr)
        drivers = "x11";
    if (environment("WAYLAND_DISPLAY") != nullptr)
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// Starts SDL's video; an empty result, or what is missing.
std::string start_video() {
    if (environment("SDL_VIDEODRIVER") == nullptr) {
        const std::string drivers = display_drivers();
        if (drivers.empty())
            return "no display (DISPLAY is not set)";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) == 0)
        return {};
    const std::string why = SDL_GetError();
    SDL_Quit();
    if (const char* display = environment("DISPLAY"))
        return std::string("cannot reach display ") + display + " (" + why + ")";
    return "no usable display (" + why + ")";
}

} // namespace

std::unique_ptr<DesktopBackend> open_desktop_backend(const char* title, std::string& error) {
    // The picture is a small indexed image: the window's own buffer shows it without any GPU,
    // OpenGL stack or render threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (std::string missing = start_video(); !missing.empty()) {
        error = "cannot open a window: " + missing;
        return nullptr;
    }
    auto session = std::make_unique<SdlSession>();
    std::string window_error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(title, window_error);
    if (window == nullptr) {
        error = "cannot open a window: " + window_error;
        return nullptr;
    }
    SDL_StartTextInput();
    return std::make_unique<SdlDesktop>(std::move(session), std::move(window));
}

#include "platform/web/web_backend.h"

#include "platform/common/cursor_blink.h"
#include "platform/common/frame_painter.h"
#include "platform/common/present_tracker.h"
#include "platform/common/program_clock.h"
#include "platform/web/page_bridge.h"
#include "platform/web_keys/web_keys.h"
#include "services/palette.h"
#include "services/service_state.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// A program that polls without waiting still hands control to the browser this often, so that
// keys arrive and the picture shows.
constexpr std::int64_t yield_interval_us = 16'667;

// The canvas takes red, green, blue and alpha bytes.
MappedPalette canvas_palette() {
    MappedPalette mapped{};
    for (std::size_t colour = 0; colour < mapped.size(); ++colour) {
        const Rgb rgb = display_colours[colour];
        const std::uint8_t bytes[4] = {rgb.red, rgb.green, rgb.blue, 255};
        std::memcpy(&mapped[colour], bytes, 4);
    }
    return mapped;
}

// Milliseconds to sleep for `span_us`: rounded up, so that a wait never ends early and spins.
double sleep_ms(std::int64_t span_us) {
    return static_cast<double>(std::clamp<std::int64_t>((span_us + 999) / 1000, 0, INT_MAX));
}

class PageBackend;
PageBackend* open_backend = nullptr;

class PageBackend final : public WebBackend {
  public:
    void input_arrived();

    PageBackend();
    ~PageBackend() override;
    PageBackend(const PageBackend&) = delete;
    PageBackend& operator=(const PageBackend&) = delete;

    std::int64_t now_us() override { return m_clock.now_us(); }
    void wait_until(std::int64_t deadline_us) override;
    void poll_input() override;
    void sound(std::span<const std::int16_t> samples) override {
        page_play_sound(samples.data(), static_cast<int>(samples.size()));
    }
    void present_final_frame() override;

  private:
    static EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void* backend);
    static EM_BOOL on_key_press(int, const EmscriptenKeyboardEvent* event, void* backend);
    void sleep(std::int64_t span_us);
    void present_if_changed(std::int64_t now);
    void present(const CursorMark& mark);

    ProgramClock m_clock;
    const MappedPalette m_palette = canvas_palette();
    std::vector<std::uint8_t> m_frame =
        std::vector<std::uint8_t>(static_cast<std::size_t>(screen_width) * screen_height * 4);

    bool m_input_arrived = false;
    PresentTracker m_presented;
    std::int64_t m_last_yield_us = 0;
    std::uint64_t m_line_inputs_told = 0;
    CursorBlink m_cursor_blink;
};

PageBackend::PageBackend() {
    m_last_yield_us = now_us();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_key_down);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_key_press);
    open_backend = this;
}

PageBackend::~PageBackend() {
    open_backend = nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

// True tells the browser that the key is taken (no default action, no keypress); a key that types
// a character is let through, to arrive as its character.
EM_BOOL PageBackend::on_key_down(int, const EmscriptenKeyboardEvent* event, void* backend) {
    auto& web = *static_cast<PageBackend*>(backend);
    page_allow_sound();
    const WebKeyPress press = web_key_down({event->key, event->ctrlKey != 0, event->altKey != 0});
    switch (press.meaning) {
    case WebKeyPress::Meaning::key:
        push_key(press.key);
        web.input_arrived();
        return true;
    case WebKeyPress::Meaning::break_key:
        press_break();
        web.input_arrived();
        return true;
    case WebKeyPress::Meaning::toggle_full_screen:
        page_toggle_full_screen();
        return true;
    case WebKeyPress::Meaning::none:
        break;
    }
    return false;
}

EM_BOOL PageBackend::on_key_press(int, const EmscriptenKeyboardEvent* event, void* backend) {
    std::string key = web_typed_key(static_cast<char32_t>(event->charCode));
    if (key.empty()) {
        return false;
    }
    push_key(std::move(key));
    static_cast<PageBackend*>(backend)->input_arrived();
    return true;
}

void PageBackend::input_arrived() {
    m_input_arrived = true;
    page_wake();
}

void PageBackend::sleep(std::int64_t span_us) {
    page_sleep(sleep_ms(span_us));
    m_last_yield_us = now_us();
}

void PageBackend::present_if_changed(std::int64_t now) {
    const CursorMark mark = m_cursor_blink.mark_at(input_cursor(), now);
    const std::uint64_t version = screen_version();
    if (!m_presented.changed(version, mark)) {
        return;
    }
    present(mark);
    m_presented.presented(version, mark);
}

void PageBackend::present_final_frame() {
    present({});
}

void PageBackend::present(const CursorMark& mark) {
    const PixelTarget target{m_frame.data(), screen_width * 4, 4, screen_width, screen_height};
    const FrameLayout layout{1, 0, 0};
    paint_picture(target, layout, PictureView(screen_pixels()), m_palette, whole_picture);
    if (mark.visible) {
        fill_picture_area(target, layout, cursor_area(mark), m_palette[mark.colour & 15]);
    }
    page_present_frame(m_frame.data());
}

void PageBackend::wait_until(std::int64_t deadline_us) {
    m_input_arrived = false;
    // The page's screen-reader mirror tells of a question asked again, also when it looks the same.
    if (line_inputs_begun() != m_line_inputs_told) {
        m_line_inputs_told = line_inputs_begun();
        page_line_input_begun(input_cursor().active ? input_cursor().row : cursor_row());
    }
    for (;;) {
        const std::int64_t now = now_us();
        present_if_changed(now);
        if (m_input_arrived || now >= deadline_us) {
            return;
        }
        sleep(std::min(deadline_us, m_cursor_blink.next_change_us(now)) - now);
    }
}

void PageBackend::poll_input() {
    const std::int64_t now = now_us();
    if (now - m_last_yield_us < yield_interval_us) {
        return;
    }
    present_if_changed(now);
    sleep(0);
}

} // namespace

std::unique_ptr<WebBackend> open_web_backend() {
    return std::make_unique<PageBackend>();
}

void web_input_arrived() {
    if (open_backend != nullptr) {
        open_backend->input_arrived();
    }
}

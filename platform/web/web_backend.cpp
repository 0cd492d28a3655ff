#include "platform/web/web_backend.h"

#include "platform/common/cursor_blink.h"
#include "platform/common/present_tracker.h"
#include "platform/common/program_clock.h"
#include "platform/common/shown_picture.h"
#include "platform/scaling/window_scaling.h"
#include "platform/web/page_bridge.h"
#include "platform/web_keys/web_keys.h"
#include "services/palette.h"
#include "services/service_state.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// A program that polls without waiting still hands control to the browser this often, so that
// keys arrive and the picture shows.
constexpr std::int64_t yield_interval_us = 16'667;

// The canvas takes red, green, blue and alpha bytes, in this order in memory.
constexpr ChannelPacking canvas_packing{{0, 8, 16}, {0, 0, 0}, 0xFF000000};

// Milliseconds to sleep for `span_us`: rounded up, so that a wait never ends early and spins.
double sleep_ms(std::int64_t span_us) {
    // 16,667 microseconds become 17 ms, and a span already past becomes 0. A span beyond INT_MAX
    // ms is cut short, and wait_until()'s loop sleeps again.
    return static_cast<double>(std::clamp<std::int64_t>((span_us + 999) / 1000, 0, INT_MAX));
}

// The canvas's pixels, painted by the scaler where the picture changed: only those are sent to the
// page. It outlives the program's run, so that the last picture follows the canvas's size after
// the run too.
class PageCanvas {
  public:
    void present(PictureView picture, const CursorMark& cursor, bool picture_unchanged);
    // The canvas got a new size: the picture as shown is painted anew at it.
    void resized();
    // The standard colours or the colour-safe ones from now on: the picture on show is painted
    // anew in them.
    void choose_colours(bool colour_safe);
    // The picture as shown at its own size, as red, green, blue and alpha bytes.
    const std::uint8_t* shown_rgba();

  private:
    // True when the canvas has a new size (and shows nothing).
    bool fit();
    void send(const PictureRect& area);

    // The colours may be chosen while the program runs: the scaler takes them as they stand. The
    // first are the page's choice when the program starts.
    BlendPalette m_palette =
        blend_palette(picture_colours(false, page_colour_safe() != 0), canvas_packing);
    // Only painted pixels are ever sent: they need no first value.
    std::unique_ptr<std::uint8_t[]> m_pixels;
    PixelTarget m_target;
    std::optional<WindowScaling> m_scaling;
    ShownPicture m_picture;
    bool m_presented = false;
    CursorMark m_cursor; // as last presented
    std::vector<std::uint8_t> m_shown_rgba;
};

PageCanvas& page_canvas() {
    static PageCanvas canvas;
    return canvas;
}

bool PageCanvas::fit() {
    const PageCanvasSize size = page_canvas_size();
    const int width = std::max(size.width, 1);
    const int height = std::max(size.height, 1);
    if (m_scaling && width == m_target.width && height == m_target.height) {
        return false;
    }
    m_scaling.emplace(Scaling::fill, width, height);
    // The old pixels are given back before the new ones are taken (the WebAssembly memory itself
    // never shrinks): a 4K screen's canvas is never held beside the next one.
    m_pixels.reset();
    m_pixels.reset(new std::uint8_t[static_cast<std::size_t>(width) * height * 4]);
    m_target = {m_pixels.get(), width * 4, 4, width, height};
    // A canvas of a new size is black: only what is not black needs painting and sending (most of
    // a first frame, the menu, is black).
    m_picture.shows_blank();
    return true;
}

void PageCanvas::send(const PictureRect& area) {
    m_scaling->paint(m_target, m_picture.shown(), m_palette, area);
    const WindowRect rect = m_scaling->window_rect_of(m_target, area);
    if (rect.width > 0 && rect.height > 0) {
        page_canvas_changed(m_target.pixels, m_target.width, m_target.height,
                            {rect.x, rect.y, rect.width, rect.height});
    }
}

void PageCanvas::present(PictureView picture, const CursorMark& cursor, bool picture_unchanged) {
    const bool blank = fit();
    m_cursor = cursor;
    const std::span<const PictureRect> areas =
        m_picture.take(picture, cursor, picture_unchanged && !blank);
    for (const PictureRect& area : areas) {
        send(area);
    }
    if (!areas.empty()) {
        m_presented = true;
        page_present_frame();
    }
}

void PageCanvas::resized() {
    // Before the first present there is nothing to show: a blank picture is not scaled in vain.
    if (!m_presented) {
        return;
    }
    present(PictureView(screen_pixels()), m_cursor, false);
}

void PageCanvas::choose_colours(bool colour_safe) {
    m_palette = blend_palette(picture_colours(false, colour_safe), canvas_packing);
    m_picture.invalidate();
    if (m_presented) {
        present(PictureView(screen_pixels()), m_cursor, false);
    }
}

const std::uint8_t* PageCanvas::shown_rgba() {
    constexpr std::size_t pixels = static_cast<std::size_t>(screen_width) * screen_height;
    m_shown_rgba.resize(pixels * 4);
    const std::uint8_t* shown = m_picture.shown().data();
    for (std::size_t at = 0; at < pixels; ++at) {
        const auto& colour = m_palette.channels[shown[at] & 15];
        std::copy(colour.begin(), colour.end(),
                  m_shown_rgba.begin() + static_cast<std::ptrdiff_t>(at * 4));
        m_shown_rgba[at * 4 + 3] = 255;
    }
    return m_shown_rgba.data();
}

class PageBackend;
// Null while no backend is open; set and cleared by PageBackend's constructor and destructor.
PageBackend* open_backend = nullptr;

class PageBackend final : public WebBackend {
  public:
    void input_arrived();

    PageBackend();
    ~PageBackend() override;
    // The browser's callbacks and open_backend hold this object's address, so it must not be
    // copied.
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

    ProgramClock m_clock;

    // Set by input_arrived() and cleared as each wait_until() begins.
    bool m_input_arrived = false;
    PresentTracker m_presented;
    // When the last sleep returned; poll_input() measures from here.
    std::int64_t m_last_yield_us = 0;
    // The count of line inputs at the last report to the page, so that each wait reports only a
    // new one.
    std::uint64_t m_line_inputs_told = 0;
    CursorBlink m_cursor_blink;
};

PageBackend::PageBackend() {
    m_last_yield_us = now_us();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_key_down);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, on_key_press);
    open_backend = this;
}

// Takes the callbacks off the window, as they would otherwise be called with a destroyed object.
PageBackend::~PageBackend() {
    open_backend = nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

// True tells the browser that the key is taken (no default action, no keypress); a key that types
// a character is let through, to arrive as its character.
EM_BOOL PageBackend::on_key_down(int, const EmscriptenKeyboardEvent* event, void* backend) {
    auto& web = *static_cast<PageBackend*>(backend);
    // Called for every key pressed, before its meaning is known, so a key the program ignores lets
    // sound start too.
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
    // A character without a code page 437 byte is not queued and is left to the browser.
    if (key.empty()) {
        return false;
    }
    push_key(std::move(key));
    static_cast<PageBackend*>(backend)->input_arrived();
    return true;
}

void PageBackend::input_arrived() {
    // The flag must be set as well as the sleep ended: wait_until() would otherwise find its
    // deadline still ahead and sleep again.
    m_input_arrived = true;
    page_wake();
}

void PageBackend::sleep(std::int64_t span_us) {
    page_sleep(sleep_ms(span_us));
    // Taken after the sleep, so that the interval in poll_input() counts only time in which the
    // browser had no turn.
    m_last_yield_us = now_us();
}

void PageBackend::present_if_changed(std::int64_t now) {
    const CursorMark mark = m_cursor_blink.mark_at(input_cursor(), now);
    const std::uint64_t version = screen_version();
    if (!m_presented.changed(version, mark)) {
        return;
    }
    page_canvas().present(PictureView(screen_pixels()), mark,
                          m_presented.picture_unchanged(version));
    m_presented.presented(version, mark);
}

void PageBackend::present_final_frame() {
    page_canvas().present(PictureView(screen_pixels()), {}, false);
    m_presented.forget();
}

void PageBackend::wait_until(std::int64_t deadline_us) {
    // Only input arriving during this call ends the wait early; keys that came in during an
    // earlier poll_input() are already in the queue.
    m_input_arrived = false;
    // The page's screen-reader mirror tells of a question asked again, also when it looks the same.
    if (line_inputs_begun() != m_line_inputs_told) {
        m_line_inputs_told = line_inputs_begun();
        page_line_input_begun(input_cursor().active ? input_cursor().row : cursor_row());
    }
    for (;;) {
        const std::int64_t now = now_us();
        // Painting comes before the deadline test, so even a wait whose deadline has passed shows
        // the latest screen.
        present_if_changed(now);
        if (m_input_arrived || now >= deadline_us) {
            return;
        }
        // Wakes at the deadline or the next cursor change, whichever is nearer. At 1,000,000 with
        // the deadline at 3,000,000 and a change at 1,250,000, it sleeps 250 ms, then repaints and
        // goes on waiting.
        sleep(std::min(deadline_us, m_cursor_blink.next_change_us(now)) - now);
    }
}

void PageBackend::poll_input() {
    const std::int64_t now = now_us();
    // Returns at once in a tight polling loop until 16,667 microseconds have passed since the last
    // sleep, so that most polls cost only a clock reading.
    if (now - m_last_yield_us < yield_interval_us) {
        return;
    }
    present_if_changed(now);
    // Even a sleep of zero gives the browser a turn, in which waiting key events are handled.
    sleep(0);
}

} // namespace

std::unique_ptr<WebBackend> open_web_backend() {
    return std::make_unique<PageBackend>();
}

void web_choose_colours(bool colour_safe) {
    page_canvas().choose_colours(colour_safe);
}

void web_input_arrived() {
    if (open_backend != nullptr) {
        open_backend->input_arrived();
    }
}

void web_canvas_resized() {
    page_canvas().resized();
}

const std::uint8_t* web_shown_picture() {
    return page_canvas().shown_rgba();
}

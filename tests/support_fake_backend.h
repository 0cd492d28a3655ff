// A small backend for the service tests: a virtual clock that moves only when the services wait
// (or, when a test asks, as they poll), keys and Ctrl+Break delivered at chosen moments, and every
// sound kept. The pure drawing and text tests start the services on it afresh for every test
// (ScreenTest).
#pragma once

#include "services/backend.h"
#include "services/picture_view.h"
#include "services/service_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class FakeBackend : public Backend {
  public:
    static constexpr std::int64_t noon_us = 12LL * 3600 * 1'000'000;

    explicit FakeBackend(std::int64_t start_us = noon_us) : m_now_us(start_us) {}

    std::int64_t now_us() override {
        if (++m_reads_since_wait > 1'000'000) {
            throw ProgramExit{-2}; // the services spin on the clock instead of waiting
        }
        return m_now_us;
    }

    void wait_until(std::int64_t deadline_us) override {
        ++waits;
        m_reads_since_wait = 0;
        if (on_wait) {
            on_wait();
        }
        if (deadline_us > m_now_us) {
            std::int64_t until = deadline_us;
            if (!m_events.empty() && m_events.begin()->first < until) {
                until = std::max(m_events.begin()->first, m_now_us);
            }
            m_now_us = until;
            if (until == deadline_us) {
                m_now_us += wait_overshoot_us;
            }
        }
        if (m_now_us > give_up_us) {
            throw ProgramExit{-1}; // a wait that never ends
        }
        deliver_due_input();
    }

    void poll_input() override {
        ++polls;
        m_now_us += poll_cost_us;
        deliver_due_input();
    }

    void sound(std::span<const std::int16_t> samples) override {
        sounds.push_back({m_now_us, {samples.begin(), samples.end()}});
    }

    // The key arrives when the clock reaches `at_us`.
    void key_at(std::int64_t at_us, std::string key) { m_events.insert({at_us, std::move(key)}); }
    void break_at(std::int64_t at_us) { m_events.insert({at_us, break_event}); }

    struct Sound {
        std::int64_t start_us;
        std::vector<std::int16_t> samples;
    };
    std::vector<Sound> sounds;
    int waits = 0;
    int polls = 0;
    std::int64_t give_up_us = INT64_MAX;
    // A real device's timing: a wait that runs to its deadline wakes this much later, and each
    // poll comes this much after what came before it (the drawing of a step).
    std::int64_t wait_overshoot_us = 0;
    std::int64_t poll_cost_us = 0;
    std::function<void()> on_wait; // called as each wait begins

  private:
    inline static const std::string break_event = "break";

    void deliver_due_input() {
        while (!m_events.empty() && m_events.begin()->first <= m_now_us) {
            if (m_events.begin()->second == break_event) {
                press_break();
            } else {
                push_key(m_events.begin()->second);
            }
            m_events.erase(m_events.begin());
        }
    }

    std::int64_t m_now_us;
    int m_reads_since_wait = 0;
    std::multimap<std::int64_t, std::string> m_events;
};

// The characters of a text row as the screen holds them now, trailing blanks left out.
inline std::string screen_row_text(int row) {
    std::string text;
    for (int column = 1; column <= text_columns; ++column) {
        text += static_cast<char>(text_cell(row, column).character);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Rows `first` to `last` as screen_row_text gives them.
inline std::vector<std::string> screen_rows_text(int first, int last) {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) {
        rows.push_back(screen_row_text(row));
    }
    return rows;
}

inline int pixel(int x, int y) {
    return PictureView(screen_pixels()).at(x, y);
}

// Pixels of this colour in the rectangle from (x0, y0) to (x1, y1), both included.
inline int count(int colour, int x0 = 0, int y0 = 0, int x1 = screen_width - 1,
                 int y1 = screen_height - 1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            n += pixel(x, y) == colour;
        }
    }
    return n;
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { start_services(m_backend, false); }

  private:
    FakeBackend m_backend;
};

// Runs `statement` and expects it to stop the program with a non-zero status.
#define EXPECT_STOPS(statement)                                                                    \
    EXPECT_THROW(                                                                                  \
        {                                                                                          \
            try {                                                                                  \
                statement;                                                                         \
            } catch (const ProgramExit& exit) {                                                    \
                EXPECT_NE(exit.status, 0);                                                         \
                throw;                                                                             \
            }                                                                                      \
        },                                                                                         \
        ProgramExit)

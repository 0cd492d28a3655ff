// A backend that does nothing, for tests of the pure drawing and text services: the services are
// started on it afresh for every test.
#pragma once

#include "services/backend.h"
#include "services/service_state.h"

#include <gtest/gtest.h>

class FakeBackend : public Backend {
  public:
    std::int64_t now_us() override { return 0; }
    void wait_until(std::int64_t) override {}
    void poll_input() override {}
    void sound(std::span<const std::int16_t>) override {}
};

inline int pixel(int x, int y) {
    return screen_pixels()[y * screen_width + x];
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

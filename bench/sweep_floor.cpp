// The least the solar section's sweep can cost: an hour of its steps (60 a second) drawn plainly
// into a 640 x 480 array of colour numbers, with no services, clock or backend around them. Each
// step erases the last daily path, draws the new one and repaints the section's half circle and
// its four lines, as the program does; the half circle's pixels are worked out once.
// bench/sweep.sh sets the render tool's time for the same hour beside this one.
//   sweep_floor LATITUDE [TILT]
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr float radius = 150;
constexpr float pi = 3.14159265f;
std::array<std::uint8_t, width * height> picture{};

void plot(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) {
        picture[y * width + x] = colour;
    }
}

void line(float fx0, float fy0, float fx1, float fy1, std::uint8_t colour) {
    int x0 = static_cast<int>(std::nearbyint(fx0));
    int y0 = static_cast<int>(std::nearbyint(fy0));
    const int x1 = static_cast<int>(std::nearbyint(fx1));
    const int y1 = static_cast<int>(std::nearbyint(fy1));
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// The upper half of the midpoint circle, as offsets from its centre.
std::vector<std::array<int, 2>> half_circle() {
    std::vector<std::array<int, 2>> offsets;
    const auto keep = [&](int dx, int dy) {
        if (-dy >= 0) {
            offsets.push_back({dx, dy});
        }
    };
    int x = static_cast<int>(radius);
    int y = 0;
    int error = 1 - x;
    while (x >= y) {
        keep(x, y), keep(y, x), keep(-y, x), keep(-x, y);
        keep(-x, -y), keep(-y, -x), keep(y, -x), keep(x, -y);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    return offsets;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sweep_floor LATITUDE [TILT]\n");
        return 2;
    }
    const float latitude = std::strtof(argv[1], nullptr);
    const float tilt = argc > 2 ? std::strtof(argv[2], nullptr) : 23.5f;
    const float colatitude = (90 - latitude) * pi / 180;
    const float c = std::cos(colatitude);
    const float s = std::sin(colatitude);
    const float axis_dx = radius * s;
    const float axis_dy = radius * c;
    const auto offsets = half_circle();

    const auto started = std::chrono::steady_clock::now();
    float sweep = -tilt;
    float direction = 0.2f;
    float last[4] = {0, 0, 0, 0};
    for (int step = 0; step < 3600 * 60; ++step) {
        const float r = sweep * pi / 180;
        const float v = radius * std::sin(-r);
        const float u = radius * std::cos(-r);
        float x1 = -u * c + v * s;
        float y1 = u * s + v * c;
        float x2 = u * c + v * s;
        float y2 = -u * s + v * c;
        if (y1 >= 0 || y2 >= 0) {
            if (y1 * y2 < 0) {
                const float horizon_x = x1 - (x2 - x1) * y1 / (y2 - y1);
                if (y1 < 0) {
                    x1 = horizon_x, y1 = 0;
                }
                if (y2 < 0) {
                    x2 = horizon_x, y2 = 0;
                }
            }
            line(last[0] + 320, 300 - last[1], last[2] + 320, 300 - last[3], 0);
            line(x1 + 320, 300 - y1, x2 + 320, 300 - y2, sweep < 0 ? 3 : 2);
            for (const auto& [dx, dy] : offsets) {
                plot(320 + dx, 300 + dy, 15);
            }
            line(320 - radius, 300, 320 + radius, 300, 15);
            line(320, 300, axis_dx + 320, 300 - axis_dy, 9);
            line(320, 300, 320 - axis_dy, 300 - axis_dx, 14);
            last[0] = x1, last[1] = y1, last[2] = x2, last[3] = y2;
        }
        sweep += direction;
        if (sweep > tilt || sweep < -tilt) {
            direction = -direction;
            sweep += 2 * direction;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long lit = 0;
    for (const std::uint8_t pixel : picture) {
        lit += pixel != 0;
    }
    std::printf("%.3f s, %ld pixels lit\n", seconds, lit);
}

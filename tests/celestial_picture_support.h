// Reading the celestial vault picture: pixels by colour, without the text printed over them.
#pragma once

#include "platform/headless/headless.h"
#include "services/picture_view.h"
#include "services/services.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace celestial_test {

// Runs drawing steps on a fresh screen with no key pressed; the screen they leave.
inline Snapshot drawn(const std::function<void()>& steps) {
    RunOptions options;
    options.max_us = 60'000'000;
    options.on_wait = [](std::int64_t) {}; // no end at the first check for want of a script
    return run_headless(
               [&] {
                   set_mode();
                   clear_screen();
                   steps();
               },
               options)
        .final;
}

struct Pixel {
    int x = 0;
    int y = 0;
};

// The drawing alone: the pixels of every printed text cell read as background.
struct Picture {
    std::vector<std::uint8_t> pixels;

    explicit Picture(const Snapshot& snapshot) : pixels(snapshot.pixels) {
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                if (snapshot.cell(y / cell_height + 1, x / cell_width + 1).printed) {
                    MutablePictureView(pixels.data()).at(x, y) = 0;
                }
            }
        }
    }

    int at(int x, int y) const { return PictureView(pixels.data()).at(x, y); }
    int at(Pixel p) const { return at(p.x, p.y); }

    std::vector<Pixel> of_colour(int colour) const {
        std::vector<Pixel> found;
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                if (at(x, y) == colour) {
                    found.push_back({x, y});
                }
            }
        }
        return found;
    }

    // Some pixel of this colour within `reach` pixels (in x and in y) of (x, y).
    bool colour_near(int colour, float x, float y, int reach = 1) const {
        const int cx = static_cast<int>(std::lround(x));
        const int cy = static_cast<int>(std::lround(y));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = cx + dx;
                const int py = cy + dy;
                if (px >= 0 && px < screen_width && py >= 0 && py < screen_height &&
                    at(px, py) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

// These pixels split into 8-connected groups.
inline std::vector<std::vector<Pixel>> connected_groups(const std::vector<Pixel>& pixels) {
    std::vector<int> group(pixels.size(), -1);
    std::vector<std::vector<Pixel>> groups;
    for (std::size_t start = 0; start < pixels.size(); ++start) {
        if (group[start] >= 0) {
            continue;
        }
        const int id = static_cast<int>(groups.size());
        groups.emplace_back();
        std::vector<std::size_t> todo{start};
        group[start] = id;
        while (!todo.empty()) {
            const Pixel p = pixels[todo.back()];
            todo.pop_back();
            groups.back().push_back(p);
            for (std::size_t other = 0; other < pixels.size(); ++other) {
                if (group[other] < 0 && std::abs(pixels[other].x - p.x) <= 1 &&
                    std::abs(pixels[other].y - p.y) <= 1) {
                    group[other] = id;
                    todo.push_back(other);
                }
            }
        }
    }
    return groups;
}

} // namespace celestial_test

// Following a headless run through time: the text grid as it stood at every wait where it had
// changed, and where a given tune was played among the run's sounds.
#pragma once

#include "platform/headless/headless.h"
#include "services/service_state.h"
#include "services/services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The text grid at one wait of the program.
struct GridMoment {
    std::int64_t time_us = 0;
    std::array<TextCell, text_rows * text_columns> cells{};

    const TextCell& cell(int row, int column) const {
        return cells[(row - 1) * text_columns + column - 1];
    }
    std::string row_text(int row, int column = 1, int length = text_columns) const {
        std::string text;
        for (int c = column; c < column + length && c <= text_columns; ++c) {
            text += static_cast<char>(cell(row, c).character);
        }
        return text;
    }
    // True when nothing has been printed anywhere since the screen was last cleared.
    bool blank() const {
        return std::none_of(cells.begin(), cells.end(),
                            [](const TextCell& c) { return c.printed; });
    }
};

inline bool same_cells(const GridMoment& a, const GridMoment& b) {
    return std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(),
                      [](const TextCell& x, const TextCell& y) {
                          return x.character == y.character && x.colour == y.colour &&
                                 x.printed == y.printed;
                      });
}

// Call record() from RunOptions::on_wait; keeps one moment for every change of the grid.
class Timeline {
  public:
    void record(std::int64_t now_us) {
        GridMoment moment;
        moment.time_us = now_us;
        for (int row = 1; row <= text_rows; ++row) {
            for (int column = 1; column <= text_columns; ++column) {
                moment.cells[(row - 1) * text_columns + column - 1] = text_cell(row, column);
            }
        }
        if (m_moments.empty() || !same_cells(m_moments.back(), moment)) {
            m_moments.push_back(moment);
        }
    }
    const std::vector<GridMoment>& moments() const { return m_moments; }
    // Index of the first moment from `from` on that satisfies `test`, or moments().size().
    std::size_t find(const std::function<bool(const GridMoment&)>& test,
                     std::size_t from = 0) const {
        for (std::size_t i = from; i < m_moments.size(); ++i) {
            if (test(m_moments[i])) {
                return i;
            }
        }
        return m_moments.size();
    }

  private:
    std::vector<GridMoment> m_moments;
};

// Start times of every playing of `tune` among `sounds`: where the sound events of the tune played
// on its own recur with the same samples at the same spacing.
inline std::vector<std::int64_t> tune_starts(const std::vector<SoundEvent>& sounds,
                                             const std::string& tune) {
    RunOptions alone;
    alone.keys = "{WAIT 10}";
    const std::vector<SoundEvent> reference = run_headless([&] { play(tune); }, alone).sounds;
    std::vector<std::int64_t> starts;
    if (reference.empty()) {
        return starts;
    }
    for (std::size_t i = 0; i + reference.size() <= sounds.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < reference.size() && match; ++k) {
            match = sounds[i + k].samples == reference[k].samples &&
                    sounds[i + k].start_us - sounds[i].start_us ==
                        reference[k].start_us - reference[0].start_us;
        }
        if (match) {
            starts.push_back(sounds[i].start_us);
        }
    }
    return starts;
}

// Finds the colour-safe palettes: runs the program through every screen to learn which colours
// stand together, then, for the screen (black background, white lines) and for paper (white
// background, black lines), searches a cube of colours for the palette that keeps the rules of
// palette_rules.h and departs least from the standard colours. Prints both as C++ tables for
// services/palette.h, with the figures they reach.
//
//   solvardo-palette-search [LEVEL_STEP]
//
// LEVEL_STEP (default 5, a divisor of 255) is the distance between the cube's levels of red,
// green and blue: 5 takes a few minutes, 15 half a minute. The standard colours are candidates
// too.
#include "services/palette.h"
#include "shell/shell.h"
#include "tools/colour_vision/palette_rules.h"
#include "tools/colour_vision/screen_tour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace colour_vision;

namespace {

// The palettes keep the rules with this much to spare, so that no figure stands on the rule's
// edge, where another compiler's rounding might put it on the wrong side.
constexpr double margin = 0.05;

struct Candidate {
    Rgb rgb;
    std::array<Lab, 4> seen; // by vision
};

struct Problem {
    const char* name;
    Palette standard;
    ColourCompany company;
    std::vector<Candidate> cube;
};

bool compatible(const Problem& problem, int first, const Candidate& one, int second,
                const Candidate& other) {
    if (lab_distance(one.seen[0], other.seen[0]) < all_apart + margin) {
        return false;
    }
    if (problem.company.together(first, second)) {
        for (std::size_t vision = 0; vision < visions.size(); ++vision) {
            if (lab_distance(one.seen[vision], other.seen[vision]) < together_apart + margin) {
                return false;
            }
        }
    }
    return true;
}

Candidate candidate(const Rgb& rgb) {
    Candidate made{rgb, {}};
    for (std::size_t vision = 0; vision < visions.size(); ++vision) {
        made.seen[vision] = cielab(rgb, visions[vision]);
    }
    return made;
}

// A palette whose colours 1 to 14 lie within `departure` of their standard colours and keep the
// rules, found by backtracking with forward checking, the most constrained colour first and each
// colour's candidates nearest first.
class Search {
  public:
    Search(const Problem& problem, double departure) : m_problem(problem) {
        const Candidate background_colour = candidate(problem.standard[0]);
        const Candidate lines = candidate(problem.standard[15]);
        for (int colour = 1; colour < 15; ++colour) {
            std::vector<std::pair<double, int>> near;
            const Lab standard = cielab(problem.standard[colour]);
            for (std::size_t i = 0; i < problem.cube.size(); ++i) {
                const Candidate& c = problem.cube[i];
                const double distance = lab_distance(c.seen[0], standard);
                if (distance > departure || !compatible(problem, colour, c, 0, background_colour) ||
                    !compatible(problem, colour, c, 15, lines)) {
                    continue;
                }
                if (problem.company.together(colour, background) &&
                    contrast(c.rgb, problem.standard[0]) < least_contrast + margin / 10) {
                    continue;
                }
                near.push_back({distance, int(i)});
            }
            std::sort(near.begin(), near.end());
            for (const auto& [distance, index] : near) {
                m_domains[colour].push_back(index);
            }
        }
    }

    std::optional<Palette> solve() {
        if (!narrow_to_supported() || !place(m_domains)) {
            return std::nullopt;
        }
        Palette palette = m_problem.standard;
        for (int colour = 1; colour < 15; ++colour) {
            palette[colour] = m_problem.cube[std::size_t(m_chosen[colour])].rgb;
        }
        return palette;
    }

  private:
    using Domains = std::array<std::vector<int>, 16>;

    // Drops every candidate of a colour that no candidate of some other colour can stand beside,
    // until none is dropped (arc consistency): false when a colour is left without candidates, so
    // that a departure too small is mostly seen without a search.
    bool narrow_to_supported() {
        for (bool dropped = true; dropped;) {
            dropped = false;
            for (int colour = 1; colour < 15; ++colour) {
                for (int other = 1; other < 15; ++other) {
                    if (other == colour) {
                        continue;
                    }
                    std::vector<int>& own = m_domains[colour];
                    const std::size_t before = own.size();
                    std::erase_if(own, [&](int index) {
                        const Candidate& one = m_problem.cube[std::size_t(index)];
                        for (int option : m_domains[other]) {
                            if (compatible(m_problem, colour, one, other,
                                           m_problem.cube[std::size_t(option)])) {
                                return false;
                            }
                        }
                        return true;
                    });
                    if (own.empty()) {
                        return false;
                    }
                    dropped = dropped || own.size() != before;
                }
            }
        }
        return true;
    }

    bool place(const Domains& domains) {
        int colour = -1;
        for (int c = 1; c < 15; ++c) {
            if (m_chosen[c] < 0 && (colour < 0 || domains[c].size() < domains[colour].size())) {
                colour = c;
            }
        }
        if (colour < 0) {
            return true;
        }
        for (int index : domains[colour]) {
            const Candidate& chosen = m_problem.cube[std::size_t(index)];
            Domains narrowed;
            bool empty = false;
            for (int other = 1; other < 15 && !empty; ++other) {
                if (other == colour || m_chosen[other] >= 0) {
                    continue;
                }
                for (int option : domains[other]) {
                    if (compatible(m_problem, colour, chosen, other,
                                   m_problem.cube[std::size_t(option)])) {
                        narrowed[other].push_back(option);
                    }
                }
                empty = narrowed[other].empty();
            }
            if (empty) {
                continue;
            }
            m_chosen[colour] = index;
            if (place(narrowed)) {
                return true;
            }
            m_chosen[colour] = -1;
        }
        return false;
    }

    const Problem& m_problem;
    Domains m_domains;
    std::array<int, 16> m_chosen = [] {
        std::array<int, 16> none{};
        none.fill(-1);
        return none;
    }();
};

// The least departure, to a hundredth, at which a palette keeps the rules.
std::optional<Palette> least_departing(const Problem& problem) {
    double low = 0, high = 100;
    std::optional<Palette> best = Search(problem, high).solve();
    if (!best) {
        return std::nullopt;
    }
    while (high - low > 0.01) {
        const double middle = (low + high) / 2;
        const auto found = Search(problem, middle).solve();
        std::fprintf(stderr, "%s: departure %.3f %s\n", problem.name, middle,
                     found ? "kept" : "not kept");
        if (found) {
            best = found;
            high = middle;
        } else {
            low = middle;
        }
    }
    return best;
}

void print(const Problem& problem, const Palette& palette) {
    std::printf("// %s: largest departure from the standard colours %.2f\n", problem.name,
                largest_departure(palette, problem.standard));
    for (int colour = 0; colour < 16; ++colour) {
        std::printf("    {%d, %d, %d}, // %d, %.1f from the standard colour\n", palette[colour].red,
                    palette[colour].green, palette[colour].blue, colour,
                    delta_e(palette[colour], problem.standard[colour]));
    }
    double closest = 1000;
    for (int first = 0; first < 16; ++first) {
        for (int second = first + 1; second < 16; ++second) {
            if (problem.company.together(first, second)) {
                for (Vision vision : visions) {
                    closest = std::min(closest, delta_e(palette[first], palette[second], vision));
                }
            }
        }
    }
    std::printf("// closest two colours on one screen, under any vision: %.1f apart\n", closest);
    for (const RuleBreak& broken : rule_breaks(palette, problem.company)) {
        std::printf("// breaks %s\n", describe(broken).c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const int step = argc > 1 ? std::atoi(argv[1]) : 5;
    if (step <= 0 || 255 % step != 0) {
        std::fprintf(stderr, "usage: solvardo-palette-search [LEVEL_STEP dividing 255]\n");
        return 2;
    }
    ColourCompany company;
    for (const TourLeg& leg : tour_legs()) {
        company.add(colours_together(leg, run_program));
        std::fprintf(stderr, "toured %s\n", leg.name.c_str());
    }
    std::printf("// colour pairs shown together:");
    for (int first = 0; first < 16; ++first) {
        for (int second = first + 1; second < 16; ++second) {
            if (company.together(first, second)) {
                std::printf(" %d-%d", first, second);
            }
        }
    }
    std::printf("\n");

    std::vector<Candidate> cube;
    for (int red = 0; red <= 255; red += step) {
        for (int green = 0; green <= 255; green += step) {
            for (int blue = 0; blue <= 255; blue += step) {
                cube.push_back(
                    candidate({std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}));
            }
        }
    }
    for (const Palette* standard : {&display_colours, &paper_colours}) {
        for (const Rgb& colour : *standard) {
            cube.push_back(candidate(colour));
        }
    }
    int status = 0;
    for (Problem problem : {Problem{"screen", display_colours, company, cube},
                            Problem{"paper", paper_colours, company, cube}}) {
        if (const auto palette = least_departing(problem)) {
            print(problem, *palette);
        } else {
            std::printf("// %s: no palette keeps the rules\n", problem.name);
            status = 1;
        }
    }
    return status;
}

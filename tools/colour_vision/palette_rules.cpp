/*
 * Reduces pictures to 16-bit masks of the colour numbers in them, gathers from the masks which
 * colours share a screen, and checks a palette against the rules for those pairs. The two picture
 * readers give the same mask for the same picture, but colours_in starts afresh while
 * PictureColours keeps the last picture and its counts between calls. ColourCompany only ever
 * gains pairs, so it should hold all screens before rule_breaks reads it.
 */
#include "tools/colour_vision/palette_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace colour_vision {

// Colours 0, 2 and 3 make the mask 13, which is merged into entries 0, 2 and 3. The table stays
// symmetric, and a shown colour is also its own companion. Colours seen only on separate screens
// stay unpaired.
void ColourCompany::add_screen(std::uint16_t colours) {
    m_shown |= colours;
    for (int colour = 0; colour < 16; ++colour) {
        if ((colours >> colour) & 1) {
            m_with[colour] |= colours;
        }
    }
}

void ColourCompany::add(const ColourCompany& other) {
    m_shown |= other.m_shown;
    for (int colour = 0; colour < 16; ++colour) {
        m_with[colour] |= other.m_with[colour];
    }
}

std::uint16_t colours_in(const std::uint8_t* pixels) {
    // Eight counters side by side are faster than one: no store waits for the one before.
    std::array<std::array<bool, 16>, 8> seen{};
    // 640 x 480 is a multiple of 8, so the last group of eight ends exactly at the picture's end.
    const int count = screen_width * screen_height;
    for (int i = 0; i < count; i += 8) {
        for (int lane = 0; lane < 8; ++lane) {
            seen[lane][pixels[i + lane] & 15] = true;
        }
    }
    std::uint16_t colours = 0;
    for (int colour = 0; colour < 16; ++colour) {
        for (const auto& lane : seen) {
            if (lane[colour]) {
                colours |= std::uint16_t(1u << colour);
            }
        }
    }
    return colours;
}

// Between calls m_counts holds the number of pixels of each colour in m_last, so a colour's bit
// drops out when its last pixel is painted over.
std::uint16_t PictureColours::next(const std::uint8_t* pixels) {
    const std::size_t count = std::size_t(screen_width) * screen_height;
    if (m_last.empty()) {
        m_last.assign(pixels, pixels + count);
        for (std::uint8_t colour : m_last) {
            ++m_counts[colour & 15];
        }
    } else {
        for (std::size_t i = 0; i < count; i += 8) {
            std::uint64_t before, now;
            std::memcpy(&before, &m_last[i], 8);
            std::memcpy(&now, pixels + i, 8);
            if (before == now) {
                continue;
            }
            for (std::size_t lane = i; lane < i + 8; ++lane) {
                // The old pixel must leave the counts before m_last is overwritten. Unchanged
                // pixels in the group cancel out.
                --m_counts[m_last[lane] & 15];
                ++m_counts[pixels[lane] & 15];
                m_last[lane] = pixels[lane];
            }
        }
    }
    std::uint16_t colours = 0;
    for (int colour = 0; colour < 16; ++colour) {
        if (m_counts[colour] > 0) {
            colours |= std::uint16_t(1u << colour);
        }
    }
    return colours;
}

std::string describe(const RuleBreak& broken) {
    char text[120];
    if (broken.rule == 'b') {
        std::snprintf(text, sizeof text,
                      "(b) colour %d has a contrast of %.2f : 1 against colour %d", broken.first,
                      broken.figure, broken.second);
    } else {
        // The name is a string_view, which need not end in a null; the temporary string supplies
        // one for %s.
        std::snprintf(text, sizeof text, "(%c) colours %d and %d are %.1f apart under %s",
                      broken.rule, broken.first, broken.second, broken.figure,
                      std::string(vision_name(broken.vision)).c_str());
    }
    return text;
}

// One pair can yield up to five breaks: rule (a) once per vision, and rule (c). A figure exactly
// at a limit passes.
std::vector<RuleBreak> rule_breaks(const Palette& palette, const ColourCompany& company) {
    std::vector<RuleBreak> breaks;
    for (int first = 0; first < 16; ++first) {
        for (int second = first + 1; second < 16; ++second) {
            if (company.together(first, second)) {
                for (Vision vision : visions) {
                    const double apart = delta_e(palette[first], palette[second], vision);
                    if (apart < together_apart) {
                        breaks.push_back({'a', first, second, vision, apart});
                    }
                }
            }
            // Outside the test for company, because rule (c) also binds colours that never meet.
            const double apart = delta_e(palette[first], palette[second]);
            if (apart < all_apart) {
                breaks.push_back({'c', first, second, Vision::normal, apart});
            }
        }
    }
    for (int colour = 0; colour < 16; ++colour) {
        // The background counts as its own companion, so without the first test it would be
        // reported with a contrast of 1.
        if (colour != background && company.together(colour, background)) {
            const double ratio = contrast(palette[colour], palette[background]);
            if (ratio < least_contrast) {
                breaks.push_back({'b', colour, background, Vision::normal, ratio});
            }
        }
    }
    return breaks;
}

// Takes the maximum, not the mean: departures of 2, 9 and 4 give 9. Identical palettes give 0.
double largest_departure(const Palette& palette, const Palette& standard) {
    double largest = 0;
    for (std::size_t colour = 0; colour < palette.size(); ++colour) {
        largest = std::max(largest, delta_e(palette[colour], standard[colour]));
    }
    return largest;
}

} // namespace colour_vision

// The rules a colour-safe palette keeps, checked against the colours that the program's screens
// show together:
//   (a) two colours on one screen, the background included, are at least 20 apart (CIELAB delta E)
//       under normal vision and under each of protanopia, deuteranopia and tritanopia;
//   (b) every colour drawn on the background has a contrast of at least 3 : 1 against it;
//   (c) all 16 colours are at least 10 apart under normal vision, shown together or not, so that
//       a picture's colours can be read back as colour numbers.
// Among the palettes that keep them, the chosen one departs least from the standard colours: its
// largest normal-vision distance from the standard colour of the same number is the smallest.
#pragma once

#include "services/palette.h"
#include "services/service_state.h"
#include "tools/colour_vision/colour_vision.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace colour_vision {

inline constexpr double together_apart = 20;
inline constexpr double least_contrast = 3;
inline constexpr double all_apart = 10;
inline constexpr int background = 0;

// Which colour numbers have stood together on one screen.
class ColourCompany {
  public:
    // One screen's colours: bit n set when colour number n shows.
    void add_screen(std::uint16_t colours);
    void add(const ColourCompany& other);
    bool together(int first, int second) const { return (m_with[first] >> second) & 1; }
    // Every colour that showed on any screen.
    std::uint16_t shown() const { return m_shown; }
    bool operator==(const ColourCompany&) const = default;

  private:
    std::array<std::uint16_t, 16> m_with{};
    std::uint16_t m_shown = 0;
};

// The colour numbers in a 640 x 480 picture, as bits.
std::uint16_t colours_in(const std::uint8_t* pixels);

// The colour numbers of one picture after another, as bits: each picture is compared with the one
// before, eight pixels at a time, and only the pixels that changed are counted again, which is
// quicker than colours_in when a step of a drawing changes a few lines.
class PictureColours {
  public:
    std::uint16_t next(const std::uint8_t* pixels);

  private:
    std::vector<std::uint8_t> m_last;
    std::array<int, 16> m_counts{};
};

struct RuleBreak {
    char rule = 'a'; // 'a', 'b' or 'c' as above
    int first = 0, second = 0;
    Vision vision = Vision::normal;
    double figure = 0; // the distance or the contrast found
};
// "(a) colours 3 and 7 are 6.3 apart under protanopia".
std::string describe(const RuleBreak& broken);

// Every way `palette` breaks the rules on screens showing the colours of `company`.
std::vector<RuleBreak> rule_breaks(const Palette& palette, const ColourCompany& company);

// The largest normal-vision distance between a colour of `palette` and the same number's colour
// in `standard`.
double largest_departure(const Palette& palette, const Palette& standard);

} // namespace colour_vision

// The sharp scaling of the desktop window and the page: the box the picture fills, the painting
// held against the plain reference model within one unit per channel, the centre of every picture
// pixel nearest to its own colour (shrunk: not black where the pixel is lit), exact repetition at
// whole factors, and changed areas that repaint all that blending reaches.
#include "platform/scaling/sharp_scaling.h"
#include "platform/scaling/window_scaling.h"
#include "platform/window_options/scaling_option.h"
#include "services/palette.h"
#include "support_sharp_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

constexpr int picture_width = 640;
constexpr int picture_height = 480;

// A picture of known pixels: a grid of 1-pixel lines, a checkerboard of single pixels, isolated
// pixels on black, and a band of all 16 colours side by side.
std::vector<std::uint8_t> known_picture() {
    std::vector<std::uint8_t> picture(picture_width * picture_height, 1);
    for (int y = 0; y < picture_height; ++y) {
        for (int x = 0; x < picture_width; ++x) {
            std::uint8_t& pixel = picture[y * picture_width + x];
            if (x < 320 && y < 240) {
                pixel = (x % 7 == 0 || y % 5 == 0) ? 15 : 1;
            } else if (x >= 320 && y < 240) {
                pixel = (x + y) % 2 == 0 ? 14 : 0;
            } else if (x < 320) {
                pixel = (x % 6 == 3 && y % 6 == 3) ? 12 : 0;
            } else {
                pixel = static_cast<std::uint8_t>((x / 3 + y / 17) % 16);
            }
        }
    }
    return picture;
}

RgbImage as_rgb(const std::vector<std::uint8_t>& picture) {
    RgbImage image(picture_width, picture_height);
    for (int y = 0; y < picture_height; ++y) {
        for (int x = 0; x < picture_width; ++x) {
            const Rgb& colour = display_colours[picture[y * picture_width + x]];
            std::uint8_t* pixel = image.at(x, y);
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
        }
    }
    return image;
}

BlendPalette xrgb_palette() {
    return blend_palette(display_colours, {});
}

// A window buffer of 32-bit pixels, 0x00RRGGBB, filled with a colour no painting makes.
struct Window {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    Window(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xFF000000) {}
    PixelTarget target() {
        return {reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, 4, width, height};
    }
    RgbImage part(const WindowRect& box) const {
        RgbImage image(box.width, box.height);
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                const std::uint32_t value = pixels[(box.y + y) * width + box.x + x];
                std::uint8_t* pixel = image.at(x, y);
                pixel[0] = static_cast<std::uint8_t>(value >> 16);
                pixel[1] = static_cast<std::uint8_t>(value >> 8);
                pixel[2] = static_cast<std::uint8_t>(value);
            }
        }
        return image;
    }
};

struct Screen {
    const char* name;
    int width;
    int height;
    WindowRect box;
    // Just above 1 x, a picture pixel 1.1 window pixels wide may have its centre's window pixel
    // blended from both sides: beside the corner of two lines it is then nearer to the lines.
    // That is the scaling as defined, and no classroom screen comes near it.
    bool centres_nearest = true;
    // Shrunk to half or more, a lit pixel weighs at least a sixteenth of its centre's window pixel.
    bool lit_centres_shown = true;
};

// The classroom's screens, and two at a whole factor.
const Screen screens[] = {
    {"projector_1024x768", 1024, 768, {0, 0, 1024, 768}},
    {"projector_1280x800", 1280, 800, {106, 0, 1067, 800}},
    {"laptop_1366x768", 1366, 768, {171, 0, 1024, 768}},
    {"full_hd_1920x1080", 1920, 1080, {240, 0, 1440, 1080}},
    {"quad_hd_2560x1440", 2560, 1440, {320, 0, 1920, 1440}},
    {"ultra_hd_3840x2160", 3840, 2160, {480, 0, 2880, 2160}},
    {"whole_factor_1280x1024", 1280, 1024, {0, 32, 1280, 960}},
    {"whole_factor_1920x1440", 1920, 1440, {0, 0, 1920, 1440}},
    {"narrow_700x900", 700, 900, {0, 187, 700, 525}, false},
    // Below the picture's size (a netbook's page, a phone's, half the size, less than half).
    {"shrunk_625x468", 625, 468, {0, 0, 624, 468}, false},
    {"shrunk_390x844", 390, 844, {0, 275, 390, 293}, false},
    {"shrunk_320x240", 320, 240, {0, 0, 320, 240}, false},
    {"shrunk_200x150", 200, 150, {0, 0, 200, 150}, false, false},
};

class SharpScalingOn : public testing::TestWithParam<Screen> {};

TEST_P(SharpScalingOn, FillsTheLargestFourToThreeBoxCentred) {
    const Screen& screen = GetParam();
    EXPECT_EQ(fill_box_for_window(screen.width, screen.height), screen.box);
}

TEST_P(SharpScalingOn, MatchesTheReferenceAndKeepsEveryPixelNearestAtItsCentre) {
    const Screen& screen = GetParam();
    const std::vector<std::uint8_t> picture = known_picture();
    const SharpScaler scaler(screen.width, screen.height);
    Window window(screen.width, screen.height);
    scaler.paint(window.target(), PictureView(picture.data()), xrgb_palette(), whole_picture);

    const RgbImage shown = window.part(scaler.box());
    const RgbImage source = as_rgb(picture);
    const RgbImage reference = reference_sharp_scaled(source, shown.width, shown.height);
    const bool whole_factor = shown.width % picture_width == 0 &&
                              shown.width / picture_width == shown.height / picture_height;
    EXPECT_LE(largest_difference(shown, reference), whole_factor ? 0 : 1);
    if (screen.centres_nearest) {
        EXPECT_EQ(first_centre_not_nearest(source, shown), "");
    }
    if (screen.lit_centres_shown) {
        EXPECT_EQ(first_lit_centre_black(source, shown), "");
    }
    // Outside the box nothing is painted.
    std::size_t painted = 0;
    for (std::uint32_t pixel : window.pixels) {
        painted += (pixel >> 24) == 0 ? 1 : 0;
    }
    EXPECT_EQ(painted, static_cast<std::size_t>(shown.width) * shown.height);
}

TEST_P(SharpScalingOn, RepaintsAllThatAChangedAreaReaches) {
    const Screen& screen = GetParam();
    std::vector<std::uint8_t> picture = known_picture();
    const SharpScaler scaler(screen.width, screen.height);
    const BlendPalette palette = xrgb_palette();
    Window window(screen.width, screen.height);
    scaler.paint(window.target(), PictureView(picture.data()), palette, whole_picture);

    // Single pixels and blocks, at the picture's edges too, changed to a colour of their own.
    const PictureRect changes[] = {{0, 0, 1, 1},     {639, 479, 1, 1}, {100, 50, 1, 1},
                                   {331, 17, 7, 23}, {0, 300, 640, 2}, {500, 0, 1, 480}};
    const MutablePictureView view(picture.data());
    for (const PictureRect& change : changes) {
        for (int y = change.y; y < change.bottom(); ++y) {
            std::memset(view.row(y) + change.x, 10, static_cast<std::size_t>(change.width));
        }
        scaler.paint(window.target(), view, palette, change);
    }
    Window whole(screen.width, screen.height);
    scaler.paint(whole.target(), PictureView(picture.data()), palette, whole_picture);
    EXPECT_TRUE(window.pixels == whole.pixels);

    // A pixel's area reaches no further than the window pixels beside its own.
    const WindowRect reach = scaler.window_rect_of({100, 50, 1, 1});
    const int most_across = 2 + (scaler.box().width + picture_width - 1) / picture_width;
    const int most_down = 2 + (scaler.box().height + picture_height - 1) / picture_height;
    EXPECT_GT(reach.width, 0);
    EXPECT_LE(reach.width, most_across);
    EXPECT_LE(reach.height, most_down);
}

INSTANTIATE_TEST_SUITE_P(Screens, SharpScalingOn, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

// An isolated pixel at 1.6 x lands between window pixels in both directions, and still shows.
TEST(SharpScaling, AnIsolatedPixelAtOnePointSixStaysNearestItsColour) {
    std::vector<std::uint8_t> picture(picture_width * picture_height, 0);
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 10; ++x) {
            picture[y * picture_width + x] = 15;
        }
    }
    picture[5 * picture_width + 5] = 0; // a black dot in white
    picture[100 * picture_width + 203] = 15;
    picture[101 * picture_width + 207] = 12; // and two dots on black
    const SharpScaler scaler(1024, 768);
    Window window(1024, 768);
    scaler.paint(window.target(), PictureView(picture.data()), xrgb_palette(), whole_picture);
    const RgbImage shown = window.part(scaler.box());
    EXPECT_EQ(first_centre_not_nearest(as_rgb(picture), shown), "");
    // The dot at (203, 100) starts a third of the way into window column 324: it is blended.
    const std::vector<AxisSample> columns = axis_samples(picture_width, 1024);
    EXPECT_NE(columns[324].weight, 0);
    EXPECT_NE(columns[324].first, columns[324].second);
}

TEST(SharpScaling, AtAWholeFactorEverySampleLiesInsideOnePixel) {
    for (const int factor : {1, 2, 3, 4}) {
        const std::vector<AxisSample> samples = axis_samples(640, 640 * factor);
        for (std::size_t at = 0; at < samples.size(); ++at) {
            ASSERT_EQ(samples[at].first, at / factor) << "factor " << factor << " at " << at;
            ASSERT_EQ(samples[at].second, samples[at].first);
            ASSERT_EQ(samples[at].weight, 0);
        }
    }
}

// Shrunk, every picture pixel takes part in some window pixel (down to half the size), and each
// window pixel's shares add up to the whole.
TEST(SharpScaling, ShrunkEveryPixelCountsAndTheSharesAddUp) {
    for (const auto& [source, target] :
         {std::pair{640, 625}, {480, 468}, {640, 390}, {480, 293}, {640, 320}, {640, 200}}) {
        const std::vector<AxisSample> samples = axis_samples(source, target);
        std::vector<bool> taken(static_cast<std::size_t>(source), false);
        for (const AxisSample& sample : samples) {
            ASSERT_EQ(sample.weight + sample.third_weight <= full_weight, true);
            ASSERT_LE(last_of(sample) - sample.first, 2) << source << " to " << target;
            taken[sample.first] =
                taken[sample.first] || sample.weight + sample.third_weight < full_weight;
            taken[sample.second] = taken[sample.second] || sample.weight != 0;
            if (sample.third_weight != 0) {
                taken[sample.second + 1u] = true;
            }
        }
        if (target * 2 >= source) {
            EXPECT_EQ(std::count(taken.begin(), taken.end(), false), 0)
                << source << " to " << target;
        }
    }
}

// The exact choice paints a whole factor however large the window: 1366 x 768 shows 640 x 480.
TEST(WindowScaling, ExactKeepsTheLargestWholeFactor) {
    const std::vector<std::uint8_t> picture = known_picture();
    const BlendPalette palette = xrgb_palette();
    Window window(1366, 768);
    const WindowScaling exact(Scaling::exact, 1366, 768);
    exact.paint(window.target(), PictureView(picture.data()), palette, whole_picture);
    const WindowRect all = exact.window_rect_of(window.target(), whole_picture);
    EXPECT_EQ(all.x, 363);
    EXPECT_EQ(all.y, 144);
    EXPECT_EQ(all.width, 640);
    EXPECT_EQ(all.height, 480);
    EXPECT_EQ(largest_difference(window.part({363, 144, 640, 480}), as_rgb(picture)), 0);

    const WindowScaling fill(Scaling::fill, 1366, 768);
    const WindowRect filled = fill.window_rect_of(window.target(), whole_picture);
    EXPECT_EQ(filled.x, 171);
    EXPECT_EQ(filled.width, 1024);
    EXPECT_EQ(filled.height, 768);

    // Below the picture's size both choices shrink it into the largest 4 : 3 that fits.
    Window small(625, 468);
    for (const Scaling scaling : {Scaling::exact, Scaling::fill}) {
        const WindowScaling shrunk(scaling, 625, 468);
        const WindowRect box = shrunk.window_rect_of(small.target(), whole_picture);
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.width, 624);
        EXPECT_EQ(box.height, 468);
        shrunk.paint(small.target(), PictureView(picture.data()), palette, whole_picture);
        EXPECT_EQ(first_lit_centre_black(as_rgb(picture), small.part({0, 0, 624, 468})), "");
    }
}

// --scaling takes fill or exact, in those words; fill when it is not given.
TEST(ScalingOption, TakesFillOrExactAndRefusesTheRest) {
    struct Case {
        std::vector<std::string> arguments;
        Scaling chosen;
        std::string complaint; // the first line on standard error
    };
    const Case cases[] = {
        {{}, Scaling::fill, ""},
        {{"--scaling", "exact"}, Scaling::exact, ""},
        {{"--scaling=fill"}, Scaling::fill, ""},
        {{"--scaling", "Exact"},
         Scaling::fill,
         "solvaren: --scaling is fill or exact, not \"Exact\""},
        {{"--scaling="}, Scaling::fill, "solvaren: --scaling is fill or exact, not \"\""},
        {{"--scaling"}, Scaling::fill, "solvaren: --scaling needs a value (MODE)"},
    };
    for (const Case& test : cases) {
        Scaling scaling = Scaling::fill;
        const CommandLine line{"solvaren", "", {scaling_option(scaling)}, ""};
        std::ostringstream output;
        std::ostringstream errors;
        const std::optional<int> status = handle_command_line(line, test.arguments, output, errors);
        const std::string complaint = errors.str().substr(0, errors.str().find('\n'));
        EXPECT_EQ(complaint, test.complaint);
        EXPECT_EQ(status.has_value(), !test.complaint.empty());
        if (test.complaint.empty()) {
            EXPECT_EQ(scaling, test.chosen);
        }
    }
}

} // namespace

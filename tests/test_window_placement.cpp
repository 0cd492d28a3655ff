// Where the desktop program's first window goes: the largest whole scale at which the window
// and its frame fit the usable area, at least 1, centred; a window too large keeps its frame's
// top left corner in the area.
#include "platform/window_options/window_placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    MonitorRect usable;
    FrameBorders frame;
    WindowPlacement expected;
};

class FirstWindow : public testing::TestWithParam<PlacementCase> {};

TEST_P(FirstWindow, FitsWithItsFrameAndIsCentred) {
    const PlacementCase& example = GetParam();
    const WindowPlacement placed = place_first_window(example.usable, example.frame);
    EXPECT_EQ(placed.scale, example.expected.scale);
    EXPECT_EQ(placed.width, example.expected.width);
    EXPECT_EQ(placed.height, example.expected.height);
    EXPECT_EQ(placed.x, example.expected.x);
    EXPECT_EQ(placed.y, example.expected.y);
}

// Frames as openbox draws them: a 20-pixel title bar, a pixel on the sides, 5 below.
constexpr FrameBorders openbox = {20, 1, 5, 1};

INSTANTIATE_TEST_SUITE_P(
    Desktops, FirstWindow,
    testing::Values(
        // Without a frame the whole usable area counts: 960 rows fit 1024 at scale 2.
        PlacementCase{"no_frame", {0, 0, 1280, 1024}, {}, {0, 32, 2, 1280, 960}},
        // A 40-pixel panel leaves 984 rows: 960 and the frame's 25 do not fit, scale 1 does.
        PlacementCase{"panel_and_frame", {0, 0, 1280, 984}, openbox, {320, 259, 1, 640, 480}},
        PlacementCase{"room_for_two", {0, 0, 1400, 1060}, openbox, {60, 57, 2, 1280, 960}},
        // The usable area need not start at the corner: a panel on the top and on the left.
        PlacementCase{"offset_area", {64, 30, 2496, 1570}, openbox, {352, 102, 3, 1920, 1440}},
        // The width decides as well as the height.
        PlacementCase{"narrow", {0, 0, 1281, 2000}, openbox, {320, 767, 1, 640, 480}},
        // Too small even at scale 1: the title bar stays in the area.
        PlacementCase{"too_small", {0, 0, 640, 448}, openbox, {1, 20, 1, 640, 480}},
        PlacementCase{"tiny_offset", {10, 24, 320, 200}, openbox, {11, 44, 1, 640, 480}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

} // namespace

#include "platform/headless/picture_scale.h"
#include "platform/headless/png_writer.h"
#include "tests/support_images.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(PictureScale, WidenRowRepeatsEveryPixel) {
    const std::uint8_t row[] = {3, 0, 15};
    std::uint8_t widened[9] = {};
    widen_row(row, 3, 3, widened);
    EXPECT_EQ(std::vector<std::uint8_t>(widened, widened + 9),
              (std::vector<std::uint8_t>{3, 3, 3, 0, 0, 0, 15, 15, 15}));
}

TEST(PictureScale, AnEnlargedPngIsTheSamePictureWithEachPixelASquare) {
    Snapshot snapshot;
    snapshot.pixels.assign(screen_width * screen_height, 0);
    for (int x = 0; x < screen_width; ++x) {
        snapshot.pixels[std::size_t(7 + x % 5) * screen_width + x] =
            static_cast<std::uint8_t>(x % 16);
    }
    snapshot.pixels.back() = 15;
    const std::string path =
        (fs::temp_directory_path() / ("solvardo-scale-" + std::to_string(getpid()) + ".png"))
            .string();
    for (int scale : {min_picture_scale, 2, 3, max_picture_scale}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::string error;
        ASSERT_TRUE(write_png(path, snapshot, error, scale)) << error;
        const PngImage image = read_png(path);
        EXPECT_EQ(image.width, 640u * scale);
        EXPECT_EQ(image.height, 480u * scale);
        EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
        ASSERT_EQ(image.palette.size(), 16u);
        for (int colour = 0; colour < 16; ++colour) {
            EXPECT_EQ(image.palette[colour], display_palette()[colour]);
        }
        EXPECT_EQ(image.pixels, enlarged(snapshot.pixels, scale));
    }
    fs::remove(path);
}

} // namespace

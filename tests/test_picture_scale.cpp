/*
 * Checks that enlarging repeats colour numbers without changing them, first on one row in memory
 * and then on a whole picture written as a PNG and read back. The PNG goes through one file in the
 * fixture's folder, rewritten at each scale, and is compared with the same pixels enlarged by the
 * test support.
 */
#include "platform/common/picture_scale.h"
#include "platform/render/png_writer.h"
#include "services/picture_view.h"
#include "tests/support_files.h"
#include "tests/support_images.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

// Pictures enlarged in memory, and written as files in a folder of the test's own.
class PictureScale : public FolderTest {};

TEST_F(PictureScale, WidenRowRepeatsEveryPixel) {
    const std::uint8_t row[] = {3, 0, 15};
    std::uint8_t widened[9] = {};
    widen_row(row, 3, 3, widened);
    EXPECT_EQ(std::vector<std::uint8_t>(widened, widened + 9),
              (std::vector<std::uint8_t>{3, 3, 3, 0, 0, 0, 15, 15, 15}));
}

TEST_F(PictureScale, AnEnlargedPngIsTheSamePictureWithEachPixelASquare) {
    Snapshot snapshot;
    snapshot.pixels.assign(screen_width * screen_height, 0);
    for (int x = 0; x < screen_width; ++x) {
        // The marks step down over rows 7 to 11 as x grows, so neighbouring rows differ and a row
        // repeated in the wrong place shows.
        MutablePictureView(snapshot.pixels.data()).at(x, 7 + x % 5) =
            static_cast<std::uint8_t>(x % 16);
    }
    // Marks the bottom right corner, which a lost last row or column would drop.
    snapshot.pixels.back() = 15;
    const std::string file = path("scale.png");
    for (int scale : {min_picture_scale, 2, 3, max_picture_scale}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::string error;
        OutputFile out;
        ASSERT_TRUE(out.open(file, error) && write_png(out, snapshot, error, scale)) << error;
        const PngImage image = read_png(file);
        EXPECT_EQ(image.width, 640u * scale);
        EXPECT_EQ(image.height, 480u * scale);
        EXPECT_EQ(image.colour_type, PNG_COLOR_TYPE_PALETTE);
        ASSERT_EQ(image.palette.size(), 16u);
        for (int colour = 0; colour < 16; ++colour) {
            EXPECT_EQ(image.palette[colour], display_colours[colour]);
        }
        EXPECT_EQ(image.pixels, enlarged(snapshot.pixels, scale));
    }
}

} // namespace

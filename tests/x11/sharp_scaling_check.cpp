// Checks a screenshot of the desktop window in full screen against the picture it shows: the
// picture stands in the largest 4 : 3 box that fits the screen (fill) or at the largest whole
// factor (exact), centred, with black around it; inside, it equals the plain model of sharp
// scaling within one unit per channel (exactly at a whole factor), and the centre of every
// picture pixel is nearer to its colour than to any differing neighbour's.
// Usage: sharp_scaling_check fill|exact PICTURE.ppm SHOT.ppm   (binary PPM, 8 bits a channel)
#include "../support_sharp_reference.h"
#include "platform/common/rectangle.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

std::optional<RgbImage> read_ppm(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int most = 0;
    if (!(file >> magic >> width >> height >> most) || magic != "P6" || most != 255 || width <= 0 ||
        height <= 0) {
        return std::nullopt;
    }
    file.get(); // the one blank after the header
    RgbImage image(width, height);
    if (!file.read(reinterpret_cast<char*>(image.rgb.data()),
                   static_cast<std::streamsize>(image.rgb.size()))) {
        return std::nullopt;
    }
    return image;
}

WindowRect expected_box(bool fill, int width, int height) {
    WindowRect box;
    if (fill && width * 3 <= height * 4) {
        box.width = width;
        box.height = static_cast<int>(std::lround(width * 0.75));
    } else if (fill) {
        box.height = height;
        box.width = static_cast<int>(std::lround(height * 4.0 / 3.0));
    } else {
        const int factor = std::max(1, std::min(width / 640, height / 480));
        box.width = 640 * factor;
        box.height = 480 * factor;
    }
    box.x = (width - box.width) / 2;
    box.y = (height - box.height) / 2;
    return box;
}

int failed(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return failed("usage: sharp_scaling_check fill|exact PICTURE.ppm SHOT.ppm");
    }
    const bool fill = std::string(argv[1]) == "fill";
    const std::optional<RgbImage> picture = read_ppm(argv[2]);
    const std::optional<RgbImage> shot = read_ppm(argv[3]);
    if (!picture || !shot) {
        return failed("cannot read the picture or the shot");
    }
    const WindowRect box = expected_box(fill, shot->width, shot->height);
    const std::string where = std::to_string(box.width) + "x" + std::to_string(box.height) +
                              " at " + std::to_string(box.x) + "," + std::to_string(box.y);

    RgbImage shown(box.width, box.height);
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            const std::uint8_t* pixel = shot->at(x, y);
            const bool inside = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
            if (inside) {
                std::copy(pixel, pixel + 3, shown.at(x - box.x, y - box.y));
            } else if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
                return failed("not black outside the picture's box " + where + ": at " +
                              std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    const bool whole_factor = box.width % picture->width == 0 &&
                              box.width / picture->width == box.height / picture->height;
    const RgbImage model = reference_sharp_scaled(*picture, box.width, box.height);
    const int difference = largest_difference(shown, model);
    if (difference > (whole_factor ? 0 : 1)) {
        std::size_t at = 0;
        while (std::abs(shown.rgb[at] - model.rgb[at]) != difference) {
            ++at;
        }
        const int x = static_cast<int>(at / 3) % box.width;
        const int y = static_cast<int>(at / 3) / box.width;
        return failed("the picture in " + where + " differs from the model by " +
                      std::to_string(difference) + " first at " + std::to_string(x) + "," +
                      std::to_string(y) + " in it");
    }
    if (const std::string pixel = first_centre_not_nearest(*picture, shown); !pixel.empty()) {
        return failed("picture pixel " + pixel + " is not nearest its colour at its centre");
    }
    std::printf("%s: %s, within %d of the model\n", argv[1], where.c_str(), difference);
    return 0;
}

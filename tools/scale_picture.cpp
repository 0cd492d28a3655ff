// The picture as the desktop and the page scale it to a canvas of a given size, for the browser
// tests to hold the page's canvas against: the same scaler, run natively.
// Usage: solvardo-scale-picture WIDTH HEIGHT < PICTURE.ppm > SCALED.ppm
// PICTURE is 640 x 480 in the screen's 16 colours; both are binary PPM, 8 bits a channel.
#include "platform/scaling/window_scaling.h"
#include "services/palette.h"
#include "services/service_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

int failed(const std::string& why) {
    std::cerr << "solvardo-scale-picture: " << why << '\n';
    return 1;
}

bool parse_size(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0 && value <= 8192;
}

} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc != 3 || !parse_size(argv[1], width) || !parse_size(argv[2], height)) {
        return failed("usage: solvardo-scale-picture WIDTH HEIGHT < PICTURE.ppm > SCALED.ppm");
    }
    std::string magic;
    int picture_width = 0;
    int picture_height = 0;
    int most = 0;
    if (!(std::cin >> magic >> picture_width >> picture_height >> most) || magic != "P6" ||
        picture_width != screen_width || picture_height != screen_height || most != 255) {
        return failed("the picture is not a 640 x 480 binary PPM");
    }
    std::cin.get(); // the one blank after the header
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(screen_width) * screen_height);
    for (std::uint8_t& pixel : picture) {
        char rgb[3];
        if (!std::cin.read(rgb, 3)) {
            return failed("the picture is cut short");
        }
        const auto colour =
            std::find_if(display_colours.begin(), display_colours.end(), [&](const Rgb& c) {
                return c.red == static_cast<std::uint8_t>(rgb[0]) &&
                       c.green == static_cast<std::uint8_t>(rgb[1]) &&
                       c.blue == static_cast<std::uint8_t>(rgb[2]);
            });
        if (colour == display_colours.end()) {
            return failed("the picture has a colour that is not one of the screen's");
        }
        pixel = static_cast<std::uint8_t>(colour - display_colours.begin());
    }

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    const PixelTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), width * 4, 4, width,
                             height};
    const WindowScaling scaling(Scaling::fill, width, height);
    scaling.paint(target, PictureView(picture.data()), blend_palette(display_colours, {}),
                  whole_picture);

    std::cout << "P6\n" << width << ' ' << height << "\n255\n";
    for (const std::uint32_t pixel : pixels) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                             static_cast<char>(pixel)};
        std::cout.write(rgb, 3);
    }
    return std::cout.flush() ? 0 : 1;
}

// Makes the desktop icon of one size from a picture of the program: cuts a square out of a
// render-tool PNG and scales it to the icon size on a black tile with rounded corners.
//
// Usage: solvardo-make-icon PICTURE.png X Y SIDE SIZE ICON.png|ICON.inc
//   X, Y, SIDE: the square taken from the picture (top-left corner and side in pixels)
//   SIZE:       the icon's width and height in pixels
//   ICON.inc:   the icon's RGBA bytes as C++ array elements, for the programs' window icon
//
// The picture's lines are one pixel wide, so a plain average would fade them away when a large
// square shrinks to 16 pixels. Each icon pixel therefore takes the mean colour of the lit picture
// pixels under it, and is lit as strongly as a line crossing its box would be at full width.
// In the large icons the lines are drawn thicker, as the program's lines look on a screen.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgba; // 4 bytes a pixel, row by row
};

bool read_png(const char* path, Image& image) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&header, path)) {
        std::fprintf(stderr, "solvardo-make-icon: %s: %s\n", path, header.message);
        return false;
    }
    header.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.rgba.resize(PNG_IMAGE_SIZE(header));
    if (!png_image_finish_read(&header, nullptr, image.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "solvardo-make-icon: %s: %s\n", path, header.message);
        return false;
    }
    return true;
}

bool write_png(const char* path, const Image& image) {
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&header, path, 0, image.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "solvardo-make-icon: %s: %s\n", path, header.message);
        return false;
    }
    return true;
}

// The bytes as "0x12," items, 16 to a line.
bool write_array_elements(const char* path, const Image& image) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        std::fprintf(file, "0x%02x,%c", image.rgba[i], i % 16 == 15 ? '\n' : ' ');
    }
    if (std::fclose(file) != 0) {
        std::perror(path);
        return false;
    }
    return true;
}

struct Square {
    int x = 0;
    int y = 0;
    int side = 0;
};

// The picture's lines over its black background, shrunk (or enlarged) to size x size; the
// alpha channel says how much of each pixel is line. Returns false when nothing is lit at all.
bool scale_lines(const Image& picture, const Square& square, int size, Image& lines) {
    lines.width = lines.height = size;
    lines.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    bool any_lit = false;
    for (int row = 0; row < size; ++row) {
        const int y0 = square.y + row * square.side / size;
        const int y1 = std::max(y0 + 1, square.y + (row + 1) * square.side / size);
        for (int column = 0; column < size; ++column) {
            const int x0 = square.x + column * square.side / size;
            const int x1 = std::max(x0 + 1, square.x + (column + 1) * square.side / size);
            long sum[3] = {0, 0, 0};
            int lit = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const png_byte* pixel =
                        &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
                    if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) {
                        continue; // background
                    }
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += pixel[channel];
                    }
                    ++lit;
                }
            }
            if (lit == 0) {
                continue;
            }
            any_lit = true;
            const int box_width = x1 - x0;
            const int box_area = box_width * (y1 - y0);
            const float coverage = std::min(1.0f, static_cast<float>(lit * box_width) / box_area);
            png_byte* out = &lines.rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = static_cast<png_byte>(sum[channel] / lit);
            }
            out[3] = static_cast<png_byte>(std::lround(coverage * 255.0f));
        }
    }
    return any_lit;
}

// Thickens the lines by `radius` pixels on each side, so that large icons do not show them as
// hairlines: each pixel takes the most strongly lit pixel within that radius.
Image thickened(const Image& lines, int radius) {
    Image thick = lines;
    const int size = lines.width;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const png_byte* strongest = nullptr;
            for (int y = std::max(0, row - radius); y <= std::min(size - 1, row + radius); ++y) {
                for (int x = std::max(0, column - radius); x <= std::min(size - 1, column + radius);
                     ++x) {
                    const png_byte* pixel =
                        &lines.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                    if (strongest == nullptr || pixel[3] > strongest[3]) {
                        strongest = pixel;
                    }
                }
            }
            std::copy(strongest, strongest + 4,
                      &thick.rgba[(static_cast<std::size_t>(row) * size + column) * 4]);
        }
    }
    return thick;
}

// How much of the icon pixel (column, row) lies inside the tile with rounded corners, sampled
// 4 x 4 times.
float tile_coverage(int column, int row, int size) {
    const float radius = size / 8.0f;
    int inside = 0;
    for (int sub_y = 0; sub_y < 4; ++sub_y) {
        for (int sub_x = 0; sub_x < 4; ++sub_x) {
            const float x = column + (sub_x + 0.5f) / 4.0f;
            const float y = row + (sub_y + 0.5f) / 4.0f;
            // Distance into the corner region, zero along the straight edges.
            const float dx = std::max(0.0f, std::max(radius - x, x - (size - radius)));
            const float dy = std::max(0.0f, std::max(radius - y, y - (size - radius)));
            if (dx * dx + dy * dy <= radius * radius) {
                ++inside;
            }
        }
    }
    return inside / 16.0f;
}

// The lines laid over the black tile: the icon as it is written.
Image on_tile(const Image& lines) {
    Image icon = lines;
    const int size = lines.width;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            png_byte* pixel = &icon.rgba[(static_cast<std::size_t>(row) * size + column) * 4];
            const float line = pixel[3] / 255.0f;
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<png_byte>(std::lround(pixel[channel] * line));
            }
            pixel[3] = static_cast<png_byte>(std::lround(tile_coverage(column, row, size) * 255));
        }
    }
    return icon;
}

bool parse_number(const char* text, int& number) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 100000) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Square square;
    int size = 0;
    if (argc != 7 || !parse_number(argv[2], square.x) || !parse_number(argv[3], square.y) ||
        !parse_number(argv[4], square.side) || !parse_number(argv[5], size) || square.side == 0 ||
        size == 0) {
        std::fprintf(stderr,
                     "usage: solvardo-make-icon PICTURE.png X Y SIDE SIZE ICON.png|ICON.inc\n");
        return 2;
    }
    Image picture;
    if (!read_png(argv[1], picture)) {
        return 1;
    }
    if (square.x + square.side > picture.width || square.y + square.side > picture.height) {
        std::fprintf(stderr,
                     "solvardo-make-icon: the square %d,%d side %d lies outside %s (%dx%d)\n",
                     square.x, square.y, square.side, argv[1], picture.width, picture.height);
        return 1;
    }
    Image lines;
    if (!scale_lines(picture, square, size, lines)) {
        std::fprintf(stderr, "solvardo-make-icon: nothing is drawn in that square of %s\n",
                     argv[1]);
        return 1;
    }
    // Lines a pixel wide up to 64 x 64, then growing with the icon: 3 pixels at 128, 5 at 256.
    const Image icon = on_tile(thickened(lines, size / 128));
    const bool written = std::string_view(argv[6]).ends_with(".inc")
                             ? write_array_elements(argv[6], icon)
                             : write_png(argv[6], icon);
    return written ? 0 : 1;
}

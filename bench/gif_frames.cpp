// Prints what an animated GIF shows, one line a frame: its delay in hundredths of a second, the
// screen's width and height, and a hash of the whole screen once the frame is drawn over the ones
// before (as a player shows it, the frame's disposal applied before the next). Two GIFs that code
// the same pictures in other bytes print the same lines. Read with giflib.
// Usage: gif_frames FILE.gif   (exit status 1 when the file cannot be read)
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// FNV-1a over the screen's colours, as red, green and blue.
std::uint64_t hash_of(const std::vector<GifColorType>& screen) {
    std::uint64_t hash = 14695981039346656037u;
    for (const GifColorType& colour : screen) {
        for (const GifByteType channel : {colour.Red, colour.Green, colour.Blue}) {
            hash = (hash ^ channel) * 1099511628211u;
        }
    }
    return hash;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gif_frames FILE.gif\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        std::fprintf(stderr, "gif_frames: cannot read %s\n", argv[1]);
        return 1;
    }
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    GifColorType background{0, 0, 0};
    if (gif->SColorMap != nullptr && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        background = gif->SColorMap->Colors[gif->SBackGroundColor];
    }
    std::vector<GifColorType> screen(static_cast<std::size_t>(width) * height, background);
    for (int at = 0; at < gif->ImageCount; ++at) {
        const SavedImage& image = gif->SavedImages[at];
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, at, &control);
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& desc = image.ImageDesc;
        if (map == nullptr || desc.Left < 0 || desc.Top < 0 || desc.Left + desc.Width > width ||
            desc.Top + desc.Height > height) {
            std::fprintf(stderr, "gif_frames: frame %d of %s lies outside its screen\n", at,
                         argv[1]);
            return 1;
        }
        const std::vector<GifColorType> before = screen;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
                if (index == control.TransparentColor) {
                    continue;
                }
                if (index >= map->ColorCount) {
                    std::fprintf(stderr, "gif_frames: frame %d of %s has an index past its table\n",
                                 at, argv[1]);
                    return 1;
                }
                screen[static_cast<std::size_t>(desc.Top + y) * width + desc.Left + x] =
                    map->Colors[index];
            }
        }
        std::printf("%d %d %d %016llx\n", control.DelayTime, width, height,
                    static_cast<unsigned long long>(hash_of(screen)));
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = desc.Top; y < desc.Top + desc.Height; ++y) {
                for (int x = desc.Left; x < desc.Left + desc.Width; ++x) {
                    screen[static_cast<std::size_t>(y) * width + x] = background;
                }
            }
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            screen = before;
        }
    }
    DGifCloseFile(gif, &error);
    return 0;
}

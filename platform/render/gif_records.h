// The records of a GIF89a file, appended to a buffer as the file holds them: the header with its
// logical screen and global colour table, the application extension that makes players loop, a
// frame's graphic control extension and image descriptor with its local table, the image data
// in blocks, and the trailer. Numbers are little-endian; a colour table holds a power of two of
// entries, from 2 to 256.
#pragma once

#include "services/palette.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gif_records {

using Bytes = std::vector<std::uint8_t>;

// Where a frame's image lies on the logical screen, in file pixels.
struct ImagePlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// "GIF89a", the logical screen of `width` x `height` and the global colour table.
void append_header(Bytes& bytes, int width, int height, std::span<const Rgb> global_table);
// The NETSCAPE2.0 application extension: the animation repeats for ever.
void append_loop_for_ever(Bytes& bytes);
// A frame that is left in place for the next to draw over, shown for `delay_cs` hundredths of a
// second (0 to 65535), with the transparent index `transparent` (-1: none).
void append_graphic_control(Bytes& bytes, int delay_cs, int transparent);
// The image descriptor, followed by the local table when there is one (empty: none).
void append_image_descriptor(Bytes& bytes, const ImagePlace& place,
                             std::span<const Rgb> local_table);
// The image data: the LZW code size, then blocks of one to 255 bytes each with its length first
// (as LzwCoder hands them over), then the empty block that ends them.
void append_code_size(Bytes& bytes, int code_size);
void append_data_block(Bytes& bytes, const std::uint8_t* block);
void append_data_end(Bytes& bytes);
void append_trailer(Bytes& bytes);

} // namespace gif_records

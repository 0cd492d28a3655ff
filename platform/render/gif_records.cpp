/*
 * Appends each part of a GIF to the end of the caller's buffer and keeps no state between calls,
 * so the order of the records is the caller's to keep. The header and loop record come first, then
 * for each frame its graphic control, descriptor, code size, data blocks and data end, and last
 * the trailer.
 */
#include "platform/render/gif_records.h"

namespace gif_records {

namespace {

// Low byte first: 300 becomes 0x2c, 0x01. Bits above the sixteenth are dropped, so values must lie
// in 0 to 65535.
void append_number(Bytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

// The flags' size field of a table: 2^(field + 1) entries.
std::uint8_t table_size_field(std::size_t entries) {
    // Rounds up: 16 entries give 3, 17 give 4. The table itself is not padded to match, hence the
    // need for a power of two.
    std::uint8_t field = 0;
    while ((std::size_t{2} << field) < entries) {
        ++field;
    }
    return field;
}

void append_table(Bytes& bytes, std::span<const Rgb> table) {
    for (const Rgb& colour : table) {
        bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
    }
}

constexpr std::uint8_t extension_introducer = 0x21;
constexpr std::uint8_t has_table = 0x80;

} // namespace

void append_header(Bytes& bytes, int width, int height, std::span<const Rgb> global_table) {
    for (char letter : {'G', 'I', 'F', '8', '9', 'a'}) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
    }
    append_number(bytes, width);
    append_number(bytes, height);
    // The global table, 8 bits of colour resolution, unsorted; background index 0, square pixels.
    constexpr std::uint8_t resolution_8_bits = 7 << 4;
    // With 16 colours this is 0x80 | 0x70 | 3, or 0xf3.
    bytes.push_back(has_table | resolution_8_bits | table_size_field(global_table.size()));
    bytes.push_back(0);
    bytes.push_back(0);
    append_table(bytes, global_table);
}

void append_loop_for_ever(Bytes& bytes) {
    constexpr std::uint8_t application_label = 0xff;
    bytes.insert(bytes.end(), {extension_introducer, application_label, 11});
    for (char letter : {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'}) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
    }
    // A sub-block of three bytes: 1, then the repeat count, 0 meaning for ever; then the end.
    bytes.insert(bytes.end(), {3, 1, 0, 0, 0});
}

// The delay stands here, apart from the image, so a cached image can be written again with another
// delay.
void append_graphic_control(Bytes& bytes, int delay_cs, int transparent) {
    constexpr std::uint8_t control_label = 0xf9;
    constexpr std::uint8_t left_in_place = 1 << 2;
    const std::uint8_t flags = left_in_place | (transparent >= 0 ? 1 : 0);
    bytes.insert(bytes.end(), {extension_introducer, control_label, 4, flags});
    append_number(bytes, delay_cs);
    // Without a transparent index the flag bit is clear, and 0xff only fills the byte.
    bytes.push_back(static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0xff));
    bytes.push_back(0);
}

void append_image_descriptor(Bytes& bytes, const ImagePlace& place,
                             std::span<const Rgb> local_table) {
    constexpr std::uint8_t image_separator = 0x2c;
    bytes.push_back(image_separator);
    append_number(bytes, place.left);
    append_number(bytes, place.top);
    append_number(bytes, place.width);
    append_number(bytes, place.height);
    // An empty table must clear the flag too: size field 0 alone would still promise two entries.
    bytes.push_back(local_table.empty() ? 0 : has_table | table_size_field(local_table.size()));
    append_table(bytes, local_table);
}

void append_code_size(Bytes& bytes, int code_size) {
    bytes.push_back(static_cast<std::uint8_t>(code_size));
}

void append_data_block(Bytes& bytes, const std::uint8_t* block) {
    // The length byte is copied too, so a full block adds 256 bytes.
    bytes.insert(bytes.end(), block, block + 1 + block[0]);
}

void append_data_end(Bytes& bytes) {
    bytes.push_back(0);
}

void append_trailer(Bytes& bytes) {
    bytes.push_back(0x3b);
}

} // namespace gif_records

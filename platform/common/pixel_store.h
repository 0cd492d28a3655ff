// Writing one window pixel of 2, 3 or 4 bytes in the machine's byte order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

template <int BytesPerPixel> void store_pixel(std::uint8_t* destination, std::uint32_t value) {
    if constexpr (BytesPerPixel == 4) {
        std::memcpy(destination, &value, 4);
    } else if constexpr (BytesPerPixel == 2) {
        const auto half = static_cast<std::uint16_t>(value);
        std::memcpy(destination, &half, 2);
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        std::memcpy(destination, bytes + (std::endian::native == std::endian::big ? 1 : 0), 3);
    }
}

// Calls `paint.template operator()<N>()` for the target's bytes per pixel (2, 3 or 4); 8-bit
// windows do not occur on the desktops this runs on.
template <typename Paint> void with_pixel_size(int bytes_per_pixel, Paint&& paint) {
    switch (bytes_per_pixel) {
    case 4:
        paint.template operator()<4>();
        break;
    case 3:
        paint.template operator()<3>();
        break;
    case 2:
        paint.template operator()<2>();
        break;
    default:
        break;
    }
}

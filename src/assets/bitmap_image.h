// The bitmap record: a texture, a mip level or an 8-bit image in memory.
// Loading and mip chains are in assets/bitmap.h.
#pragma once

#include <cstdint>

inline constexpr uint32_t BITMAP_ATTR_LOADED = 0x80;

struct BitmapImage {
    uint32_t state;  // 1 after creation
    uint32_t attr;
    int32_t x, y;
    int32_t width, height;
    int32_t num_bytes;  // (bpp / 8) x width x height
    int32_t bpp;        // 16 for textures and mip levels, 8 for 8-bit images
    uint8_t* buffer;    // top-down rows, width pixels per row, no padding
};

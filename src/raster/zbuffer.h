// The depth buffer and the alpha-scaling tables shared by every rasterizer.
#pragma once

#include <cstdint>

inline constexpr uint32_t ZBUFFER_ATTR_16BIT = 0x10;
inline constexpr uint32_t ZBUFFER_ATTR_32BIT = 0x20;

struct ZBuffer {
    uint32_t attr;
    uint8_t* zbuffer;  // entries, row after row
    int32_t width, height;
    int32_t sizeq;  // size in 32-bit words
};

int CreateZBuffer(ZBuffer* zb, int32_t width, int32_t height, uint32_t attr);
void ClearZBuffer(ZBuffer* zb, uint32_t value);

inline constexpr int NUM_ALPHA_LEVELS = 8;
inline constexpr int kAlphaTableEntries = 65536;

// Table k scales every RGB565 pixel by about k / 7. Process-wide, 1 MiB.
extern uint16_t alpha_tables[NUM_ALPHA_LEVELS][kAlphaTableEntries];

int BuildAlphaTables(int num_levels, uint16_t* tables);

// The tables' scaling of one channel value c (0..63) to level k in integers:
// c x k / 7 rounded, as floor((2kc + 7) / 14), the division by 14 done as a
// multiply by kAlphaRoundMagic and a 16-bit shift (exact for 2kc + 7 < 2^10).
inline constexpr uint32_t kAlphaRoundMagic = 4682;  // 2^16 / 14, rounded up
static_assert(NUM_ALPHA_LEVELS == 8);
inline constexpr uint32_t ScaleAlphaChannel(uint32_t c, uint32_t level) {
    return ((2 * level * c + NUM_ALPHA_LEVELS - 1) * kAlphaRoundMagic) >> 16;
}

// An RGB565 pixel with each channel scaled by ScaleAlphaChannel.
inline constexpr uint32_t ScaleAlphaPixel(uint32_t pixel, uint32_t level) {
    return (ScaleAlphaChannel(pixel >> 11, level) << 11) +
           (ScaleAlphaChannel((pixel >> 5) & 63, level) << 5) +
           ScaleAlphaChannel(pixel & 31, level);
}

// True while every entry of alpha_tables is the pixel with its channels
// scaled by ScaleAlphaChannel, so that a blend may be computed instead of
// looked up. Set by BuildAlphaTables when it fills alpha_tables itself.
extern bool alpha_tables_computable;

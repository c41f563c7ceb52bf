// The alpha-scaling tables through which every blend is made. The program
// keeps one set, built at start-up and read-only after that; the rasterizers
// read it through their context.
#pragma once

#include <cstdint>

inline constexpr int NUM_ALPHA_LEVELS = 8;
inline constexpr int kAlphaTableEntries = 65536;

// Table k scales every RGB565 pixel by about k / 7; 1 MiB in all.
// `computable` holds while every entry is the pixel with its channels scaled
// by ScaleAlphaChannel, so that a blend may be computed instead of looked up.
struct AlphaTables {
    uint16_t levels[NUM_ALPHA_LEVELS][kAlphaTableEntries];
    bool computable;
};

int BuildAlphaTables(int num_levels, uint16_t* tables);

// Builds every level of tables and notes whether they are computable.
void BuildAlphaTableSet(AlphaTables* tables);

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

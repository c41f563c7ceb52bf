// The blur's row loop over a lane type (math/lanes16.h), shared by the SSE2,
// SIMD128 and AVX2 builds of it. Within one row every read is from the rows
// above and below, so a row's pixels are independent and a vector of them
// gives what the scalar loop gives pixel by pixel.
#pragma once

#include <cstdint>

#include "math/lanes16.h"

namespace {

// The per-channel truncated mean of four pixels, lane by lane.
template <class L>
L MeanOfFour(L a, L b, L c, L d) {
    const L green_mask = L::Splat(0x07E0);
    const L blue_mask = L::Splat(0x001F);
    const L red_mask = L::Splat(0xF800);
    // Red sums stay below 128 in the low bits; (sum >> 2) << 11 == (sum << 9) & 0xF800.
    const L red_sum = ShiftRight<11>(a) + ShiftRight<11>(b) + ShiftRight<11>(c) + ShiftRight<11>(d);
    // Green sums stay in place (at most 4 x 0x07E0); >> 2 and the mask drop the fraction.
    const L green_sum = (a & green_mask) + (b & green_mask) + (c & green_mask) + (d & green_mask);
    const L blue_sum = (a & blue_mask) + (b & blue_mask) + (c & blue_mask) + (d & blue_mask);
    return (ShiftLeft<9>(red_sum) & red_mask) | (ShiftRight<2>(green_sum) & green_mask) |
           ShiftRight<2>(blue_sum);
}

inline uint16_t MeanOfFourPixels(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t red = ((a >> 11) + (b >> 11) + (c >> 11) + (d >> 11)) >> 2;
    const uint32_t green =
        (((a >> 5) & 63) + ((b >> 5) & 63) + ((c >> 5) & 63) + ((d >> 5) & 63)) >> 2;
    const uint32_t blue = ((a & 31) + (b & 31) + (c & 31) + (d & 31)) >> 2;
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

// Columns first to last (inclusive) of one row.
inline void BlurRowScalar(uint16_t* row, const uint16_t* above, const uint16_t* below,
                          int32_t first, int32_t last) {
    for (int32_t x = first; x <= last; ++x) {
        row[x] = MeanOfFourPixels(above[x - 2], above[x + 2], below[x - 2], below[x + 2]);
    }
}

template <class L>
void BlurRowLanes(uint16_t* row, const uint16_t* above, const uint16_t* below, int32_t first,
                  int32_t last) {
    int32_t x = first;
    for (; x + L::kLanes - 1 <= last; x += L::kLanes) {
        Store(row + x, MeanOfFour(L::Load(above + x - 2), L::Load(above + x + 2),
                                  L::Load(below + x - 2), L::Load(below + x + 2)));
    }
    BlurRowScalar(row, above, below, x, last);
}

// The whole pass: rows 1 to height - 3, columns 2 to width - 4, top to bottom.
template <void (*kRow)(uint16_t*, const uint16_t*, const uint16_t*, int32_t, int32_t)>
void BlurRows(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    const int32_t stride = pitch / 2;
    for (int32_t y = 1; y <= height - 3; ++y) {
        uint16_t* row = pixels + y * stride;
        kRow(row, row - stride, row + stride, 2, width - 4);
    }
}

}  // namespace

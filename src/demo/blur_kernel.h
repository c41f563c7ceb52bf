// The blur's row loop over a lane type (math/lanes16.h), shared by the SSE2,
// SIMD128 and AVX2 builds of it. Within one row every read is from the rows
// above and below, so a row's pixels are independent and a vector of them
// gives what the scalar loop gives pixel by pixel.
#pragma once

#include <cstdint>

#include "math/lanes16.h"

namespace {

// The per-channel truncated mean of four pixels, lane by lane. Per channel a
// pixel is 4 * high + low, low being the channel's two lowest bits.
template <class L>
L MeanOfFour(L a, L b, L c, L d) {
    const L high_mask = L::Splat(0xE79C);
    const L low_mask = L::Splat(0x1863);
    // With the low bits cleared every pair sums even, so the rounding averages
    // are exact: the sum of the four high parts, in place. It fits each field
    // (at most 4 x 7 red and blue, 4 x 15 green).
    const L high =
        Average(Average(a & high_mask, b & high_mask), Average(c & high_mask, d & high_mask));
    // The wrapped sum is 4 * high + lows, lows holding each channel's sum of
    // low parts (at most 12) clear of the other channels: (sum >> 2) - high is
    // lows >> 2 in its low 14 bits, and the mask keeps each channel's lows / 4.
    const L sum = a + b + c + d;
    return high + ((ShiftRight<2>(sum) - high) & low_mask);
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
L BlurAt(const uint16_t* above, const uint16_t* below, int32_t x) {
    return MeanOfFour(L::Load(above + x - 2), L::Load(above + x + 2), L::Load(below + x - 2),
                      L::Load(below + x + 2));
}

// Steps may overlap: a row's pixels read only the rows above and below, so a
// pixel done twice gets the same value. One step at the first pixel, then
// steps whose loads at x - 2 are aligned (loads across cache lines cost more),
// then one ending at the last pixel in place of a scalar tail. Each aligned
// step's store waits for the next step's loads: with no store between, g++
// loads every vector twice, once for each of its two uses. Two steps a round
// save loop work (a tenth of the time on SSE2).
template <class L>
void BlurRowLanes(uint16_t* row, const uint16_t* above, const uint16_t* below, int32_t first,
                  int32_t last) {
    constexpr int32_t n = L::kLanes;
    if (last - first + 1 < n) {
        BlurRowScalar(row, above, below, first, last);
        return;
    }
    const int32_t final_step = last - n + 1;
    Store(row + first, BlurAt<L>(above, below, first));
    const auto skew = static_cast<int32_t>(reinterpret_cast<uintptr_t>(above + first - 2) / 2 % n);
    int32_t x = first + n - skew;
    if (x <= final_step) {
        L pending = BlurAt<L>(above, below, x);
#pragma GCC unroll 2
        for (x += n; x <= final_step; x += n) {
            const L a = L::Load(above + x - 2), b = L::Load(above + x + 2);
            const L c = L::Load(below + x - 2), d = L::Load(below + x + 2);
            Store(row + x - n, pending);
            pending = MeanOfFour(a, b, c, d);
        }
        Store(row + x - n, pending);
    }
    if (x <= last) Store(row + final_step, BlurAt<L>(above, below, final_step));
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

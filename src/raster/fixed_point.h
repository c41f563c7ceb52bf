// Number formats of the triangle rasterizers.
//
// Every format is carried in int64_t: a face may reach millions of pixels off
// screen (near-plane-clipped ground under a narrow field of view), where x in
// 16.16 no longer fits 32 bits. Wherever 32 bits would have sufficed the wide
// arithmetic gives the same values bit for bit.
#pragma once

#include <bit>
#include <cstdint>

#include "math/math3d.h"

namespace raster {

// 16.16: value x 65536. Edge x, colour channels (8-bit values), z, affine u, v.
inline constexpr int kFix16Shift = 16;
inline constexpr int64_t kFix16One = int64_t{1} << kFix16Shift;
inline constexpr int64_t kFix16Half = kFix16One / 2;  // spans start half a unit up

// 1/z as 2^28 / z, a plain integer; also the 1/z depth-buffer entry.
inline constexpr int kInvZShift = 28;
inline constexpr int64_t kInvZOne = int64_t{1} << kInvZShift;

// Perspective u/z, v/z: texels x 2^22 / z, plain integers.
inline constexpr int kUvzShift = 22;
inline constexpr int64_t kUvzOne = int64_t{1} << kUvzShift;

// (u/z << 6) / (1/z) gives whole texels: 22 + 6 = 28.
inline constexpr int kUvzToTexelShift = 6;
static_assert(kUvzShift + kUvzToTexelShift == kInvZShift);

// Piecewise span u, v: texels with 22 fraction bits. The span ends divide
// (u/z << 6) by (1/z >> 6), which leaves 6 fraction bits, then shift by 16.
inline constexpr int kPiecewiseShift = 22;
inline constexpr int kPiecewiseEndShift = 16;
static_assert(kUvzShift + kUvzToTexelShift - (kInvZShift - kUvzToTexelShift) + kPiecewiseEndShift ==
              kPiecewiseShift);

// Corners whose snapped x or y lie beyond this many pixels are first clipped
// to a guard band of half that size; inside it every product of the setup
// and the edge walk stays far below 2^63.
inline constexpr float kExactCoordLimit = 2147483648.0f;  // 2^31
inline constexpr double kGuardBand = 1073741824.0;        // 2^30

// Truncating integer division through double precision, which divides many
// times faster than 64-bit integers. Exact for |num| < 2^51 and den != 0 in
// every rounding mode: the quotient, when not whole, lies at least 1/|den|
// from the nearest whole number, farther than the rounding error. Every
// dividend of the rasterizers stays below 2^49 (x differences below 2^32
// pixels in 16.16; depths, colours and texture coordinates far less).
inline constexpr int kDivideExactBits = 51;
inline int64_t DivideTruncating(int64_t num, int64_t den) {
    return static_cast<int64_t>(static_cast<double>(num) / static_cast<double>(den));
}

// Shift of a power-of-two texture row length, from the floor-log2 table.
inline int TextureShift(int32_t width) {
    if (width < kFloorLog2TableSize) return floor_log2_table[width];
    return std::bit_width(static_cast<uint32_t>(width)) - 1;
}

}  // namespace raster

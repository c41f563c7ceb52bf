// Spans of the affine-textured 1/z members several pixels at a time.
//
// Every interpolant of these members fits 32 bits: 1/z is 2^28 / z with
// |z| >= 1, colours are 8-bit values in 16.16, and u, v are texel columns
// and rows in 16.16, below 2^30 while the texture is at most kLaneTexelLimit
// texels on a side. A span's values stay between its two ends, so the lanes
// hold exactly the values the 64-bit scalar loop holds, and each pixel gets
// the same depth test, texel, lighting and blend (none of these members is
// keyed). A span runs in groups of four pixels (I32x4: SSE2, WebAssembly
// SIMD128) or eight (I32x8, in the AVX2 copy of the rasterizers), the last
// group overlapping the one before where the count is not a whole number of
// groups.
#pragma once

#include <cstdint>

#include "math/lanes_i32.h"
#include "raster/alpha_tables.h"
#include "raster/raster_policy.h"

namespace raster {

inline constexpr int64_t kLaneTexelLimit = int64_t{1} << 14;

// Shorter spans stay with the scalar loop: setting up the lanes costs about
// what two pixels do (measured on the demo's render lists).
inline constexpr int64_t kMinLaneSpan = 6;

}  // namespace raster

#if defined(KESTREL_RASTER_AVX2)
namespace raster::avx2 {
#else
namespace raster {
#endif

#if defined(KESTREL_HAVE_LANES_I32)

// Each RGB565 lane with its channels scaled as the alpha table of its level
// would (the lane's factor is twice the level): ScaleAlphaChannel per channel.
// V: U16x8 for two groups of four at once, or U16x16 for two groups of eight.
template <class V>
V ScaleChannels(V pixels, V factors) {
    const V magic = V::Splat(kAlphaRoundMagic), half = V::Splat(NUM_ALPHA_LEVELS - 1);
    const auto scale = [&](V c) { return MulHigh(MulLow(c, factors) + half, magic); };
    return ShiftLeft<11>(scale(ShiftRight<11>(pixels))) |
           ShiftLeft<5>(scale(ShiftRight<5>(pixels) & V::Splat(63))) | scale(pixels & V::Splat(31));
}

// The blend of source lanes over the pixels under them through the alpha
// tables, lane by lane.
template <class L, class Constants>
L BlendByTables(const Constants& k, L source, L under) {
    alignas(32) int32_t src[L::kLanes], dst[L::kLanes];
    Store(src, source);
    Store(dst, under);
    alignas(32) uint32_t out[L::kLanes];
    for (int i = 0; i < L::kLanes; ++i) {
        out[i] = static_cast<uint16_t>(k.blend_src[src[i]] + k.blend_dst[dst[i]]);
    }
    return L::Load(out);
}

namespace {  // holds lane types, which have internal linkage

// One group of consecutive pixels' interpolants, one pixel a lane (r, g, b
// stay 0 for members without Gouraud lighting).
template <class L>
struct SpanGroup {
    L z, u, w, r, g, b;

    SpanGroup operator+(const SpanGroup& o) const {
        return {z + o.z, u + o.u, w + o.w, r + o.r, g + o.g, b + o.b};
    }
};

}  // namespace

// Draws a span of count >= L::kLanes pixels, L::kLanes a step: `at` holds the
// first group's values, `step` their change from group to group, and
// back(g, n) gives the values of the group n pixels before group g.
template <RasterPolicy P, class L, class Constants, class Back>
[[gnu::always_inline]] inline void DrawSpanGroups(const Constants& k, uint16_t* pixel,
                                                  uint32_t* depth, int64_t count, SpanGroup<L> at,
                                                  const SpanGroup<L>& step, const Back& back) {
    static_assert(P.HasLaneSpans());
    constexpr bool kGouraud = P.lighting == Lighting::kGouraud;
    constexpr int64_t kLanes = L::kLanes;
    const uint16_t* const texels = k.texels;
    const int shift = k.shift;
    const L mask5 = L::Splat(31), mask6 = L::Splat(63);
    L lr{}, lg{}, lb{};
    if constexpr (P.lighting == Lighting::kFlat) {
        lr = L::Splat(static_cast<int32_t>(k.light_r));
        lg = L::Splat(static_cast<int32_t>(k.light_g));
        lb = L::Splat(static_cast<int32_t>(k.light_b));
    }
    // A group's pixels as 16-bit lanes (U16x4 for four, U16x8 for eight), and
    // the computed blend's factors, twice the levels of the source and of the
    // pixel under it: the source and the pixels under it are scaled in one
    // vector of twice the group, the source in its low half.
    using Pixels = decltype(NarrowValues16(L{}));
    using PixelPair = decltype(Join(Pixels{}, Pixels{}));
    PixelPair pair_factors{};
    if constexpr (P.blend) {
        const auto source = static_cast<uint16_t>(2 * k.blend_level);
        const auto under = static_cast<uint16_t>(2 * (NUM_ALPHA_LEVELS - 1 - k.blend_level));
        pair_factors = Join(Pixels::Splat(source), Pixels::Splat(under));
    }
    // The group of pixels from pixel i.
    const auto draw_group = [&](int64_t i, const SpanGroup<L>& q) {
        const L old_z = L::Load(depth + i);
        const L draw = GreaterUnsigned(q.z, old_z);
        if (MaskBits(draw) == 0) return;
        const L index = ShiftLeft(ShiftRight<16>(q.w), shift) + ShiftRight<16>(q.u);
        const L t = GatherU16(texels, index);
        L s = t;
        if constexpr (P.lighting == Lighting::kFlat) {
            s = ShiftLeft<11>(ShiftRight<5>(MulLow(ShiftRight<11>(t), lr))) +
                ShiftLeft<5>(ShiftRight<6>(MulLow(ShiftRight<5>(t) & mask6, lg))) +
                ShiftRight<5>(MulLow(t & mask5, lb));
        } else if constexpr (kGouraud) {
            s = ShiftLeft<11>(ShiftRight<24>(MulLow(ShiftRight<11>(t), q.r))) +
                ShiftLeft<5>(ShiftRight<24>(MulLow(ShiftRight<5>(t) & mask6, q.g))) +
                ShiftRight<24>(MulLow(t & mask5, q.b));
        }
        const Pixels old = Pixels::Load(pixel + i);
        Pixels drawn = NarrowValues16(s);
        if (P.blend && k.blend_computed) {
            const PixelPair scaled = ScaleChannels(Join(drawn, old), pair_factors);
            drawn = LowHalf(scaled) + HighHalf(scaled);
        } else if constexpr (P.blend) {
            drawn = NarrowValues16(BlendByTables(k, s, L::LoadU16(pixel + i)));
        }
        Store(pixel + i, Select(NarrowMask16(draw), drawn, old));
        Store(depth + i, Select(draw, q.z, old_z));
    };
    const int64_t whole = count - count % kLanes;
    for (int64_t i = 0; i < whole; i += kLanes) {
        draw_group(i, at);
        at = at + step;
    }
    if (whole != count) {
        // The last group once more instead of a scalar tail: the pixels the
        // loop drew hold their own depth now and fail the strict test, those
        // that failed it fail again, so only the rest are drawn.
        draw_group(count - kLanes, back(at, whole + kLanes - count));
    }
}

#endif

#if defined(KESTREL_RASTER_AVX2)
}  // namespace raster::avx2
#else
}  // namespace raster
#endif

// Spans of the affine-textured 1/z members four pixels at a time.
//
// Every interpolant of these members fits 32 bits: 1/z is 2^28 / z with
// |z| >= 1, colours are 8-bit values in 16.16, and u, v are texel columns
// and rows in 16.16, below 2^30 while the texture is at most kLaneTexelLimit
// texels on a side. A span's values stay between its two ends, so the lanes
// hold exactly the values the 64-bit scalar loop holds, and each pixel gets
// the same depth test, texel, lighting and blend (none of these members is
// keyed). Groups of four pixels run here; the scalar loop finishes the span.
#pragma once

#include <cstdint>

#include "math/lanes_i32.h"
#include "raster/raster_policy.h"
#include "raster/zbuffer.h"

namespace raster {

inline constexpr int64_t kLaneTexelLimit = int64_t{1} << 14;

// Shorter spans stay with the scalar loop: setting up the lanes costs about
// what two pixels do (measured on the demo's render lists).
inline constexpr int64_t kMinLaneSpan = 6;

template <RasterPolicy P>
inline constexpr bool kHasLaneSpans = (P.depth == DepthMode::kInvZ) &&
                                      (P.mapping == TextureMapping::kAffine) && !P.key;

#if defined(KESTREL_HAVE_LANES_I32)

// Lanes 0..3 of a span value v + i x dv (valid while 3 < count), and the
// step of four pixels. The sums wrap alike in 32 and 64 bits, so starting one
// step early is exact.
inline I32x4 SpanLanes(int64_t v, int64_t dv, I32x4* step4) {
    const I32x4 step = I32x4::Splat(static_cast<int32_t>(dv));
    const I32x4 two = step + ShiftLanesUp<1>(step);  // dv, 2dv, 2dv, 2dv
    const I32x4 ramp = two + ShiftLanesUp<2>(two);   // dv, 2dv, 3dv, 4dv
    *step4 = BroadcastLast(ramp);
    return I32x4::Splat(static_cast<int32_t>(v - dv)) + ramp;
}

// Each RGB565 lane with its channels scaled as the alpha table of its level
// would (the lane's factor is twice the level): ScaleAlphaChannel per channel.
inline U16x8 ScaleChannels(U16x8 pixels, U16x8 factors) {
    const U16x8 magic = U16x8::Splat(kAlphaRoundMagic), half = U16x8::Splat(NUM_ALPHA_LEVELS - 1);
    const auto scale = [&](U16x8 c) { return MulHigh(MulLow(c, factors) + half, magic); };
    return ShiftLeft<11>(scale(ShiftRight<11>(pixels))) |
           ShiftLeft<5>(scale(ShiftRight<5>(pixels) & U16x8::Splat(63))) |
           scale(pixels & U16x8::Splat(31));
}

// The blend of source lanes over the pixels under them through the alpha
// tables, lane by lane.
template <class Constants>
I32x4 BlendByTables(const Constants& k, I32x4 source, I32x4 under) {
    alignas(16) int32_t src[4], dst[4];
    Store(source, src);
    Store(under, dst);
    const auto blend = [&](int i) {
        return static_cast<uint16_t>(k.blend_src[src[i]] + k.blend_dst[dst[i]]);
    };
    return I32x4::Set(blend(0), blend(1), blend(2), blend(3));
}

struct SpanValues {
    int64_t z, r, g, b, u, w;
};

// Draws the first count & ~3 pixels of a span (count >= 4) from the start
// values v and steps d; returns how many it drew.
template <RasterPolicy P, class Constants>
[[gnu::always_inline]] inline int64_t DrawSpanLanes(const Constants& k, uint16_t* pixel,
                                                    uint32_t* depth, int64_t count,
                                                    const SpanValues& v, const SpanValues& d) {
    static_assert(kHasLaneSpans<P>);
    const uint16_t* const texels = k.texels;
    const int shift = k.shift;
    I32x4 dz, du, dw, dr{}, dg{}, db{};
    I32x4 z = SpanLanes(v.z, d.z, &dz), u = SpanLanes(v.u, d.u, &du), w = SpanLanes(v.w, d.w, &dw);
    I32x4 r{}, g{}, b{};
    if constexpr (P.lighting == Lighting::kGouraud) {
        r = SpanLanes(v.r, d.r, &dr), g = SpanLanes(v.g, d.g, &dg), b = SpanLanes(v.b, d.b, &db);
    }
    const I32x4 mask5 = I32x4::Splat(31), mask6 = I32x4::Splat(63);
    I32x4 lr{}, lg{}, lb{};
    if constexpr (P.lighting == Lighting::kFlat) {
        lr = I32x4::Splat(static_cast<int32_t>(k.light_r));
        lg = I32x4::Splat(static_cast<int32_t>(k.light_g));
        lb = I32x4::Splat(static_cast<int32_t>(k.light_b));
    }
    // The computed blend scales the source in lanes 0..3 and the pixel under
    // it in lanes 4..7 at once.
    U16x8 blend_factors{};
    if constexpr (P.blend) {
        blend_factors = NarrowLow16(
            I32x4::Splat(static_cast<int32_t>(2 * k.blend_level)),
            I32x4::Splat(static_cast<int32_t>(2 * (NUM_ALPHA_LEVELS - 1 - k.blend_level))));
    }
    const int64_t done = count & ~int64_t{3};
    for (int64_t i = 0; i < done; i += 4) {
        const I32x4 old_z = I32x4::Load(depth + i);
        const I32x4 draw = GreaterUnsigned(z, old_z);
        if (MaskBits(draw) != 0) {
            const I32x4 index = ShiftLeft(ShiftRight<16>(w), shift) + ShiftRight<16>(u);
            const I32x4 t = GatherU16(texels, index);
            I32x4 s = t;
            if constexpr (P.lighting == Lighting::kFlat) {
                s = ShiftLeft<11>(ShiftRight<5>(MulLow(ShiftRight<11>(t), lr))) +
                    ShiftLeft<5>(ShiftRight<6>(MulLow(ShiftRight<5>(t) & mask6, lg))) +
                    ShiftRight<5>(MulLow(t & mask5, lb));
            } else if constexpr (P.lighting == Lighting::kGouraud) {
                s = ShiftLeft<11>(ShiftRight<24>(MulLow(ShiftRight<11>(t), r))) +
                    ShiftLeft<5>(ShiftRight<24>(MulLow(ShiftRight<5>(t) & mask6, g))) +
                    ShiftRight<24>(MulLow(t & mask5, b));
            }
            const I32x4 old = I32x4::LoadU16(pixel + i);
            if (P.blend && k.blend_computed) {
                const U16x8 both = NarrowLow16(s, old);
                const U16x8 scaled = ScaleChannels(both, blend_factors);
                const U16x8 blended = scaled + UpperHalf(scaled);
                StoreLowHalf(Select(NarrowLow16(draw, draw), blended, UpperHalf(both)), pixel + i);
            } else {
                if constexpr (P.blend) s = BlendByTables(k, s, old);
                const I32x4 drawn = Select(draw, s, old);
                StoreLowHalf(NarrowLow16(drawn, drawn), pixel + i);
            }
            Store(Select(draw, z, old_z), depth + i);
        }
        z = z + dz, u = u + du, w = w + dw;
        if constexpr (P.lighting == Lighting::kGouraud) r = r + dr, g = g + dg, b = b + db;
    }
    return done;
}

#endif

}  // namespace raster

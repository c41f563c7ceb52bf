// What a pixel of a rasterizer is made of: the interpolant slots of its
// policy, the per-triangle constants its loop reads, and the per-pixel work
// (colour, texel, lighting, depth test, colour key, blend), one pixel a step.
// Both edge walks (edge_walk.h, lane_walk.h) end here for short spans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "raster/alpha_tables.h"
#include "raster/fixed_point.h"
#include "raster/raster_policy.h"

// Compiled in namespace raster, and once more in raster::avx2 (see
// triangle_setup.h).
#if defined(KESTREL_RASTER_AVX2)
namespace raster::avx2 {
#else
namespace raster {
#endif

// Interpolant slots of a policy, in this order: depth; red, green, blue; u, v.
template <RasterPolicy P>
struct Slots {
    static constexpr bool kHasDepth = P.HasDepth();
    static constexpr bool kHasColour = P.InterpolatesColour();
    static constexpr bool kHasTexture = P.Textured();
    static constexpr int kZ = 0;
    static constexpr int kR = kHasDepth ? 1 : 0;
    static constexpr int kG = kR + 1;
    static constexpr int kB = kR + 2;
    static constexpr int kU = kR + (kHasColour ? 3 : 0);
    static constexpr int kV = kU + 1;
    static constexpr int kCount = kU + (kHasTexture ? 2 : 0);

    // 16.16 slots start each span half a unit up; 1/z, u/z and v/z do not.
    static constexpr bool IsFix16(int slot) {
        if (kHasDepth && slot == kZ) return P.depth != DepthMode::kInvZ;
        if (kHasTexture && slot >= kU) return !P.Perspective();
        return true;
    }
};

// Per-triangle constants read by the pixel loop.
struct TriangleConstants {
    uint16_t* video;
    int64_t video_stride;  // pixels per row
    uint32_t* depth;
    int64_t depth_stride;  // entries per row
    int64_t clip_min_x, clip_max_x;
    uint16_t colour;                     // one-colour members
    uint32_t light_r, light_g, light_b;  // flat lighting: 5, 6, 5 bits
    const uint16_t* texels;
    int shift;                  // texel row length is 2^shift
    int64_t max_col, max_row;   // last texel column and row
    const uint16_t* blend_src;  // alpha table of the level
    const uint16_t* blend_dst;  // alpha table of 7 - level
    uint32_t blend_level;       // the source's level, 0..7
    bool lane_spans;            // the walk and spans in lanes (span_lanes.h)
    bool blend_computed;        // the fast path computes the blend (AlphaTables::computable)
};

inline void FillSpan(uint16_t* pixel, int64_t count, uint16_t colour) {
    // Two pixels per 32-bit store, a 16-bit store for an odd remainder.
    const uint32_t pair = colour | (uint32_t{colour} << 16);
    uint16_t* const end = pixel + (count & ~int64_t{1});
    for (; pixel != end; pixel += 2) std::memcpy(pixel, &pair, sizeof pair);
    if (count & 1) *pixel = colour;
}

inline uint16_t PackGouraud(int64_t r, int64_t g, int64_t b) {
    // Top 5, 6, 5 bits of the 8-bit integer parts.
    return static_cast<uint16_t>(((r >> 19) << 11) + ((g >> 18) << 5) + (b >> 19));
}

inline uint16_t LightFlat(uint32_t t, const TriangleConstants& k) {
    const uint32_t tr = t >> 11, tg = (t >> 5) & 63, tb = t & 31;
    return static_cast<uint16_t>((((tr * k.light_r) >> 5) << 11) + (((tg * k.light_g) >> 6) << 5) +
                                 ((tb * k.light_b) >> 5));
}

inline uint16_t LightGouraud(uint32_t t, int64_t r, int64_t g, int64_t b) {
    const uint32_t tr = t >> 11, tg = (t >> 5) & 63, tb = t & 31;
    const uint32_t ur = static_cast<uint32_t>(r), ug = static_cast<uint32_t>(g),
                   ub = static_cast<uint32_t>(b);
    return static_cast<uint16_t>((((tr * ur) >> 24) << 11) + (((tg * ug) >> 24) << 5) +
                                 ((tb * ub) >> 24));
}

inline uint16_t BilinearTexel(const TriangleConstants& k, int64_t u, int64_t v) {
    const int64_t c0 = u >> kFix16Shift, r0 = v >> kFix16Shift;
    const int64_t c1 = std::min(c0 + 1, k.max_col), r1 = std::min(r0 + 1, k.max_row);
    const uint32_t fu = static_cast<uint32_t>(u >> 8) & 255,
                   fv = static_cast<uint32_t>(v >> 8) & 255;
    const uint32_t w00 = (256 - fu) * (256 - fv), w10 = fu * (256 - fv), w01 = (256 - fu) * fv,
                   w11 = fu * fv;
    const uint32_t t00 = k.texels[(r0 << k.shift) + c0], t10 = k.texels[(r0 << k.shift) + c1],
                   t01 = k.texels[(r1 << k.shift) + c0], t11 = k.texels[(r1 << k.shift) + c1];
    const uint32_t red =
        (w00 * (t00 >> 11) + w10 * (t10 >> 11) + w01 * (t01 >> 11) + w11 * (t11 >> 11)) >> 16;
    const uint32_t green = (w00 * ((t00 >> 5) & 63) + w10 * ((t10 >> 5) & 63) +
                            w01 * ((t01 >> 5) & 63) + w11 * ((t11 >> 5) & 63)) >>
                           16;
    const uint32_t blue =
        (w00 * (t00 & 31) + w10 * (t10 & 31) + w01 * (t01 & 31) + w11 * (t11 & 31)) >> 16;
    return static_cast<uint16_t>((red << 11) + (green << 5) + blue);
}

// A span's interpolants, or their steps, one field each (those a member lacks
// are 0).
struct SpanValues {
    int64_t z, r, g, b, u, w;
};

// A span's values or steps by slot, as plain fields.
template <RasterPolicy P, class Array>
inline SpanValues SlotValues(const Array& a) {
    using S = Slots<P>;
    SpanValues s{0, 0, 0, 0, 0, 0};
    if constexpr (S::kHasDepth) s.z = a[S::kZ];
    if constexpr (S::kHasColour) s.r = a[S::kR], s.g = a[S::kG], s.b = a[S::kB];
    if constexpr (S::kHasTexture) s.u = a[S::kU], s.w = a[S::kV];
    return s;
}

// A source pixel at `level` over the pixel under it at 7 - level, each channel
// scaled as the alpha tables scale it: their sum when the tables are computable.
inline uint16_t BlendComputed(uint32_t source, uint32_t under, uint32_t level) {
    return static_cast<uint16_t>(ScaleAlphaPixel(source, level) +
                                 ScaleAlphaPixel(under, NUM_ALPHA_LEVELS - 1 - level));
}

// Fills one span of count pixels starting at pixel / depth, one pixel a step,
// from the values in v, stepping by d.
template <RasterPolicy P>
[[gnu::always_inline]] inline void DrawSpanPixels(const TriangleConstants& k, uint16_t* pixel,
                                                  uint32_t* depth, int64_t count,
                                                  const SpanValues& v, const SpanValues& d) {
    // Interpolants as plain locals so that they live in registers; the steps
    // of those a policy lacks are 0 and vanish.
    int64_t z = v.z, r = v.r, g = v.g, b = v.b, u = v.u, w = v.w;
    const int64_t dz = d.z, dr = d.r, dg = d.g, db = d.b, du = d.u, dw = d.w;
    for (int64_t i = 0; i < count; ++i) {
        bool draw = true;
        uint32_t new_z = 0, old_z = 0;
        if constexpr (P.HasDepth()) {
            new_z = static_cast<uint32_t>(z);
            old_z = depth[i];
            if constexpr (P.depth == DepthMode::kZ) draw = new_z < old_z;
            if constexpr (P.depth == DepthMode::kInvZ) draw = new_z > old_z;
        }
        uint16_t s = 0;
        if constexpr (P.colour == ColourSource::kOne) {
            s = k.colour;
        } else if constexpr (P.colour == ColourSource::kGouraud) {
            s = PackGouraud(r, g, b);
        } else {
            uint16_t t = 0;
            if constexpr (P.mapping == TextureMapping::kAffine) {
                t = k.texels[((w >> kFix16Shift) << k.shift) + (u >> kFix16Shift)];
            } else if constexpr (P.mapping == TextureMapping::kBilinear) {
                t = BilinearTexel(k, u, w);
            } else if constexpr (P.mapping == TextureMapping::kCorrect) {
                // Two divisions, for visible pixels only. 1/z never drops
                // below 1 (corner depths are limited).
                if (draw) {
                    const int64_t col = std::clamp(DivideTruncating(u << kUvzToTexelShift, z),
                                                   int64_t{0}, k.max_col);
                    const int64_t row = std::clamp(DivideTruncating(w << kUvzToTexelShift, z),
                                                   int64_t{0}, k.max_row);
                    t = k.texels[(row << k.shift) + col];
                }
            } else {
                t = k.texels[((w >> kPiecewiseShift) << k.shift) + (u >> kPiecewiseShift)];
            }
            if constexpr (P.key) draw = draw && t != 0;
            if constexpr (P.lighting == Lighting::kNone) {
                s = t;
            } else if constexpr (P.lighting == Lighting::kFlat) {
                s = LightFlat(t, k);
            } else {
                s = LightGouraud(t, r, g, b);
            }
        }
        if (draw) {
            if constexpr (P.blend) {
                s = k.blend_computed
                        ? BlendComputed(s, pixel[i], k.blend_level)
                        : static_cast<uint16_t>(k.blend_src[s] + k.blend_dst[pixel[i]]);
            }
            pixel[i] = s;
            if constexpr (P.HasDepth()) depth[i] = new_z;
        }
        z += dz, r += dr, g += dg, b += db, u += du, w += dw;
    }
}

}  // namespace

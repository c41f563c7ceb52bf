// The one triangle skeleton every rasterizer is built from.
//
// A rasterizer is DrawTriangle<P> for a RasterPolicy P that names its depth
// mode, colour source, texture mapping, lighting, blending, colour key, corner
// snapping and coverage. Every choice is made with `if constexpr`; the choices
// made at run time are once per triangle (the instruction set, whether its
// spans need clipping: two copies of the row loop, whether they may run in
// lanes, which also walks the edges in lanes) and, in lanes, once per span
// (its length).
//
// Setup: snap the corners, reject off-screen and degenerate triangles, sort top
// to bottom, classify flat-topped / flat-bottomed / general, walk the left and
// right edges row by row in fixed point (top rows clipped by advancing the
// edges), and fill each row from xs to xe, every interpolant starting at the
// left edge (16.16 ones half a unit up) and stepping linearly.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "assets/bitmap_image.h"
#include "math/math3d.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/fixed_point.h"
#include "raster/guard_band.h"
#include "raster/raster_context.h"
#include "raster/raster_policy.h"
#include "raster/span_lanes.h"
#include "raster/triangle.h"

// This header is compiled twice on x86-64: as it stands, and once more in
// namespace raster::avx2 inside an AVX2 target region (textured_affine_wide.cpp),
// where its span kernels run eight pixels a lane step.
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

template <int N>
using Values = std::array<int64_t, N>;

// A corner after snapping, in the formats of the edge walk (16.16 slots already
// scaled by 65536).
template <int N>
struct Corner {
    int64_t x, y;
    Values<N> f;
};

template <int N>
struct Edge {
    int64_t x, dx;  // 16.16
    Values<N> f, df;

    void Step() {
        x += dx;
        for (int i = 0; i < N; ++i) f[i] += df[i];
    }
    // k never exceeds the edge's row count, so k x step stays within the
    // edge's own range.
    void Step(int64_t k) {
        x += k * dx;
        for (int i = 0; i < N; ++i) f[i] += k * df[i];
    }
};

template <int N>
inline Edge<N> MakeEdge(const Corner<N>& p, const Corner<N>& q) {
    const int64_t dy = q.y - p.y;  // > 0 for every edge the walk builds
    Edge<N> e;
    e.x = p.x * kFix16One;
    e.dx = DivideTruncating((q.x - p.x) * kFix16One, dy);
    for (int i = 0; i < N; ++i) {
        e.f[i] = p.f[i];
        e.df[i] = DivideTruncating(q.f[i] - p.f[i], dy);
    }
    return e;
}

// Float to integer, truncating, limited to [lo, hi] first (the value is finite).
inline int64_t TruncateClamped(float value, float lo, float hi) {
    return static_cast<int64_t>(std::clamp(value, lo, hi));
}

// An affine corner's texel column or row: truncated, within 0..max.
inline int64_t TexelCoordinate(float value, int64_t max) {
    return TruncateClamped(value, 0.0f, static_cast<float>(max));
}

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

// Fills one span of count pixels starting at pixel / depth, interpolants at v.
template <RasterPolicy P>
inline void DrawSpan(const TriangleConstants& k, uint16_t* pixel, uint32_t* depth, int64_t count,
                     const Values<Slots<P>::kCount>& v, const Values<Slots<P>::kCount>& dv) {
    if constexpr (P.colour == ColourSource::kOne && !P.HasDepth() && !P.blend) {
        FillSpan(pixel, count, k.colour);
        return;
    }
    DrawSpanPixels<P>(k, pixel, depth, count, SlotValues<P>(v), SlotValues<P>(dv));
}

// The columns of a row: xs and xe from the edges' x, and the pixels drawn,
// x0 up to x_end (exclusive), within the ClipRect columns for kClip.
struct RowColumns {
    int64_t xs, xe, x0, x_end;
};

template <RasterPolicy P, bool kClip>
inline RowColumns ColumnsOf(const TriangleConstants& k, int64_t left_x, int64_t right_x) {
    RowColumns c;
    c.xs = (left_x + kFix16Half) >> kFix16Shift;
    c.xe = (right_x + kFix16Half) >> kFix16Shift;
    c.x0 = c.xs;
    c.x_end = P.coverage == Coverage::kInclusive ? c.xe + 1 : c.xe;
    if constexpr (kClip) {
        c.x_end = std::min(c.x_end, k.clip_max_x);
        c.x0 = std::max(c.xs, k.clip_min_x);
    }
    return c;
}

// One row between the left and right edges; kClip chooses the copy with span
// clipping against the ClipRect columns.
template <RasterPolicy P, bool kClip>
inline void DrawRow(const TriangleConstants& k, const Edge<Slots<P>::kCount>& left,
                    const Edge<Slots<P>::kCount>& right, int64_t y) {
    using S = Slots<P>;
    constexpr int N = S::kCount;
    const auto [xs, xe, x0, x_end] = ColumnsOf<P, kClip>(k, left.x, right.x);
    if (x0 >= x_end) return;
    const int64_t n = xe - xs;
    Values<N> v, dv;
    for (int i = 0; i < N; ++i) {
        v[i] = left.f[i] + (S::IsFix16(i) ? kFix16Half : 0);
        const int64_t d = right.f[i] - left.f[i];
        dv[i] = n > 1 ? DivideTruncating(d, n) : d;  // d / 1 is d: no division for one pixel
    }
    if constexpr (P.mapping == TextureMapping::kPiecewise) {
        // Divide at both ends, interpolate u and v linearly in between.
        const int64_t max_u = (k.max_col << kPiecewiseShift) | (kUvzOne - 1);
        const int64_t max_v = (k.max_row << kPiecewiseShift) | (kUvzOne - 1);
        const int64_t izl = std::max<int64_t>(left.f[S::kZ] >> kUvzToTexelShift, 1);
        const int64_t izr = std::max<int64_t>(right.f[S::kZ] >> kUvzToTexelShift, 1);
        const auto end = [](int64_t uvz, int64_t iz, int64_t max) {
            return std::clamp(DivideTruncating(uvz << kUvzToTexelShift, iz) << kPiecewiseEndShift,
                              int64_t{0}, max);
        };
        const int64_t ul = end(left.f[S::kU], izl, max_u), vl = end(left.f[S::kV], izl, max_v);
        const int64_t ur = end(right.f[S::kU], izr, max_u), vr = end(right.f[S::kV], izr, max_v);
        v[S::kU] = ul;
        v[S::kV] = vl;
        dv[S::kU] = n > 0 ? DivideTruncating(ur - ul, n) : ur - ul;
        dv[S::kV] = n > 0 ? DivideTruncating(vr - vl, n) : vr - vl;
    }
    if constexpr (kClip) {
        // x0 - xs < n here, so the advance stays within the span's range.
        const int64_t skip = x0 - xs;
        for (int i = 0; i < N; ++i) v[i] += skip * dv[i];
    }
    uint16_t* const pixel = k.video + y * k.video_stride + x0;
    uint32_t* depth = nullptr;
    if constexpr (P.HasDepth()) depth = k.depth + y * k.depth_stride + x0;
    DrawSpan<P>(k, pixel, depth, x_end - x0, v, dv);
}

// Rows ahead whose span ends are fetched into the cache before they are drawn:
// a row's first pixel and depth entry otherwise wait on memory, and so do the
// texels at its ends, which on a far, minified face lie rows of texels apart.
inline constexpr int kPrefetchRows = 4;

// The texel at column u, row v (16.16), limited to the texture.
inline const uint16_t* TexelAt(const TriangleConstants& k, int64_t u, int64_t v) {
    return k.texels + (std::clamp<int64_t>(v >> kFix16Shift, 0, k.max_row) << k.shift) +
           std::clamp<int64_t>(u >> kFix16Shift, 0, k.max_col);
}

// The texel an edge reaches `ahead` rows down.
template <RasterPolicy P, int N>
inline const uint16_t* TexelAhead(const TriangleConstants& k, const Edge<N>& e, int64_t ahead) {
    using S = Slots<P>;
    return TexelAt(k, e.f[S::kU] + ahead * e.df[S::kU], e.f[S::kV] + ahead * e.df[S::kV]);
}

// Fetches the span ends of the row `ahead` rows below y, the edges at row y.
template <RasterPolicy P, class E>
inline void PrefetchRow(const TriangleConstants& k, const E& left, const E& right, int64_t y,
                        int64_t ahead) {
    const int64_t xl =
        std::clamp((left.x + ahead * left.dx) >> kFix16Shift, k.clip_min_x, k.clip_max_x - 1);
    const int64_t xr =
        std::clamp((right.x + ahead * right.dx) >> kFix16Shift, k.clip_min_x, k.clip_max_x - 1);
    const int64_t row = y + ahead;
    __builtin_prefetch(k.video + row * k.video_stride + xl, 1);
    __builtin_prefetch(k.video + row * k.video_stride + xr, 1);
    if constexpr (P.HasDepth()) {
        __builtin_prefetch(k.depth + row * k.depth_stride + xl, 1);
        __builtin_prefetch(k.depth + row * k.depth_stride + xr, 1);
    }
    if constexpr (P.mapping == TextureMapping::kAffine) {
        __builtin_prefetch(TexelAhead<P>(k, left, ahead));
        __builtin_prefetch(TexelAhead<P>(k, right, ahead));
    }
}

// E: Edge<N>, or LaneEdge<N> in the lanes' walk.
template <RasterPolicy P, bool kClip, class E>
inline void DrawRows(const TriangleConstants& k, E& left, E& right, int64_t y, int64_t y_last) {
    for (; y <= y_last; ++y) {
        if (y + kPrefetchRows <= y_last) PrefetchRow<P>(k, left, right, y, kPrefetchRows);
        DrawRow<P, kClip>(k, left, right, y);
        left.Step();
        right.Step();
    }
}

#if defined(KESTREL_HAVE_LANES_I32)
// The walk of the members with lane spans, on the fast path. All their
// interpolants fit 32 bits (span_lanes.h), so a corner's or an edge's values
// are one vector of eight 32-bit lanes in slot order: an edge step is one
// addition (two with 128-bit vectors), and a row's divisions are two vector
// divisions (three), each lane's quotient the one DivideTruncating gives. x
// stays in 64 bits. Same rows, spans and values as the walk above.
namespace {  // holds lane types, which have internal linkage

#if defined(KESTREL_RASTER_AVX2)
using SlotVector = I32x8;
#else
using SlotVector = I32x4x2;
#endif

// Slot kSlot of a in every lane of L (I32x8, or I32x4).
template <int kSlot, class L>
L SlotSplat(SlotVector a) {
#if defined(KESTREL_RASTER_AVX2)
    if constexpr (L::kLanes == 8) {
        return BroadcastLane<kSlot>(a);
    } else if constexpr (kSlot < 4) {
        return BroadcastLane<kSlot>(I32x4{_mm256_castsi256_si128(a.v)});
    } else {
        return BroadcastLane<kSlot - 4>(I32x4{_mm256_extracti128_si256(a.v, 1)});
    }
#else
    return BroadcastLane<kSlot>(a);
#endif
}

// 0, 1, 2, ... in the lanes of L.
template <class L>
L LaneNumbers() {
    if constexpr (L::kLanes == 8) {
        return L::Set(0, 1, 2, 3, 4, 5, 6, 7);
    } else {
        return L::Set(0, 1, 2, 3);
    }
}

template <int N>
struct LaneCorner {
    int64_t x, y;
    SlotVector f;  // slots 0..N-1; the other lanes 0
};

template <int N>
struct LaneEdge {
    int64_t x, dx;  // 16.16
    SlotVector f, df;

    void Step() {
        x += dx;
        f = f + df;
    }
    // Wraps alike in 32 and 64 bits, and the result is within the edge.
    void Step(int64_t k) {
        x += k * dx;
        f = f + MulLow(df, SlotVector::Splat(static_cast<int32_t>(k)));
    }
};

// Lanes 0..3 and 4..7 as one vector.
inline SlotVector JoinSlots(I32x4 low, I32x4 high) {
#if defined(KESTREL_RASTER_AVX2)
    return {_mm256_set_m128i(high.v, low.v)};
#else
    return {low, high};
#endif
}

// The corner c (x, y and 1/z set) with its colour's channels and its texel
// column u and row v in lanes: the values the walk above gives its corners,
// each channel masked in place and moved up by a multiplication
// (((col >> 8) & 0xF8) << 16 is (col & 0xF800) << 8, and so on).
template <RasterPolicy P, int N>
LaneCorner<N> LaneCornerOf(const Corner<N>& c, uint32_t colour, int64_t u, int64_t v) {
    using S = Slots<P>;
    const auto z = static_cast<int32_t>(c.f[S::kZ]);
    const auto u16 = static_cast<int32_t>(u * kFix16One), v16 = static_cast<int32_t>(v * kFix16One);
    if constexpr (S::kHasColour) {
        static_assert(S::kR == 1 && S::kU == 4);
        const I32x4 channels =
            I32x4::Splat(static_cast<int32_t>(colour)) & I32x4::Set(0, 0xF800, 0x07E0, 0x001F);
        const I32x4 low =
            MulLow(channels, I32x4::Set(0, 1 << 8, 1 << 13, 1 << 19)) + I32x4::Set(z, 0, 0, 0);
        return {c.x, c.y, JoinSlots(low, I32x4::Set(u16, v16, 0, 0))};
    } else {
        static_assert(S::kU == 1);
        return {c.x, c.y, JoinSlots(I32x4::Set(z, u16, v16, 0), I32x4::Splat(0))};
    }
}

template <int N>
LaneEdge<N> MakeEdge(const LaneCorner<N>& p, const LaneCorner<N>& q) {
    const int64_t dy = q.y - p.y;  // > 0 for every edge the walk builds
    LaneEdge<N> e;
    e.x = p.x * kFix16One;
    e.dx = DivideTruncating((q.x - p.x) * kFix16One, dy);
    e.f = p.f;
    e.df = DivideTruncating<N>(q.f - p.f, static_cast<double>(dy));
    return e;
}

template <RasterPolicy P, int N>
const uint16_t* TexelAhead(const TriangleConstants& k, const LaneEdge<N>& e, int64_t ahead) {
    using S = Slots<P>;
    alignas(32) int32_t f[8];
    Store(e.f + MulLow(e.df, SlotVector::Splat(static_cast<int32_t>(ahead))), f);
    return TexelAt(k, f[S::kU], f[S::kV]);
}

// The half units the 16.16 slots start a span with, lane by lane.
template <RasterPolicy P>
SlotVector SpanStartOffsets() {
    using S = Slots<P>;
    int32_t h[8] = {};
    for (int i = 0; i < S::kCount; ++i) h[i] = S::IsFix16(i) ? kFix16Half : 0;
    return SlotVector::Set(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
}

// The lanes of the group of L::kLanes pixels from a span's start, and their
// step, from the span's values v and steps dv in slot order.
template <RasterPolicy P, class L>
[[gnu::always_inline]] inline void GroupLanes(SlotVector v, SlotVector dv, SpanGroup<L>* at,
                                              SpanGroup<L>* step) {
    using S = Slots<P>;
    const L ramp = LaneNumbers<L>();
    const SlotVector group_step = ShiftLeft<std::countr_zero(unsigned{L::kLanes})>(dv);
    const auto lanes = [&](auto slot, L* at_slot, L* step_slot) {
        constexpr int kSlot = decltype(slot)::value;
        *at_slot = SlotSplat<kSlot, L>(v) + MulLow(SlotSplat<kSlot, L>(dv), ramp);
        *step_slot = SlotSplat<kSlot, L>(group_step);
    };
    lanes(std::integral_constant<int, S::kZ>{}, &at->z, &step->z);
    lanes(std::integral_constant<int, S::kU>{}, &at->u, &step->u);
    lanes(std::integral_constant<int, S::kV>{}, &at->w, &step->w);
    if constexpr (S::kHasColour) {
        lanes(std::integral_constant<int, S::kR>{}, &at->r, &step->r);
        lanes(std::integral_constant<int, S::kG>{}, &at->g, &step->g);
        lanes(std::integral_constant<int, S::kB>{}, &at->b, &step->b);
    }
}

// A span of count >= L::kLanes pixels from the values v and steps dv in slot
// order, L::kLanes pixels a step.
template <RasterPolicy P, class L>
[[gnu::always_inline]] inline void DrawSpanLanes(const TriangleConstants& k, uint16_t* pixel,
                                                 uint32_t* depth, int64_t count, SlotVector v,
                                                 SlotVector dv) {
    using S = Slots<P>;
    SpanGroup<L> at{}, step{};
    GroupLanes<P>(v, dv, &at, &step);
    const auto back = [dv](const SpanGroup<L>& g, int64_t n) {
        const SlotVector undo = MulLow(dv, SlotVector::Splat(static_cast<int32_t>(-n)));
        SpanGroup<L> r = g;
        r.z = r.z + SlotSplat<S::kZ, L>(undo);
        r.u = r.u + SlotSplat<S::kU, L>(undo);
        r.w = r.w + SlotSplat<S::kV, L>(undo);
        if constexpr (S::kHasColour) {
            r.r = r.r + SlotSplat<S::kR, L>(undo);
            r.g = r.g + SlotSplat<S::kG, L>(undo);
            r.b = r.b + SlotSplat<S::kB, L>(undo);
        }
        return r;
    };
    DrawSpanGroups<P>(k, pixel, depth, count, at, step, back);
}

// A span of count pixels from the values v and steps dv in slot order.
template <RasterPolicy P>
void DrawSpan(const TriangleConstants& k, uint16_t* pixel, uint32_t* depth, int64_t count,
              SlotVector v, SlotVector dv) {
#if defined(KESTREL_RASTER_AVX2)
    if (count >= I32x8::kLanes) {
        DrawSpanLanes<P, I32x8>(k, pixel, depth, count, v, dv);
        return;
    }
#endif
    if (count >= kMinLaneSpan) {
        DrawSpanLanes<P, I32x4>(k, pixel, depth, count, v, dv);
    } else {
        alignas(32) int32_t at[8], step[8];
        Store(v, at);
        Store(dv, step);
        DrawSpanPixels<P>(k, pixel, depth, count, SlotValues<P>(at), SlotValues<P>(step));
    }
}

template <RasterPolicy P, bool kClip, int N>
void DrawRow(const TriangleConstants& k, const LaneEdge<N>& left, const LaneEdge<N>& right,
             int64_t y) {
    const auto [xs, xe, x0, x_end] = ColumnsOf<P, kClip>(k, left.x, right.x);
    if (x0 >= x_end) return;
    const int64_t n = xe - xs;  // >= 1 here; d / 1 is d, as the walk above has it
    SlotVector v = left.f + SpanStartOffsets<P>();
    const SlotVector dv = DivideTruncating<N>(right.f - left.f, static_cast<double>(n));
    // x0 - xs < n here, so the advance stays within the span's range.
    if constexpr (kClip) v = v + MulLow(dv, SlotVector::Splat(static_cast<int32_t>(x0 - xs)));
    uint16_t* const pixel = k.video + y * k.video_stride + x0;
    uint32_t* const depth = k.depth + y * k.depth_stride + x0;
    DrawSpan<P>(k, pixel, depth, x_end - x0, v, dv);
}

}  // namespace
#endif

// Walks the edges of the sorted, classified corners t (top), m, b (bottom)
// over the rows inside the ClipRect. A general triangle's short side turns at
// row y(m); when y(m) is above the clip it starts directly on the edge m to b.
// C: Corner<N>, or LaneCorner<N> for the lanes' walk.
template <RasterPolicy P, bool kClip, class C>
void WalkTriangle(const TriangleConstants& k, const C& t, const C& m, const C& b, bool flat_top,
                  bool flat_bottom, int64_t clip_min_y, int64_t clip_max_y) {
    using E = decltype(MakeEdge(t, b));
    const int64_t y_first = std::max(t.y, clip_min_y);
    const int64_t y_last = P.coverage == Coverage::kInclusive ? std::min(b.y, clip_max_y - 1)
                                                              : std::min(b.y, clip_max_y) - 1;
    if (y_first > y_last) return;

    if (flat_top || flat_bottom) {
        E left = flat_top ? MakeEdge(t, b) : MakeEdge(t, m);
        E right = flat_top ? MakeEdge(m, b) : MakeEdge(t, b);
        left.Step(y_first - t.y);
        right.Step(y_first - t.y);
        DrawRows<P, kClip>(k, left, right, y_first, y_last);
        return;
    }

    E long_edge = MakeEdge(t, b);
    if (m.y < clip_min_y) {
        // The upper short edge is entirely above the clip: start on m to b.
        E lower = MakeEdge(m, b);
        lower.Step(clip_min_y - m.y);
        long_edge.Step(clip_min_y - t.y);
        if (long_edge.dx <= lower.dx) {
            DrawRows<P, kClip>(k, lower, long_edge, y_first, y_last);
        } else {
            DrawRows<P, kClip>(k, long_edge, lower, y_first, y_last);
        }
        return;
    }

    E upper = MakeEdge(t, m);
    const bool short_left = upper.dx <= long_edge.dx;
    upper.Step(y_first - t.y);
    long_edge.Step(y_first - t.y);
    const int64_t y_mid = std::min(m.y, y_last);
    if (short_left) {
        DrawRows<P, kClip>(k, upper, long_edge, y_first, y_mid);
    } else {
        DrawRows<P, kClip>(k, long_edge, upper, y_first, y_mid);
    }
    if (m.y >= y_last) return;
    // After row y(m) the short side restarts one step down the edge m to b.
    E lower = MakeEdge(m, b);
    lower.Step();
    if (short_left) {
        DrawRows<P, kClip>(k, lower, long_edge, m.y + 1, y_last);
    } else {
        DrawRows<P, kClip>(k, long_edge, lower, m.y + 1, y_last);
    }
}

inline float SnapCoordinate(float value, Snap snap) {
    return snap == Snap::kRound ? std::trunc(value + 0.5f) : std::trunc(value);
}

template <RasterPolicy P>
void DrawTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha) {
    static_assert(P.IsValid());
    using S = Slots<P>;
    constexpr int N = S::kCount;
    if (context.video_buffer == nullptr || context.kernels == nullptr) return;
    if constexpr (P.HasDepth()) {
        if (context.zbuffer == nullptr) return;
    }
    if constexpr (P.blend) {
        if (context.alpha_tables == nullptr) return;
    }
    [[maybe_unused]] const bool fast = context.kernels->path == EnginePath::kFast;

    // Every field set one by one: value-initialising the record costs a
    // string store per triangle.
    TriangleConstants k;
    k.video = context.video_buffer;
    k.video_stride = context.video_pitch >> 1;
    k.depth = context.zbuffer;
    k.depth_stride = context.zpitch >> 2;
    k.clip_min_x = k.clip_max_x = 0;
    k.colour = 0;
    k.light_r = k.light_g = k.light_b = 0;
    k.texels = nullptr;
    k.shift = 0;
    k.max_col = k.max_row = 0;
    k.blend_src = k.blend_dst = nullptr;
    k.blend_level = 0;
    k.lane_spans = k.blend_computed = false;
    if constexpr (P.blend) {
        const uint32_t level = std::min<uint32_t>(alpha, NUM_ALPHA_LEVELS - 1);
        k.blend_src = context.alpha_tables->levels[level];
        k.blend_dst = context.alpha_tables->levels[NUM_ALPHA_LEVELS - 1 - level];
        k.blend_level = level;
        k.blend_computed = context.alpha_tables->computable && fast;
    }
    if constexpr (P.Textured()) {
        const auto* image = static_cast<const BitmapImage*>(face->texture);
        if (image == nullptr || image->buffer == nullptr || image->width < 1 || image->height < 1)
            return;
        k.texels = reinterpret_cast<const uint16_t*>(image->buffer);
        k.shift = TextureShift(image->width);
        k.max_col = image->width - 1;
        k.max_row = image->height - 1;
        if constexpr (kHasLaneSpans<P>) {
            k.lane_spans = fast && k.max_col < kLaneTexelLimit && k.max_row < kLaneTexelLimit;
        }
    }

    Vertex* const vtx = face->vertices;
    for (int i = 0; i < 3; ++i) {
        const Vertex& c = vtx[i];
        bool finite = std::isfinite(c.position.x) && std::isfinite(c.position.y);
        if constexpr (P.HasDepth()) finite = finite && std::isfinite(c.position.z);
        if constexpr (P.Textured()) finite = finite && std::isfinite(c.u) && std::isfinite(c.v);
        if (!finite) return;
    }

    const ClipRect clip = context.clip;
    float sx[3], sy[3];
    bool beyond = false;
    for (int i = 0; i < 3; ++i) {
        sx[i] = SnapCoordinate(vtx[i].position.x, P.snap);
        sy[i] = SnapCoordinate(vtx[i].position.y, P.snap);
        beyond = beyond || !(std::fabs(sx[i]) < kExactCoordLimit) ||
                 !(std::fabs(sy[i]) < kExactCoordLimit);
    }
    const auto all = [](const float* a, auto pred) {
        return pred(a[0]) && pred(a[1]) && pred(a[2]);
    };
    const float fmin_x = static_cast<float>(clip.min_clip_x),
                fmax_x = static_cast<float>(clip.max_clip_x);
    const float fmin_y = static_cast<float>(clip.min_clip_y),
                fmax_y = static_cast<float>(clip.max_clip_y);
    if (all(sy, [&](float y) { return y < fmin_y; }) ||
        all(sy, [&](float y) { return y > fmax_y; }) ||
        all(sx, [&](float x) { return x < fmin_x; }) ||
        all(sx, [&](float x) { return x > fmax_x; })) {
        return;
    }
    if (beyond) {
        PolyFace parts[kMaxGuardBandTriangles];
        const GuardBandForm form{P.depth == DepthMode::kInvZ, P.Perspective(), S::kHasColour};
        const int count = ClipToGuardBand(*face, form, parts);
        for (int i = 0; i < count; ++i) DrawTriangle<P>(&parts[i], context, alpha);
        for (int i = 0; i < 3; ++i) {
            vtx[i].position.x = sx[i];
            vtx[i].position.y = sy[i];
        }
        return;
    }

    Corner<N> c[3];
    for (int i = 0; i < 3; ++i) {
        vtx[i].position.x = sx[i];
        vtx[i].position.y = sy[i];
        c[i].x = static_cast<int64_t>(sx[i]);
        c[i].y = static_cast<int64_t>(sy[i]);
        if constexpr (P.HasDepth()) {
            const float zr = std::trunc(vtx[i].position.z + 0.5f);
            if constexpr (P.depth == DepthMode::kInvZ) {
                // Perspective members divide by 1/z per pixel or per span:
                // keep 1/z at least 1.
                const int64_t z = P.Perspective()
                                      ? TruncateClamped(zr, 1.0f, static_cast<float>(kInvZOne))
                                      : TruncateClamped(zr, -1073741824.0f, 1073741824.0f);
                c[i].f[S::kZ] = DivideTruncating(kInvZOne, z == 0 ? 1 : z);
                if constexpr (P.Perspective()) {
                    const float max_u = static_cast<float>(k.max_col),
                                max_v = static_cast<float>(k.max_row);
                    const int64_t ur = TruncateClamped(std::trunc(vtx[i].u + 0.5f), 0.0f, max_u);
                    const int64_t vr = TruncateClamped(std::trunc(vtx[i].v + 0.5f), 0.0f, max_v);
                    c[i].f[S::kU] = DivideTruncating(ur * kUvzOne, z);
                    c[i].f[S::kV] = DivideTruncating(vr * kUvzOne, z);
                }
            } else {
                // 16.16 depth entries hold depths below 65536.
                c[i].f[S::kZ] = TruncateClamped(zr, -32768.0f, 65535.0f) * kFix16One;
            }
        }
    }
    // The corners' colours and affine texture coordinates, set once the
    // triangle is known to be drawn.
    const auto texel_u = [&](int i) { return TexelCoordinate(vtx[i].u, k.max_col); };
    const auto texel_v = [&](int i) { return TexelCoordinate(vtx[i].v, k.max_row); };
    const auto set_corner_values = [&](int i) {
        if constexpr (S::kHasColour) {
            const uint32_t col = face->lit_color[i] & 0xFFFF;
            c[i].f[S::kR] = static_cast<int64_t>((col >> 8) & 0xF8) * kFix16One;
            c[i].f[S::kG] = static_cast<int64_t>((col >> 3) & 0xFC) * kFix16One;
            c[i].f[S::kB] = static_cast<int64_t>((col & 31) << 3) * kFix16One;
        }
        if constexpr (P.Textured() && !P.Perspective()) {
            c[i].f[S::kU] = texel_u(i) * kFix16One;
            c[i].f[S::kV] = texel_v(i) * kFix16One;
        }
    };
    if constexpr (P.colour == ColourSource::kOne)
        k.colour = static_cast<uint16_t>(face->lit_color[0]);
    if constexpr (P.lighting == Lighting::kFlat) {
        const uint32_t col = face->lit_color[0] & 0xFFFF;
        k.light_r = (col >> 11) & 31;
        k.light_g = (col >> 5) & 63;
        k.light_b = col & 31;
    }

    // Sort top to bottom; equal y keep their input order.
    int it = 0, im = 1, ib = 2;
    if (c[1].y < c[0].y) std::swap(it, im);
    if (c[2].y < c[it].y) {
        ib = it;
        it = 2;
    }
    if (c[ib].y < c[im].y) std::swap(im, ib);
    bool flat_top = false, flat_bottom = false;
    if (c[it].y == c[im].y) {
        flat_top = true;
        if (c[im].x < c[it].x) std::swap(it, im);
    } else if (c[im].y == c[ib].y) {
        flat_bottom = true;
        if (c[ib].x < c[im].x) std::swap(im, ib);
    }
    if ((c[0].x == c[1].x && c[1].x == c[2].x) || (c[0].y == c[1].y && c[1].y == c[2].y)) return;

    // Spans need no clipping when every corner lies within the clip columns
    // (for the inclusive coverage, within the last writable column).
    k.clip_min_x = clip.min_clip_x;
    k.clip_max_x = clip.max_clip_x;
    const int64_t last_x = P.coverage == Coverage::kInclusive ? k.clip_max_x - 1 : k.clip_max_x;
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && c[i].x >= k.clip_min_x && c[i].x <= last_x;
    const auto walk = [&](const auto& t, const auto& m, const auto& b) {
        if (inside) {
            WalkTriangle<P, false>(k, t, m, b, flat_top, flat_bottom, clip.min_clip_y,
                                   clip.max_clip_y);
        } else {
            WalkTriangle<P, true>(k, t, m, b, flat_top, flat_bottom, clip.min_clip_y,
                                  clip.max_clip_y);
        }
    };
#if defined(KESTREL_HAVE_LANES_I32)
    if constexpr (kHasLaneSpans<P>) {
        if (k.lane_spans) {
            LaneCorner<N> lanes[3];
            for (int i = 0; i < 3; ++i) {
                lanes[i] = LaneCornerOf<P>(c[i], face->lit_color[i], texel_u(i), texel_v(i));
            }
            walk(lanes[it], lanes[im], lanes[ib]);
            return;
        }
    }
#endif
    for (int i = 0; i < 3; ++i) set_corner_values(i);
    walk(c[it], c[im], c[ib]);
}

}  // namespace

// The walk of the members with lane spans, on the fast path. All their
// interpolants fit 32 bits (span_lanes.h), so a corner's or an edge's values
// are one vector of eight 32-bit lanes in slot order: an edge step is one
// addition (two with 128-bit vectors), and a row's divisions are two vector
// divisions (three), each lane's quotient the one DivideTruncating gives. x
// stays in 64 bits. Same rows, spans and values as the reference walk
// (edge_walk.h), whose WalkTriangle and DrawRows drive this one too.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "raster/edge_walk.h"
#include "raster/fixed_point.h"
#include "raster/pixel_shading.h"
#include "raster/raster_policy.h"
#include "raster/span_lanes.h"

#if defined(KESTREL_HAVE_LANES_I32)

// Compiled in namespace raster, and once more in raster::avx2 (see
// triangle_setup.h).
#if defined(KESTREL_RASTER_AVX2)
namespace raster::avx2 {
#else
namespace raster {
#endif

namespace {  // holds lane types, which have internal linkage

// The slots of a corner or an edge, and the widest group of pixels a span
// step draws: eight lanes of AVX2 in its copy, four otherwise.
#if defined(KESTREL_RASTER_AVX2)
using SlotVector = I32x8;
using WideLanes = I32x8;
#else
using SlotVector = I32x4x2;
using WideLanes = I32x4;
#endif

// Slot kSlot of a in every lane of L (SlotVector's width, or I32x4).
template <int kSlot, class L>
L SlotSplat(SlotVector a) {
    if constexpr (L::kLanes == SlotVector::kLanes) {
        return BroadcastLane<kSlot>(a);
    } else if constexpr (kSlot < 4) {
        return BroadcastLane<kSlot>(LowHalf(a));
    } else {
        return BroadcastLane<kSlot - 4>(HighHalf(a));
    }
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
    void Advance(int64_t k) {
        x += k * dx;
        f = f + MulLow(df, SlotVector::Splat(static_cast<int32_t>(k)));
    }
};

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

// A span of count pixels from the values v and steps dv in slot order: in the
// widest groups that fit, else in fours, and the shortest one pixel a step.
template <RasterPolicy P>
void DrawLaneSpan(const TriangleConstants& k, uint16_t* pixel, uint32_t* depth, int64_t count,
                  SlotVector v, SlotVector dv) {
    if constexpr (!std::is_same_v<WideLanes, I32x4>) {
        if (count >= WideLanes::kLanes) {
            DrawSpanLanes<P, WideLanes>(k, pixel, depth, count, v, dv);
            return;
        }
    }
    if (count >= kMinLaneSpan) {
        DrawSpanLanes<P, I32x4>(k, pixel, depth, count, v, dv);
    } else {
        alignas(32) int32_t at[8], step[8];
        Store(at, v);
        Store(step, dv);
        DrawSpanPixels<P>(k, pixel, depth, count, SlotValues<P>(at), SlotValues<P>(step));
    }
}

// A triangle record's three edges in lanes, the slots of each in one vector
// (without the padding of three LaneEdge records).
template <int N>
struct LaneEdgeStore {
    SlotVector f[3], df[3];
    int64_t x[3], dx[3];

    void Put(int i, const LaneEdge<N>& e) {
        f[i] = e.f;
        df[i] = e.df;
        x[i] = e.x;
        dx[i] = e.dx;
    }
    LaneEdge<N> Get(int i) const { return {x[i], dx[i], f[i], df[i]}; }
};

// The walk in lanes, for the members with lane spans (P.HasLaneSpans()).
template <RasterPolicy P>
struct LaneWalk {
    static constexpr int N = Slots<P>::kCount;
    static_assert(P.HasLaneSpans());
    using Edges = LaneEdgeStore<N>;

    // The corner c (x, y and 1/z set) with its colour's channels and its
    // texel column u and row v in lanes: the values the reference walk gives
    // its corners, each channel masked in place and moved up by a
    // multiplication (((col >> 8) & 0xF8) << 16 is (col & 0xF800) << 8, and
    // so on).
    [[gnu::always_inline]] static LaneCorner<N> CornerOf(const Corner<N>& c, uint32_t colour,
                                                         int64_t u, int64_t v) {
        using S = Slots<P>;
        const auto z = static_cast<int32_t>(c.f[S::kZ]);
        const auto u16 = static_cast<int32_t>(u * kFix16One),
                   v16 = static_cast<int32_t>(v * kFix16One);
        if constexpr (S::kHasColour) {
            static_assert(S::kR == 1 && S::kU == 4);
            const I32x4 channels =
                I32x4::Splat(static_cast<int32_t>(colour)) & I32x4::Set(0, 0xF800, 0x07E0, 0x001F);
            const I32x4 low =
                MulLow(channels, I32x4::Set(0, 1 << 8, 1 << 13, 1 << 19)) + I32x4::Set(z, 0, 0, 0);
            return {c.x, c.y, SlotVector::FromHalves(low, I32x4::Set(u16, v16, 0, 0))};
        } else {
            static_assert(S::kU == 1);
            return {c.x, c.y, SlotVector::FromHalves(I32x4::Set(z, u16, v16, 0), I32x4::Splat(0))};
        }
    }

    [[gnu::always_inline]] static LaneEdge<N> MakeEdge(const LaneCorner<N>& p,
                                                       const LaneCorner<N>& q) {
        const int64_t dy = q.y - p.y;  // > 0 for every edge the walk builds
        LaneEdge<N> e;
        e.x = p.x * kFix16One;
        e.dx = DivideTruncating((q.x - p.x) * kFix16One, dy);
        e.f = p.f;
        e.df = DivideTruncating<N>(q.f - p.f, static_cast<double>(dy));
        return e;
    }

    // The texel an edge reaches `ahead` rows down.
    static const uint16_t* TexelAhead(const TriangleConstants& k, const LaneEdge<N>& e,
                                      int64_t ahead) {
        using S = Slots<P>;
        alignas(32) int32_t f[8];
        Store(f, e.f + MulLow(e.df, SlotVector::Splat(static_cast<int32_t>(ahead))));
        return TexelAt(k, f[S::kU], f[S::kV]);
    }

    template <bool kClip>
    static void DrawRow(const TriangleConstants& k, const LaneEdge<N>& left,
                        const LaneEdge<N>& right, int64_t y) {
        const auto [xs, xe, x0, x_end] = ColumnsOf<P, kClip>(k, left.x, right.x);
        if (x0 >= x_end) return;
        const int64_t n = xe - xs;  // >= 1 here; d / 1 is d, as the reference walk has it
        SlotVector v = left.f + SpanStartOffsets<P>();
        const SlotVector dv = DivideTruncating<N>(right.f - left.f, static_cast<double>(n));
        // x0 - xs < n here, so the advance stays within the span's range.
        if constexpr (kClip) v = v + MulLow(dv, SlotVector::Splat(static_cast<int32_t>(x0 - xs)));
        uint16_t* const pixel = k.video + y * k.video_stride + x0;
        uint32_t* const depth = k.depth + y * k.depth_stride + x0;
        DrawLaneSpan<P>(k, pixel, depth, x_end - x0, v, dv);
    }
};

}  // namespace

}  // namespace
#endif

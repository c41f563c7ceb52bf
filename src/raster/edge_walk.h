// The reference edge walk: the left and right edges of a triangle row by row
// in 64-bit fixed point, and each row's span with its interpolants' start and
// step per slot. WalkTriangle and DrawRows are shared with the walk in lanes
// (lane_walk.h), which gives the same rows, spans and values.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "raster/fixed_point.h"
#include "raster/pixel_shading.h"
#include "raster/raster_policy.h"
#include "raster/triangle_record.h"

// Compiled in namespace raster, and once more in raster::avx2 (see
// triangle_setup.h).
#if defined(KESTREL_RASTER_AVX2)
namespace raster::avx2 {
#else
namespace raster {
#endif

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
    void Advance(int64_t k) {
        x += k * dx;
        for (int i = 0; i < N; ++i) f[i] += k * df[i];
    }
};

// The columns of a row: xs and xe from the edges' x, and the pixels drawn,
// x0 up to x_end (exclusive), within the clip columns for kClip.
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

// The texel at column u, row v (16.16), limited to the texture.
inline const uint16_t* TexelAt(const TriangleConstants& k, int64_t u, int64_t v) {
    return k.texels + (std::clamp<int64_t>(v >> kFix16Shift, 0, k.max_row) << k.shift) +
           std::clamp<int64_t>(u >> kFix16Shift, 0, k.max_col);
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

// The edge from corner p down to corner q (one body for every policy with N slots).
template <int N>
Edge<N> EdgeBetween(const Corner<N>& p, const Corner<N>& q) {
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

// A triangle record's three edges, as the walk keeps them.
template <int N>
struct EdgeStore {
    Edge<N> edges[3];

    void Put(int i, const Edge<N>& e) { edges[i] = e; }
    Edge<N> Get(int i) const { return edges[i]; }
};

// The walk of every member: corners, edges and spans in 64-bit values.
template <RasterPolicy P>
struct EdgeWalk {
    static constexpr int N = Slots<P>::kCount;
    using Edges = EdgeStore<N>;

    [[gnu::always_inline]] static Edge<N> MakeEdge(const Corner<N>& p, const Corner<N>& q) {
        return EdgeBetween(p, q);
    }

    // The texel an edge reaches `ahead` rows down.
    static const uint16_t* TexelAhead(const TriangleConstants& k, const Edge<N>& e, int64_t ahead) {
        using S = Slots<P>;
        return TexelAt(k, e.f[S::kU] + ahead * e.df[S::kU], e.f[S::kV] + ahead * e.df[S::kV]);
    }

    // One row between the left and right edges; kClip chooses the copy with
    // span clipping against the clip columns.
    template <bool kClip>
    static void DrawRow(const TriangleConstants& k, const Edge<N>& left, const Edge<N>& right,
                        int64_t y) {
        using S = Slots<P>;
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
                return std::clamp(
                    DivideTruncating(uvz << kUvzToTexelShift, iz) << kPiecewiseEndShift, int64_t{0},
                    max);
            };
            const int64_t ul = end(left.f[S::kU], izl, max_u), vl = end(left.f[S::kV], izl, max_v);
            const int64_t ur = end(right.f[S::kU], izr, max_u),
                          vr = end(right.f[S::kV], izr, max_v);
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
};

// Rows ahead whose span ends are fetched into the cache before they are drawn:
// a row's first pixel and depth entry otherwise wait on memory, and so do the
// texels at its ends, which on a far, minified face lie rows of texels apart.
inline constexpr int kPrefetchRows = 4;

// Fetches the span ends of the row `ahead` rows below y, the edges at row y.
template <RasterPolicy P, class W, class E>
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
        __builtin_prefetch(W::TexelAhead(k, left, ahead));
        __builtin_prefetch(W::TexelAhead(k, right, ahead));
    }
}

// The rows y to y_last between two edges of the walk W.
template <RasterPolicy P, bool kClip, class W, class E>
inline void DrawRows(const TriangleConstants& k, E& left, E& right, int64_t y, int64_t y_last) {
    for (; y <= y_last; ++y) {
        if (y + kPrefetchRows <= y_last) PrefetchRow<P, W>(k, left, right, y, kPrefetchRows);
        W::template DrawRow<kClip>(k, left, right, y);
        left.Step();
        right.Step();
    }
}

// Walks the edges of the sorted, classified corners t (top), m, b (bottom)
// over the rows inside the ClipRect. A general triangle's short side turns at
// row y(m); when y(m) is above the clip it starts directly on the edge m to b.
// W: EdgeWalk<P>, or LaneWalk<P> (lane_walk.h); C its corners.
template <RasterPolicy P, bool kClip, class W, class C>
void WalkTriangle(const TriangleConstants& k, const C& t, const C& m, const C& b, bool flat_top,
                  bool flat_bottom, int64_t clip_min_y, int64_t clip_max_y) {
    using E = decltype(W::MakeEdge(t, b));
    const int64_t y_first = std::max(t.y, clip_min_y);
    const int64_t y_last = P.coverage == Coverage::kInclusive ? std::min(b.y, clip_max_y - 1)
                                                              : std::min(b.y, clip_max_y) - 1;
    if (y_first > y_last) return;

    if (flat_top || flat_bottom) {
        E left = flat_top ? W::MakeEdge(t, b) : W::MakeEdge(t, m);
        E right = flat_top ? W::MakeEdge(m, b) : W::MakeEdge(t, b);
        left.Advance(y_first - t.y);
        right.Advance(y_first - t.y);
        DrawRows<P, kClip, W>(k, left, right, y_first, y_last);
        return;
    }

    E long_edge = W::MakeEdge(t, b);
    if (m.y < clip_min_y) {
        // The upper short edge is entirely above the clip: start on m to b.
        E lower = W::MakeEdge(m, b);
        lower.Advance(clip_min_y - m.y);
        long_edge.Advance(clip_min_y - t.y);
        if (long_edge.dx <= lower.dx) {
            DrawRows<P, kClip, W>(k, lower, long_edge, y_first, y_last);
        } else {
            DrawRows<P, kClip, W>(k, long_edge, lower, y_first, y_last);
        }
        return;
    }

    E upper = W::MakeEdge(t, m);
    const bool short_left = upper.dx <= long_edge.dx;
    upper.Advance(y_first - t.y);
    long_edge.Advance(y_first - t.y);
    const int64_t y_mid = std::min(m.y, y_last);
    if (short_left) {
        DrawRows<P, kClip, W>(k, upper, long_edge, y_first, y_mid);
    } else {
        DrawRows<P, kClip, W>(k, long_edge, upper, y_first, y_mid);
    }
    if (m.y >= y_last) return;
    // After row y(m) the short side restarts one step down the edge m to b.
    E lower = W::MakeEdge(m, b);
    lower.Step();
    if (short_left) {
        DrawRows<P, kClip, W>(k, lower, long_edge, m.y + 1, y_last);
    } else {
        DrawRows<P, kClip, W>(k, long_edge, lower, m.y + 1, y_last);
    }
}

// The rows y0 to y1 of a triangle record (WalkTriangle's edges, set up once).
// Each edge starts at row y0 from its corner by one Advance: the sum of the
// steps the whole walk takes down to that row, so every row gets the edges'
// values of the walk over all of them. The short side's upper edge runs to
// row mid_y and its lower edge from the row after.
template <RasterPolicy P, bool kClip, class W, class Store>
void WalkRecordRows(const TriangleConstants& k, const TriangleRecord& r, const Store& edges,
                    int64_t y0, int64_t y1) {
    using E = decltype(edges.Get(0));
    E long_edge = edges.Get(0);  // flat: the left edge
    long_edge.Advance(y0 - r.top_y);
    if (r.flat) {
        E right = edges.Get(1);
        right.Advance(y0 - r.top_y);
        DrawRows<P, kClip, W>(k, long_edge, right, y0, y1);
        return;
    }
    int64_t y = y0;
    if (y <= r.mid_y) {
        E upper = edges.Get(1);
        upper.Advance(y0 - r.top_y);
        const int64_t y_end = std::min<int64_t>(r.mid_y, y1);
        if (r.short_left) {
            DrawRows<P, kClip, W>(k, upper, long_edge, y, y_end);
        } else {
            DrawRows<P, kClip, W>(k, long_edge, upper, y, y_end);
        }
        y = y_end + 1;  // where DrawRows left the long edge
    }
    if (y > y1) return;
    E lower = edges.Get(2);
    lower.Advance(y - r.mid_y);
    if (r.short_left) {
        DrawRows<P, kClip, W>(k, lower, long_edge, y, y1);
    } else {
        DrawRows<P, kClip, W>(k, long_edge, lower, y, y1);
    }
}

}  // namespace

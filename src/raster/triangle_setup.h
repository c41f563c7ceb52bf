// The one triangle skeleton every rasterizer is built from: the per-triangle
// set-up, ending in one of the two edge walks.
//
// A rasterizer is DrawTriangle<P> for a RasterPolicy P that names its depth
// mode, colour source, texture mapping, lighting, blending, colour key, corner
// snapping and coverage. Every choice is made with `if constexpr`; the choices
// made at run time are once per triangle (whether its spans need clipping: two
// copies of the row loop; whether they may run in lanes, which also walks the
// edges in lanes) and, in lanes, once per span (its length). The instruction
// set is chosen once per context, by its kernel set.
//
// Set-up: snap the corners, reject off-screen and degenerate triangles, sort
// top to bottom, classify flat-topped / flat-bottomed / general; then the walk
// (edge_walk.h, lane_walk.h) steps the left and right edges row by row in
// fixed point (top rows clipped by advancing the edges) and fills each row
// from xs to xe (pixel_shading.h), every interpolant starting at the left edge
// (16.16 ones half a unit up) and stepping linearly.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

#include "assets/bitmap_image.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/edge_walk.h"
#include "raster/fixed_point.h"
#include "raster/guard_band.h"
#include "raster/lane_walk.h"
#include "raster/pixel_shading.h"
#include "raster/raster_context.h"
#include "raster/raster_policy.h"
#include "raster/span_lanes.h"
#include "raster/triangle.h"
#include "raster/triangle_record.h"

// This header and the walks and shading it includes are compiled twice on
// x86-64: as they stand, and once more in namespace raster::avx2 inside an
// AVX2 target region (textured_affine_wide.cpp), where the lane spans run
// eight pixels a step.
#if defined(KESTREL_RASTER_AVX2)
namespace raster::avx2 {
#else
namespace raster {
#endif

// Float to integer, truncating, limited to [lo, hi] first (the value is finite).
inline int64_t TruncateClamped(float value, float lo, float hi) {
    return static_cast<int64_t>(std::clamp(value, lo, hi));
}

// An affine corner's texel column or row: truncated, within 0..max.
inline int64_t TexelCoordinate(float value, int64_t max) {
    return TruncateClamped(value, 0.0f, static_cast<float>(max));
}

inline float SnapCoordinate(float value, Snap snap) {
    return snap == Snap::kRound ? std::trunc(value + 0.5f) : std::trunc(value);
}

// The constants of the context's buffers and clip columns.
[[gnu::always_inline]] inline void SetBufferConstants(const RasterContext& context,
                                                      TriangleConstants* k) {
    k->video = context.video_buffer;
    k->video_stride = context.video_pitch >> 1;
    k->depth = context.zbuffer;
    k->depth_stride = context.zpitch >> 2;
    k->clip_min_x = context.clip.min_clip_x;
    k->clip_max_x = context.clip.max_clip_x;
}

// The per-triangle constants of the context, the alpha level and the face's
// texture; false where a textured member's face has no usable texture.
template <RasterPolicy P>
[[gnu::always_inline]] inline bool SetTriangleConstants(const PolyFace& face,
                                                        const RasterContext& context,
                                                        uint32_t alpha, bool fast,
                                                        TriangleConstants* out) {
    // Every field set one by one: value-initialising the record costs a
    // string store per triangle.
    TriangleConstants& k = *out;
    SetBufferConstants(context, &k);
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
        const auto* image = static_cast<const BitmapImage*>(face.texture);
        if (image == nullptr || image->buffer == nullptr || image->width < 1 || image->height < 1)
            return false;
        k.texels = reinterpret_cast<const uint16_t*>(image->buffer);
        k.shift = TextureShift(image->width);
        k.max_col = image->width - 1;
        k.max_row = image->height - 1;
        if constexpr (P.HasLaneSpans()) {
            k.lane_spans = fast && k.max_col < kLaneTexelLimit && k.max_row < kLaneTexelLimit;
        }
    }
    return true;
}

// Whether every coordinate the member reads is finite.
template <RasterPolicy P>
[[gnu::always_inline]] inline bool CornersAreFinite(const Vertex* vtx) {
    for (int i = 0; i < 3; ++i) {
        const Vertex& c = vtx[i];
        bool finite = std::isfinite(c.position.x) && std::isfinite(c.position.y);
        if constexpr (P.HasDepth()) finite = finite && std::isfinite(c.position.z);
        if constexpr (P.Textured()) finite = finite && std::isfinite(c.u) && std::isfinite(c.v);
        if (!finite) return false;
    }
    return true;
}

// The trivial rejection: all three snapped corners beyond one side of the clip.
[[gnu::always_inline]] inline bool LiesOutsideClip(const float sx[3], const float sy[3],
                                                   const ClipRect& clip) {
    const auto all = [](const float* a, auto pred) {
        return pred(a[0]) && pred(a[1]) && pred(a[2]);
    };
    const float fmin_x = static_cast<float>(clip.min_clip_x),
                fmax_x = static_cast<float>(clip.max_clip_x);
    const float fmin_y = static_cast<float>(clip.min_clip_y),
                fmax_y = static_cast<float>(clip.max_clip_y);
    return all(sy, [&](float y) { return y < fmin_y; }) ||
           all(sy, [&](float y) { return y > fmax_y; }) ||
           all(sx, [&](float x) { return x < fmin_x; }) ||
           all(sx, [&](float x) { return x > fmax_x; });
}

// A corner's depth slot (z in 16.16, or 1/z) and, for the perspective
// members, its u/z and v/z.
template <RasterPolicy P>
[[gnu::always_inline]] inline void SetCornerDepth(const Vertex& v, const TriangleConstants& k,
                                                  Corner<Slots<P>::kCount>* c) {
    using S = Slots<P>;
    if constexpr (P.HasDepth()) {
        const float zr = std::trunc(v.position.z + 0.5f);
        if constexpr (P.depth == DepthMode::kInvZ) {
            // Perspective members divide by 1/z per pixel or per span: keep
            // 1/z at least 1.
            const int64_t z = P.Perspective()
                                  ? TruncateClamped(zr, 1.0f, static_cast<float>(kInvZOne))
                                  : TruncateClamped(zr, -1073741824.0f, 1073741824.0f);
            c->f[S::kZ] = DivideTruncating(kInvZOne, z == 0 ? 1 : z);
            if constexpr (P.Perspective()) {
                const float max_u = static_cast<float>(k.max_col),
                            max_v = static_cast<float>(k.max_row);
                const int64_t ur = TruncateClamped(std::trunc(v.u + 0.5f), 0.0f, max_u);
                const int64_t vr = TruncateClamped(std::trunc(v.v + 0.5f), 0.0f, max_v);
                c->f[S::kU] = DivideTruncating(ur * kUvzOne, z);
                c->f[S::kV] = DivideTruncating(vr * kUvzOne, z);
            }
        } else {
            // 16.16 depth entries hold depths below 65536.
            c->f[S::kZ] = TruncateClamped(zr, -32768.0f, 65535.0f) * kFix16One;
        }
    }
}

// The corners top (t), middle (m) and bottom (b) and the triangle's shape.
struct SortedCorners {
    int t, m, b;
    bool flat_top, flat_bottom;
};

// Sort top to bottom, equal y keeping their input order; a flat top or
// bottom has its two corners left to right.
template <class C>
[[gnu::always_inline]] inline SortedCorners SortCorners(const C* c) {
    SortedCorners s{0, 1, 2, false, false};
    if (c[1].y < c[0].y) std::swap(s.t, s.m);
    if (c[2].y < c[s.t].y) {
        s.b = s.t;
        s.t = 2;
    }
    if (c[s.b].y < c[s.m].y) std::swap(s.m, s.b);
    if (c[s.t].y == c[s.m].y) {
        s.flat_top = true;
        if (c[s.m].x < c[s.t].x) std::swap(s.t, s.m);
    } else if (c[s.m].y == c[s.b].y) {
        s.flat_bottom = true;
        if (c[s.b].x < c[s.m].x) std::swap(s.m, s.b);
    }
    return s;
}

// The walk W over the sorted corners c, with span clipping where a corner
// lies outside the clip columns (for the inclusive coverage, outside the last
// writable column).
template <RasterPolicy P, class W, class C>
[[gnu::always_inline]] inline void WalkCorners(const TriangleConstants& k, const C* c,
                                               const SortedCorners& s, const ClipRect& clip) {
    const int64_t last_x = P.coverage == Coverage::kInclusive ? k.clip_max_x - 1 : k.clip_max_x;
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && c[i].x >= k.clip_min_x && c[i].x <= last_x;
    if (inside) {
        WalkTriangle<P, false, W>(k, c[s.t], c[s.m], c[s.b], s.flat_top, s.flat_bottom,
                                  clip.min_clip_y, clip.max_clip_y);
    } else {
        WalkTriangle<P, true, W>(k, c[s.t], c[s.m], c[s.b], s.flat_top, s.flat_bottom,
                                 clip.min_clip_y, clip.max_clip_y);
    }
}

// The set-up every member shares, from the face to its sorted corners in the
// walk's formats: part(piece) takes each piece of a face cut to the guard
// band, finish(W{}, k, corners, sorted) the corners of a triangle that is
// drawn, for its walk W (LaneWalk<P> or EdgeWalk<P>).
template <RasterPolicy P, class Part, class Finish>
[[gnu::always_inline]] inline void PrepareTriangle(PolyFace* face, const RasterContext& context,
                                                   uint32_t alpha, const Part& part,
                                                   const Finish& finish) {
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
    const bool fast = context.kernels->path == EnginePath::kFast;
    TriangleConstants k;
    if (!SetTriangleConstants<P>(*face, context, alpha, fast, &k)) return;
    Vertex* const vtx = face->vertices;
    if (!CornersAreFinite<P>(vtx)) return;

    const ClipRect& clip = context.clip;
    float sx[3], sy[3];
    bool beyond = false;
    for (int i = 0; i < 3; ++i) {
        sx[i] = SnapCoordinate(vtx[i].position.x, P.snap);
        sy[i] = SnapCoordinate(vtx[i].position.y, P.snap);
        beyond = beyond || !(std::fabs(sx[i]) < kExactCoordLimit) ||
                 !(std::fabs(sy[i]) < kExactCoordLimit);
    }
    if (LiesOutsideClip(sx, sy, clip)) return;
    if (beyond) {
        PolyFace parts[kMaxGuardBandTriangles];
        const GuardBandForm form{P.depth == DepthMode::kInvZ, P.Perspective(), S::kHasColour};
        const int count = ClipToGuardBand(*face, form, parts);
        for (int i = 0; i < count; ++i) part(&parts[i]);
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
        SetCornerDepth<P>(vtx[i], k, &c[i]);
    }
    if constexpr (P.colour == ColourSource::kOne)
        k.colour = static_cast<uint16_t>(face->lit_color[0]);
    if constexpr (P.lighting == Lighting::kFlat) {
        const uint32_t col = face->lit_color[0] & 0xFFFF;
        k.light_r = (col >> 11) & 31;
        k.light_g = (col >> 5) & 63;
        k.light_b = col & 31;
    }
    const SortedCorners sorted = SortCorners(c);
    if ((c[0].x == c[1].x && c[1].x == c[2].x) || (c[0].y == c[1].y && c[1].y == c[2].y)) return;

    // The corners' colours and affine texture coordinates, set once the
    // triangle is known to be drawn.
    const auto texel_u = [&](int i) { return TexelCoordinate(vtx[i].u, k.max_col); };
    const auto texel_v = [&](int i) { return TexelCoordinate(vtx[i].v, k.max_row); };
#if defined(KESTREL_HAVE_LANES_I32)
    if constexpr (P.HasLaneSpans()) {
        if (k.lane_spans) {
            LaneCorner<N> lanes[3];
            for (int i = 0; i < 3; ++i) {
                lanes[i] = LaneWalk<P>::CornerOf(c[i], face->lit_color[i], texel_u(i), texel_v(i));
            }
            finish(LaneWalk<P>{}, k, lanes, sorted);
            return;
        }
    }
#endif
    for (int i = 0; i < 3; ++i) {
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
    }
    finish(EdgeWalk<P>{}, k, c, sorted);
}

template <RasterPolicy P>
void DrawTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha) {
    PrepareTriangle<P>(
        face, context, alpha, [&](PolyFace* piece) { DrawTriangle<P>(piece, context, alpha); },
        [&](auto walk, const TriangleConstants& k, const auto* c, const SortedCorners& sorted) {
            WalkCorners<P, decltype(walk)>(k, c, sorted, context.clip);
        });
}

// A triangle record of the walk W: the shared part, then the edges.
template <class W>
struct WalkRecord {
    TriangleRecord head;
    typename W::Edges edges;
};

// Draws the part of a record of the walk W inside tile.clip: the per-face
// constants back with the tile's columns, and the rows of the tile.
template <RasterPolicy P, class W>
void WalkTriangleRecord(const TriangleRecord& head, const RasterContext& tile) {
    const ClipRect& clip = tile.clip;
    const int64_t y0 = std::max(head.first_row, clip.min_clip_y);
    const int64_t y1 = std::min(head.last_row, clip.max_clip_y - 1);
    if (y0 > y1) return;
    const auto& record = reinterpret_cast<const WalkRecord<W>&>(head);
    TriangleConstants k;
    SetBufferConstants(tile, &k);
    k.colour = head.colour;
    k.light_r = head.light_r;
    k.light_g = head.light_g;
    k.light_b = head.light_b;
    k.texels = head.texels;
    k.shift = head.shift;
    k.max_col = head.max_col;
    k.max_row = head.max_row;
    k.blend_src = k.blend_dst = nullptr;
    k.blend_level = head.blend_level;
    k.lane_spans = false;
    k.blend_computed = false;
    if constexpr (P.blend) {
        k.blend_src = tile.alpha_tables->levels[head.blend_level];
        k.blend_dst = tile.alpha_tables->levels[NUM_ALPHA_LEVELS - 1 - head.blend_level];
        k.blend_computed = tile.alpha_tables->computable && tile.kernels->path == EnginePath::kFast;
    }
    // Unclipped spans where every corner lies within the tile's columns, as
    // WalkCorners chooses; clipped spans draw the same values.
    const int64_t last_x = P.coverage == Coverage::kInclusive ? k.clip_max_x - 1 : k.clip_max_x;
    if (head.min_x >= k.clip_min_x && head.max_x <= last_x) {
        WalkRecordRows<P, false, W>(k, head, record.edges, y0, y1);
    } else {
        WalkRecordRows<P, true, W>(k, head, record.edges, y0, y1);
    }
}

// Writes the record of the sorted corners c for the walk W: the rows
// WalkTriangle draws within clip, and its edges with their roles.
template <RasterPolicy P, class W, class C>
[[gnu::always_inline]] inline void RecordCorners(const TriangleConstants& k, const C* c,
                                                 const SortedCorners& s, const ClipRect& clip,
                                                 TriangleRecords* out) {
    const C& t = c[s.t];
    const C& m = c[s.m];
    const C& b = c[s.b];
    const int64_t y_first = std::max<int64_t>(t.y, clip.min_clip_y);
    const int64_t y_last = P.coverage == Coverage::kInclusive
                               ? std::min<int64_t>(b.y, clip.max_clip_y - 1)
                               : std::min<int64_t>(b.y, clip.max_clip_y) - 1;
    if (y_first > y_last) return;
    constexpr size_t kSize = sizeof(WalkRecord<W>);
    static_assert(kSize % kTriangleRecordAlign == 0 && kSize <= UINT16_MAX);
    if (out->end - out->next < static_cast<ptrdiff_t>(kSize)) {
        out->full = true;
        return;
    }
    auto* record = new (out->next) WalkRecord<W>;
    out->next += kSize;
    TriangleRecord& h = record->head;
    h.walk = &WalkTriangleRecord<P, W>;
    h.first_row = static_cast<int32_t>(y_first);
    h.last_row = static_cast<int32_t>(y_last);
    h.min_x = static_cast<int32_t>(std::min({c[0].x, c[1].x, c[2].x}));
    h.max_x = static_cast<int32_t>(std::max({c[0].x, c[1].x, c[2].x}));
    h.top_y = static_cast<int32_t>(t.y);
    h.mid_y = static_cast<int32_t>(m.y);
    h.texels = k.texels;
    h.max_col = static_cast<int32_t>(k.max_col);
    h.max_row = static_cast<int32_t>(k.max_row);
    h.size = static_cast<uint16_t>(kSize);
    h.colour = k.colour;
    h.light_r = static_cast<uint8_t>(k.light_r);
    h.light_g = static_cast<uint8_t>(k.light_g);
    h.light_b = static_cast<uint8_t>(k.light_b);
    h.blend_level = static_cast<uint8_t>(k.blend_level);
    h.shift = static_cast<uint8_t>(k.shift);
    h.flat = s.flat_top || s.flat_bottom;
    auto& edges = record->edges;
    if (h.flat) {
        edges.Put(0, s.flat_top ? W::MakeEdge(t, b) : W::MakeEdge(t, m));
        edges.Put(1, s.flat_top ? W::MakeEdge(m, b) : W::MakeEdge(t, b));
        h.short_left = false;
        return;
    }
    const auto long_edge = W::MakeEdge(t, b);
    const auto lower = W::MakeEdge(m, b);
    edges.Put(0, long_edge);
    edges.Put(2, lower);
    if (m.y < clip.min_clip_y) {
        // Only the lower short edge is drawn, its side from its own step.
        h.short_left = long_edge.dx <= lower.dx;
        edges.Put(1, long_edge);
    } else {
        const auto upper = W::MakeEdge(t, m);
        h.short_left = upper.dx <= long_edge.dx;
        edges.Put(1, upper);
    }
}

template <RasterPolicy P>
void SetUpTriangle(PolyFace* face, const RasterContext& context, uint32_t alpha,
                   TriangleRecords* out) {
    PrepareTriangle<P>(
        face, context, alpha,
        [&](PolyFace* piece) { SetUpTriangle<P>(piece, context, alpha, out); },
        [&](auto walk, const TriangleConstants& k, const auto* c, const SortedCorners& sorted) {
            RecordCorners<P, decltype(walk)>(k, c, sorted, context.clip, out);
        });
}

}  // namespace

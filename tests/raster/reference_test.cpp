// The skeleton against a plain reading of the rasterization rules in 32-bit
// integers, on random triangles small enough for 32 bits: the wide
// arithmetic, the divisions through double and the guard band must change
// nothing there.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "raster_test_support.h"

namespace {

using namespace raster_test;
using Id = RasterizerId;

enum class Member { kTexturedInvZ, kSolidZ, kCorrectInvZ, kPiecewiseInvZ };

// An edge walked one row at a time: x is 16.16 fixed point, f holds the interpolants at the
// current row, and dx and df are what one row adds.
struct Edge32 {
    int32_t x, dx;
    int32_t f[3], df[3];
};

// One literal pass of the rules for the four members above (all round their
// corners).
void ReferenceDraw(Member member, PolyFace face, Canvas& canvas, const TestTexture& texture) {
    const ClipRect clip = canvas.clip();
    const bool inclusive = member == Member::kSolidZ;
    const bool perspective = member == Member::kCorrectInvZ || member == Member::kPiecewiseInvZ;
    float fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        fx[i] = static_cast<float>(static_cast<int32_t>(face.vertices[i].position.x + 0.5f));
        fy[i] = static_cast<float>(static_cast<int32_t>(face.vertices[i].position.y + 0.5f));
    }
    const auto all = [](const float* a, auto p) { return p(a[0]) && p(a[1]) && p(a[2]); };
    if (all(fy, [&](float y) { return y < static_cast<float>(clip.min_clip_y); }) ||
        all(fy, [&](float y) { return y > static_cast<float>(clip.max_clip_y); }) ||
        all(fx, [&](float x) { return x < static_cast<float>(clip.min_clip_x); }) ||
        all(fx, [&](float x) { return x > static_cast<float>(clip.max_clip_x); }))
        return;
    // Order the corners by y into t, m, b. For y = 5, 9, 2 the second test gives t = 2, b = 0, and
    // the third swaps m and b, leaving 2, 0, 1.
    int t = 0, m = 1, b = 2;
    if (fy[1] < fy[0]) t = 1, m = 0;
    if (fy[2] < fy[t]) b = t, t = 2;
    if (fy[b] < fy[m]) std::swap(m, b);
    // For either flat kind the swap puts the flat side's left corner first, so the edges built
    // below are already left and right.
    int kind = 0;  // 1 flat-topped, 2 flat-bottomed
    if (std::fabs(fy[t] - fy[m]) < 0.001f) {
        kind = 1;
        if (fx[m] < fx[t]) std::swap(t, m);
    } else if (std::fabs(fy[m] - fy[b]) < 0.001f) {
        kind = 2;
        if (fx[b] < fx[m]) std::swap(m, b);
    }
    int32_t x[3], y[3], f[3][3];  // f: per corner, three interpolants
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<int32_t>(fx[i]);
        y[i] = static_cast<int32_t>(fy[i]);
        const Vertex& v = face.vertices[i];
        const int32_t zr = static_cast<int32_t>(v.position.z + 0.5f);
        if (member == Member::kSolidZ) {
            f[i][0] = zr << 16;
            f[i][1] = f[i][2] = 0;
        } else if (perspective) {
            // 1/z carries 28 fractional bits, u/z and v/z carry 22, so (u/z << 6) / (1/z) is a
            // whole texel. With z = 100 and u = 50: 2097152 << 6 over 2684354 gives 50.
            f[i][0] = (1 << 28) / zr;
            f[i][1] = (static_cast<int32_t>(v.u + 0.5f) << 22) / zr;
            f[i][2] = (static_cast<int32_t>(v.v + 0.5f) << 22) / zr;
        } else {
            f[i][0] = (1 << 28) / zr;
            f[i][1] = static_cast<int32_t>(v.u) << 16;
            f[i][2] = static_cast<int32_t>(v.v) << 16;
        }
    }
    if ((x[0] == x[1] && x[1] == x[2]) || (y[0] == y[1] && y[1] == y[2])) return;
    // Interpolants in 16.16 start each span half a unit up; 1/z and the perspective terms start
    // unbiased.
    const bool fix16[3] = {member == Member::kSolidZ, !perspective, !perspective};
    // dy must not be zero: flat triangles never ask for their flat side, and otherwise the three y
    // differ.
    const auto edge = [&](int p, int q) {
        Edge32 e;
        const int32_t dy = y[q] - y[p];
        e.x = x[p] << 16;
        e.dx = ((x[q] - x[p]) << 16) / dy;
        for (int j = 0; j < 3; ++j) {
            e.f[j] = f[p][j];
            e.df[j] = (f[q][j] - f[p][j]) / dy;
        }
        return e;
    };
    // Integer steps make n rows at once equal to n single steps, so an edge started at the clip
    // top has the values of a full walk.
    const auto step = [](Edge32& e, int32_t n) {
        e.x += n * e.dx;
        for (int j = 0; j < 3; ++j) e.f[j] += n * e.df[j];
    };
    bool clip_spans = false;
    for (int i = 0; i < 3; ++i)
        clip_spans = clip_spans || x[i] < clip.min_clip_x || x[i] > clip.max_clip_x;
    // Rows are addressed by shifting, which needs a width that is a power of two.
    const int shift = floor_log2_table[texture.image.width];
    const auto* texels = texture.texels.data();
    const auto row = [&](const Edge32& l, const Edge32& r, int32_t yy) {
        int32_t xs = (l.x + 32768) >> 16, xe = (r.x + 32768) >> 16;
        int32_t v[3], dv[3];
        for (int j = 0; j < 3; ++j) {
            v[j] = l.f[j] + (fix16[j] ? 32768 : 0);
            // A span of zero width keeps the plain difference, which avoids dividing by zero; the
            // inclusive member can still draw its one pixel.
            dv[j] = xe > xs ? (r.f[j] - l.f[j]) / (xe - xs) : r.f[j] - l.f[j];
        }
        if (member == Member::kPiecewiseInvZ) {
            // Divide only at the span ends. The quotient has 6 fractional bits and the shift by 16
            // makes 22, hence the >> 22 at the texel fetch. For u = 50, z = 100: 134217728 / 41943
            // = 3200, which is 50 * 64.
            const int32_t ul = ((l.f[1] << 6) / (l.f[0] >> 6)) << 16,
                          vl = ((l.f[2] << 6) / (l.f[0] >> 6)) << 16;
            const int32_t ur = ((r.f[1] << 6) / (r.f[0] >> 6)) << 16,
                          vr = ((r.f[2] << 6) / (r.f[0] >> 6)) << 16;
            v[1] = ul, v[2] = vl;
            dv[1] = xe > xs ? (ur - ul) / (xe - xs) : ur - ul;
            dv[2] = xe > xs ? (vr - vl) / (xe - xs) : vr - vl;
        }
        // Spans without a visible pixel are left out: the rules' advance to the
        // clip edge could overflow 32 bits on them, and draws nothing.
        if (inclusive ? xe < xs : xe <= xs) return;
        if (clip_spans && (inclusive ? xe < clip.min_clip_x : xe <= clip.min_clip_x)) return;
        if (clip_spans) {
            // Advance the values before moving xs, since the distance is taken from the old xs:
            // from 3 to a clip edge at 7 adds four steps.
            if (xs < clip.min_clip_x) {
                for (int j = 0; j < 3; ++j) v[j] += (clip.min_clip_x - xs) * dv[j];
                xs = clip.min_clip_x;
            }
            if (xe > clip.max_clip_x) xe = clip.max_clip_x;
        }
        for (int32_t xx = xs; inclusive ? xx <= xe : xx < xe; ++xx) {
            if (inclusive && (xx >= clip.max_clip_x || yy >= clip.max_clip_y))
                break;  // outside the buffers
            // Solid depth grows with distance, so smaller wins; 1/z shrinks with it, so larger
            // wins. Both tests are strict: at equal depth the earlier pixel stays.
            const uint32_t z = static_cast<uint32_t>(v[0]);
            const bool pass =
                member == Member::kSolidZ ? z < canvas.z(xx, yy) : z > canvas.z(xx, yy);
            if (pass) {
                uint16_t s = 0;
                if (member == Member::kSolidZ) {
                    s = static_cast<uint16_t>(face.lit_color[0]);
                } else if (member == Member::kCorrectInvZ) {
                    s = texels[(((v[2] << 6) / v[0]) << shift) + ((v[1] << 6) / v[0])];
                } else if (member == Member::kPiecewiseInvZ) {
                    s = texels[((v[2] >> 22) << shift) + (v[1] >> 22)];
                } else {
                    s = texels[((v[2] >> 16) << shift) + (v[1] >> 16)];
                }
                canvas.at(xx, yy) = s;
                canvas.z(xx, yy) = z;
            }
            // Runs for pixels that fail the depth test too, or the rest of the span would lag
            // behind.
            for (int j = 0; j < 3; ++j) v[j] += dv[j];
        }
    };
    // The bottom row belongs to the triangle only for the inclusive member. With y[b] = 20 and a
    // clip bottom of 70 the others stop at 19.
    const int32_t last =
        inclusive ? std::min(y[b], clip.max_clip_y) : std::min(y[b], clip.max_clip_y) - 1;
    // The edges are taken by reference, so after the upper part the long edge already stands on
    // the row after the middle corner.
    const auto rows = [&](Edge32& l, Edge32& r, int32_t from, int32_t to) {
        for (int32_t yy = from; yy <= to; ++yy) {
            row(l, r, yy);
            step(l, 1);
            step(r, 1);
        }
    };
    const int32_t first = std::max(y[t], clip.min_clip_y);
    if (kind != 0) {
        Edge32 l = kind == 1 ? edge(t, b) : edge(t, m), r = kind == 1 ? edge(m, b) : edge(t, b);
        step(l, first - y[t]);
        step(r, first - y[t]);
        rows(l, r, first, last);
        return;
    }
    Edge32 lng = edge(t, b);
    // The upper edge is wholly above the clip here. The two remaining edges meet at the bottom, so
    // the one with the smaller dx lies on the right.
    if (y[m] < clip.min_clip_y) {
        Edge32 lower = edge(m, b);
        step(lower, clip.min_clip_y - y[m]);
        step(lng, clip.min_clip_y - y[t]);
        if (lng.dx <= lower.dx) {
            rows(lower, lng, first, last);
        } else {
            rows(lng, lower, first, last);
        }
        return;
    }
    Edge32 upper = edge(t, m);
    // These two edges meet at the top instead, so the smaller dx lies on the left.
    const bool left = upper.dx <= lng.dx;
    step(upper, first - y[t]);
    step(lng, first - y[t]);
    if (left) {
        // Row y[m] is drawn with the upper edge, so the lower one starts a step further down. If
        // the clip ends earlier, the second part has no rows.
        rows(upper, lng, first, std::min(y[m], last));
    } else {
        rows(lng, upper, first, std::min(y[m], last));
    }
    Edge32 lower = edge(m, b);
    step(lower, 1);
    if (left) {
        rows(lower, lng, y[m] + 1, last);
    } else {
        rows(lng, lower, y[m] + 1, last);
    }
}

TEST(Reference, RandomTrianglesMatchTheRulesInThirtyTwoBits) {
    TestTexture texture(256, 256);
    // The low bit keeps every texel nonzero, so a drawn pixel always differs from the background
    // of 0.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            texture.at(x, y) = static_cast<uint16_t>(((x * 7) ^ (y * 13)) | 1);
    }
    struct Run {
        Member member;
        Id id;
    };
    const Run runs[] = {{Member::kTexturedInvZ, Id::DrawTexturedTriangleInvZ},
                        {Member::kSolidZ, Id::DrawSolidTriangleZ},
                        {Member::kCorrectInvZ, Id::DrawTexturedTriangleCorrectInvZ},
                        {Member::kPiecewiseInvZ, Id::DrawTexturedTrianglePiecewiseInvZ}};
    // The fixed seed repeats the sequence, so a triangle number in a failure can be found again.
    std::mt19937 random(1234);
    // Corners reach past the clip on all sides. Depth of at least 40 keeps the shifted u/z in 32
    // bits: (255 << 22) / 40 << 6 is 1711276032.
    std::uniform_real_distribution<float> coord(-60.0f, 140.0f), depth(40.0f, 3000.0f),
        tex(0.0f, 255.0f);
    for (const Run& run : runs) {
        for (int n = 0; n < 300; ++n) {
            std::array<CornerSpec, 3> corners;
            for (CornerSpec& c : corners) {
                c = CornerSpec{coord(random), coord(random), depth(random), tex(random),
                               tex(random)};
            }
            // When n is a multiple of 15 both lines apply and all three y are equal, so the
            // rejection of empty triangles is compared too.
            if (n % 3 == 0) corners[1].y = corners[0].y;  // flat tops and bottoms
            if (n % 5 == 0) corners[2].y = corners[1].y;
            const PolyFace face = MakeFace(corners, {0x1234, 0x1234, 0x1234}, &texture.image);
            Canvas expected(80, 70, 0, EmptyDepth(Rasterizer(run.id)));
            Canvas actual(80, 70, 0, EmptyDepth(Rasterizer(run.id)));
            // The clip leaves a margin at the left and top but ends at the buffer's own right and
            // bottom, where the inclusive member must stop short.
            expected.set_clip(ClipRect{7, 5, 80, 70});
            actual.set_clip(ClipRect{7, 5, 80, 70});
            ReferenceDraw(run.member, face, expected, texture);
            Draw(run.id, face, actual);
            ASSERT_TRUE(actual.SameAs(expected)) << Rasterizer(run.id).name << " triangle " << n;
        }
    }
}

}  // namespace

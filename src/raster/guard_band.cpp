// Triangles reaching billions of pixels off screen are cut to a guard band
// far outside any frame before the fixed-point setup sees them, so that no
// product of the setup can overflow. Attributes are interpolated in the form
// the member interpolates them across the screen.
#include "raster/guard_band.h"

#include <algorithm>
#include <cmath>

#include "raster/fixed_point.h"

namespace raster {
namespace {

struct ClipVertex {
    double x, y;
    double depth;  // z, or 1/z
    double u, v;   // u, v, or u/z, v/z
    double r, g, b;
};

// A triangle cut by four lines has at most seven corners.
constexpr int kMaxClipVertices = 7;

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, double t) {
    const auto mix = [t](double p, double q) { return p + (q - p) * t; };
    return ClipVertex{mix(a.x, b.x), mix(a.y, b.y), mix(a.depth, b.depth), mix(a.u, b.u),
                      mix(a.v, b.v), mix(a.r, b.r), mix(a.g, b.g),         mix(a.b, b.b)};
}

// Keeps the part where sign x coordinate <= kGuardBand (axis 0: x, 1: y).
// With corners near the float limit the cut points carry rounding errors far
// larger than the band, the polygon can come out non-convex and a later cut
// can then yield more corners than a convex one would: the output is capped at
// kMaxClipVertices (such a face is a sliver of numeric noise on screen).
int ClipPolygon(const ClipVertex* in, int n, ClipVertex* out, int axis, double sign) {
    const auto dist = [&](const ClipVertex& p) {
        return sign * (axis == 0 ? p.x : p.y) - kGuardBand;
    };
    int count = 0;
    for (int i = 0; i < n && count < kMaxClipVertices; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const double da = dist(a), db = dist(b);
        if (da <= 0) out[count++] = a;
        if ((da <= 0) != (db <= 0) && count < kMaxClipVertices) {
            ClipVertex p = Lerp(a, b, da / (da - db));
            (axis == 0 ? p.x : p.y) = sign * kGuardBand;  // exactly on the band
            out[count++] = p;
        }
    }
    return count;
}

uint32_t PackChannels(double r8, double g8, double b8) {
    const auto field = [](double value, double scale, int max) {
        return static_cast<uint32_t>(std::clamp(static_cast<int>(value / scale + 0.5), 0, max));
    };
    return (field(r8, 8.0, 31) << 11) | (field(g8, 4.0, 63) << 5) | field(b8, 8.0, 31);
}

}  // namespace

int ClipToGuardBand(const PolyFace& face, GuardBandForm form, PolyFace* out) {
    ClipVertex poly[kMaxClipVertices], scratch[kMaxClipVertices];
    for (int i = 0; i < 3; ++i) {
        const Vertex& c = face.vertices[i];
        ClipVertex& p = poly[i];
        p = ClipVertex{c.position.x, c.position.y, c.position.z, c.u, c.v, 0, 0, 0};
        if (form.inverse_depth) p.depth = 1.0 / std::max(static_cast<double>(c.position.z), 0.5);
        if (form.perspective_uv) {
            p.u *= p.depth;
            p.v *= p.depth;
        }
        const uint32_t col = face.lit_color[i] & 0xFFFF;
        p.r = (col >> 8) & 0xF8;
        p.g = (col >> 3) & 0xFC;
        p.b = (col & 31) << 3;
    }
    int n = ClipPolygon(poly, 3, scratch, 0, 1.0);
    n = ClipPolygon(scratch, n, poly, 0, -1.0);
    n = ClipPolygon(poly, n, scratch, 1, 1.0);
    n = ClipPolygon(scratch, n, poly, 1, -1.0);

    const auto to_vertex = [&](const ClipVertex& p, Vertex* v, uint32_t* lit) {
        v->position.x = static_cast<float>(p.x);
        v->position.y = static_cast<float>(p.y);
        v->position.z = static_cast<float>(form.inverse_depth ? 1.0 / p.depth : p.depth);
        v->u = static_cast<float>(form.perspective_uv ? p.u / p.depth : p.u);
        v->v = static_cast<float>(form.perspective_uv ? p.v / p.depth : p.v);
        if (form.gouraud) *lit = PackChannels(p.r, p.g, p.b);
    };
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) {
        PolyFace& part = out[count++];
        part = PolyFace{};
        part.texture = face.texture;
        for (int j = 0; j < 3; ++j) part.lit_color[j] = face.lit_color[0];
        to_vertex(poly[0], &part.vertices[0], &part.lit_color[0]);
        to_vertex(poly[i], &part.vertices[1], &part.lit_color[1]);
        to_vertex(poly[i + 1], &part.vertices[2], &part.lit_color[2]);
    }
    return count;
}

}  // namespace raster

// The rock under the island, seen only from outside the box: its top lies
// under the ground drawn from outside (the 6 x 6 tiles without their
// corners), inside the tiles' outline however far the rock has turned, behind
// the band of soil that hangs from the tiles' outer edges. Below the band it
// narrows into an inverted, lumpy cone that grows rounder with depth. A
// smaller copy inside it, the core, shows where the folds of its flank let
// the view through.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "noise.h"
#include "scene_layout.h"
#include "scene_models.h"
#include "terrain.h"
#include "timeline.h"

namespace datagen {

namespace {

constexpr double kTopY = -60.0;  // the band's foot and the level top face, below the lowest ground
constexpr double kDepth = 3300.0;        // from the top face to the tip
constexpr double kRoundRadius = 3000.0;  // what the outline turns into with depth
constexpr int kRings = 14;
// The rim has a vertex on every lattice vertex of the outer edge; the rings
// below take every kRimStep-th, which keeps the outline's corners.
constexpr int kRimStep = 4;
constexpr double kRimInset = 0.995;      // of the room the turning leaves
constexpr double kRimBelowGround = 4.0;  // the rim's depth under the ground above it
// The core inside the rock: drawn in towards the vertical axis by this share
// of the distance from it, and by kCoreGap at least, so that where the rock's
// faces cover a pixel their depth stays in front of the core's however the
// snapping of their corners tilts it (near the tip, a third of the gap was
// not enough at 640x480). It is open at the top, kCoreGap under the rock's
// top face (a cap there would face the sky and add its corners to scene B's
// points), and its tip lies twice that above the rock's tip.
constexpr double kCoreScale = 0.97;
constexpr double kCoreGap = 20.0;

// The corners of the ground drawn from outside (the 6 x 6 tiles without their
// corners), in order of the angle from +z towards +x, the first repeated.
constexpr double kHalfInner = 2000.0, kHalfOuter = 3000.0;  // half the 4- and 6-tile spans
constexpr double kCorners[][2] = {{0, kHalfOuter},
                                  {kHalfInner, kHalfOuter},
                                  {kHalfInner, kHalfInner},
                                  {kHalfOuter, kHalfInner},
                                  {kHalfOuter, -kHalfInner},
                                  {kHalfInner, -kHalfInner},
                                  {kHalfInner, -kHalfOuter},
                                  {-kHalfInner, -kHalfOuter},
                                  {-kHalfInner, -kHalfInner},
                                  {-kHalfOuter, -kHalfInner},
                                  {-kHalfOuter, kHalfInner},
                                  {-kHalfInner, kHalfInner},
                                  {-kHalfInner, kHalfOuter},
                                  {0, kHalfOuter}};

// How far the ground's outline lies from the middle in the direction of
// angle a (radians, from +z towards +x).
double OutlineRadius(double a) {
    const double dx = std::sin(a), dz = std::cos(a);
    double nearest = 1e9;
    for (size_t c = 0; c + 1 < std::size(kCorners); ++c) {
        const double x0 = kCorners[c][0], z0 = kCorners[c][1];
        const double ex = kCorners[c + 1][0] - x0, ez = kCorners[c + 1][1] - z0;
        const double det = ex * dz - ez * dx;
        if (std::fabs(det) < 1e-9) continue;
        const double r = (ex * z0 - ez * x0) / det;  // along the ray
        const double s = (dx * z0 - dz * x0) / det;  // along the edge
        if (r > 0.0 && s >= -1e-9 && s <= 1.0 + 1e-9) nearest = std::min(nearest, r);
    }
    return nearest;
}

// Scene A turns the rock by -0.02 degrees about y on every frame outside the
// box, the tiles not at all; it is built turned the other way by half the
// turn of the flight outside, so it strays from its place by kHalfTurn at
// most (radians).
constexpr double kTurnPerFrame = 0.02;
constexpr int kTurnSteps = 64;  // samples of the turn on either side
constexpr double kHalfTurn = kTurnPerFrame * 0.5 *
                             (timeline::kSceneAOutsideEnd - timeline::kSceneAOutsideStart) *
                             std::numbers::pi / 180.0;

// The rock's outline: as far out as the ground's outline lets it wherever
// the turn has taken it, so that it never shows beside the tiles.
double RimRadius(double a) {
    constexpr int kSteps = 64;
    double r = 1e9;
    for (int s = -kSteps; s <= kSteps; ++s)
        r = std::min(r, OutlineRadius(a + kHalfTurn * s / kSteps));
    return r * kRimInset;
}

// The rim: one vertex in the direction of every lattice vertex of the
// ground's outline, under the ground wherever the turn takes it.
std::vector<Vec3> Rim() {
    const double cell = layout::kTileSize / terrain::kCells;
    std::vector<Vec3> points;
    for (size_t c = 0; c + 1 < std::size(kCorners); ++c) {
        const double x0 = kCorners[c][0], z0 = kCorners[c][1];
        const double x1 = kCorners[c + 1][0], z1 = kCorners[c + 1][1];
        const int steps = static_cast<int>(std::lround(std::hypot(x1 - x0, z1 - z0) / cell));
        for (int s = 0; s < steps; ++s) {
            const double a = std::atan2(x0 + (x1 - x0) * s / steps, z0 + (z1 - z0) * s / steps);
            const double r = RimRadius(a);
            // Under the lowest ground the vertex passes beneath as it turns.
            double ground = 1e9;
            for (int k = -kTurnSteps; k <= kTurnSteps; ++k) {
                const double at = a + kHalfTurn * k / kTurnSteps;
                ground = std::min(ground, terrain::HeightAt(r * std::sin(at), r * std::cos(at)));
            }
            points.push_back({r * std::sin(a), ground - kRimBelowGround, r * std::cos(a)});
        }
    }
    return points;
}

// True when the quad a-b-c-d (corners in the winding of its outer side, round
// the rock's vertical axis) bulges outwards when split along a-c: d lies
// inside the plane of a, b and c.
bool BulgesAlongAC(const std::vector<Vec3>& p, int a, int b, int c, int d) {
    const Vec3 pa = p[static_cast<size_t>(a)], pb = p[static_cast<size_t>(b)];
    const Vec3 pc = p[static_cast<size_t>(c)], pd = p[static_cast<size_t>(d)];
    Vec3 normal = Cross(pb - pa, pc - pa);
    const Vec3 middle = (pa + pb + pc + pd) * 0.25;
    if (Dot(normal, Vec3{middle.x, 0.0, middle.z}) < 0.0) normal = normal * -1.0;
    return Dot(normal, pd - pa) <= 0.0;
}

// A copy of the faces [first, end) of m (the rock's sides and tip) drawn in
// towards the vertical axis: each horizontal slice of the rock is star-shaped round the axis, so
// the copy lies inside it. Seen at a grazing angle, the rock's lumpy flank
// folds: a face turned away lies between two turned towards the eye and,
// nearly edge-on, its snapped corners can turn it towards the eye too; then
// neither it (removed as a back face) nor its neighbours cover the pixels
// beneath. The ray through such a pixel goes on into the rock and meets the
// core, which faces outwards and is lit as the flank is; everywhere else the
// rock hides it.
void AddCore(Mesh& m, size_t first, size_t end, int top_centre, int tip) {
    std::vector<int> core(m.positions.size(), -1);
    auto copy_of = [&](int v) {
        int& c = core[static_cast<size_t>(v)];
        if (c >= 0) return c;
        const Vec3 p = m.positions[static_cast<size_t>(v)];
        const double from_axis = std::hypot(p.x, p.z);
        const double in = std::max(from_axis * (1.0 - kCoreScale), kCoreGap);
        const double keep = from_axis > in ? (from_axis - in) / from_axis : 0.0;
        const double top = m.positions[static_cast<size_t>(top_centre)].y - kCoreGap;
        const double y = v == tip ? p.y + 2.0 * kCoreGap : std::min(p.y, top);
        c = m.AddVertex({p.x * keep, y, p.z * keep});
        return c;
    };
    for (size_t f = first; f < end; ++f) {
        const Face face = m.faces[f];
        m.AddTriangle(copy_of(face.v[0]), copy_of(face.v[1]), copy_of(face.v[2]), face.t[0],
                      face.t[1], face.t[2], face.material);
    }
}

}  // namespace

Mesh BuildStay() {
    Mesh m;
    m.name = "stay-01";
    Material rock;
    rock.texture = "rock.bmp";
    rock.shade = Shade::kMatte;
    const int material = m.AddMaterial(rock);

    const Vec3 origin = layout::kStayPosition;
    const std::vector<Vec3> rim = Rim();
    const double turn = kHalfTurn;
    const int n_rim = static_cast<int>(rim.size());
    const int n = n_rim / kRimStep;
    // Texture u by the distance along the outline.
    std::vector<double> u(static_cast<size_t>(n_rim) + 1, 0.0);
    for (int k = 1; k <= n_rim; ++k) {
        const Vec3 d = rim[static_cast<size_t>(k % n_rim)] - rim[static_cast<size_t>(k - 1)];
        u[static_cast<size_t>(k)] = u[static_cast<size_t>(k - 1)] + std::hypot(d.x, d.z);
    }
    for (double& x : u) x /= u.back();

    const int rim_first = static_cast<int>(m.positions.size());
    for (const Vec3& p : rim) m.AddVertex(p - origin);
    const int rim_uv = static_cast<int>(m.uvs.size());
    for (int k = 0; k <= n_rim; ++k) m.AddUv(u[static_cast<size_t>(k)], 0.0);

    // Ring 0 lies level at kTopY under the outline; the lower rings shrink,
    // sink and round off, with lumps that grow with depth.
    std::vector<int> ring_first;
    for (int r = 0; r < kRings; ++r) {
        ring_first.push_back(static_cast<int>(m.positions.size()));
        const double t = static_cast<double>(r) / kRings;
        const double round = t * t * (3.0 - 2.0 * t);
        for (int k = 0; k < n; ++k) {
            const Vec3& o = rim[static_cast<size_t>(k) * kRimStep];
            const double a = std::atan2(o.x, o.z);
            const double ca = std::cos(a), sa = std::sin(a);
            const double outline = std::hypot(o.x, o.z);
            // Lumps of two octaves and a mild sag: finer dents fold the flank
            // into slivers that, seen at a grazing angle, open pinholes.
            const double lump = r == 0 ? 0.0
                                       : (0.05 + 0.22 * t) * Fbm3(ca * 2.2 + 7.0, t * 3.5,
                                                                  sa * 2.2 + 3.0, 2, 0.55, 808u);
            const double drop =
                r == 0 ? 0.0 : 50.0 * Fbm3(ca * 3.0, t * 5.0 + 9.0, sa * 3.0, 2, 0.5, 809u);
            const double radius = (outline + (kRoundRadius - outline) * round) *
                                  std::pow(1.0 - t, 0.85) * (1.0 + lump);
            m.AddVertex(Vec3{radius * sa, kTopY - kDepth * std::pow(t, 1.1) + drop, radius * ca} -
                        origin);
        }
    }
    const int tip = m.AddVertex(Vec3{60.0, kTopY - kDepth - 250.0, -40.0} - origin);
    const int centre = m.AddVertex(Vec3{0.0, kTopY, 0.0} - origin);
    // The turn about the rock's vertical axis (through the island's middle),
    // as the demo's rotation about y turns a point.
    for (Vec3& p : m.positions) {
        p = {p.x * std::cos(turn) + p.z * std::sin(turn), p.y,
             -p.x * std::sin(turn) + p.z * std::cos(turn)};
    }

    auto v = [&](int r, int k) { return ring_first[static_cast<size_t>(r)] + (k % n); };
    auto w = [&](int k) { return rim_first + (k % n_rim); };
    const int uv_first = static_cast<int>(m.uvs.size());
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k <= n; ++k)
            m.AddUv(u[static_cast<size_t>(k) * kRimStep], 0.06 + 0.92 * r / kRings);
    }
    auto t = [&](int r, int k) { return uv_first + r * (n + 1) + k; };

    // The band of soil from the rim down to ring 0, facing outwards: a fan of
    // rim vertices over each segment of ring 0.
    for (int k = 0; k < n; ++k) {
        const int s = k * kRimStep, half = kRimStep / 2;
        for (int j = 0; j < kRimStep; ++j) {
            const int low = j < half ? k : k + 1;
            m.AddTriangle(v(0, low), w(s + j + 1), w(s + j), t(0, low), rim_uv + s + j + 1,
                          rim_uv + s + j, material);
        }
        m.AddTriangle(v(0, k), v(0, k + 1), w(s + half), t(0, k), t(0, k + 1), rim_uv + s + half,
                      material);
    }
    // The sides, facing outwards, each quad split along the diagonal that
    // makes it bulge outwards: a quad folded inwards shows, seen at a grazing
    // angle, one half from behind, and the cracks of a fold let the white
    // through.
    const size_t closed_first = m.faces.size();  // sides, tip and top: a closed surface
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int k = 0; k < n; ++k) {
            const int a = v(r + 1, k), b = v(r + 1, k + 1), c = v(r, k + 1), d = v(r, k);
            const int ta = t(r + 1, k), tb = t(r + 1, k + 1), tc = t(r, k + 1), td = t(r, k);
            if (BulgesAlongAC(m.positions, a, b, c, d)) {
                m.AddQuad(a, b, c, d, ta, tb, tc, td, material);
            } else {
                m.AddQuad(b, c, d, a, tb, tc, td, ta, material);
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        const int tt = m.AddUv(
            (u[static_cast<size_t>(k) * kRimStep] + u[(static_cast<size_t>(k) + 1) * kRimStep]) *
                0.5,
            0.99);
        m.AddTriangle(tip, v(kRings - 1, k + 1), v(kRings - 1, k), tt, t(kRings - 1, k + 1),
                      t(kRings - 1, k), material);
    }
    const size_t top_first = m.faces.size();
    // The level top face under the tiles, facing up.
    const int tc = m.AddUv(0.5, 0.02);
    for (int k = 0; k < n; ++k) {
        m.AddTriangle(centre, v(0, k), v(0, k + 1), tc, t(0, k), t(0, k + 1), material);
    }
    // Last, so that it is drawn after the rock and its pixels fail the depth
    // test wherever the rock covers them.
    AddCore(m, closed_first, top_first, centre, tip);
    return m;
}

}  // namespace datagen

// The rock under the island: an inverted, lumpy cone hanging below the
// ground, its level top just under the lowest ground and within the tiles, so
// that from outside the fields seem to grow out of it.
#include <cmath>
#include <numbers>

#include "noise.h"
#include "scene_layout.h"
#include "scene_models.h"

namespace datagen {

namespace {

constexpr double kTopY = -45.0;      // world height of the top face
constexpr double kRimRadius = 2700.0;  // inside the tiles drawn from outside
constexpr double kDepth = 3300.0;    // from the top face to the tip
constexpr int kSegments = 40;
constexpr int kRings = 14;

}  // namespace

Mesh BuildStay() {
    Mesh m;
    m.name = "stay-01";
    Material rock;
    rock.texture = "rock.bmp";
    rock.shade = Shade::kMatte;
    const int material = m.AddMaterial(rock);

    const double pi = std::numbers::pi;
    const Vec3 origin = layout::kStayPosition;
    // ring 0 is the rim; the tip is a single vertex below the last ring
    std::vector<int> ring_first;
    for (int r = 0; r < kRings; ++r) {
        ring_first.push_back(static_cast<int>(m.positions.size()));
        const double t = static_cast<double>(r) / kRings;
        const double radius = kRimRadius * std::pow(1.0 - t, 0.85);
        for (int s = 0; s < kSegments; ++s) {
            const double a = 2.0 * pi * s / kSegments;
            const double ca = std::cos(a), sa = std::sin(a);
            // Lumps grow with depth; the rim stays nearly round.
            const double lump = (0.05 + 0.22 * t) *
                                Fbm3(ca * 2.2 + 7.0, t * 3.5, sa * 2.2 + 3.0, 3, 0.55, 808u);
            const double drop = r == 0 ? 0.0 : 90.0 * Fbm3(ca * 3.0, t * 5.0 + 9.0, sa * 3.0, 2, 0.5, 809u);
            const Vec3 world{radius * (1.0 + lump) * sa, kTopY - kDepth * std::pow(t, 1.1) + drop,
                             radius * (1.0 + lump) * ca};
            m.AddVertex(world - origin);
        }
    }
    const int tip = m.AddVertex(Vec3{60.0, kTopY - kDepth - 250.0, -40.0} - origin);
    const int centre = m.AddVertex(Vec3{0.0, kTopY, 0.0} - origin);

    auto v = [&](int r, int s) { return ring_first[r] + (s % kSegments); };
    const int uv_first = static_cast<int>(m.uvs.size());
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s <= kSegments; ++s) {
            m.AddUv(static_cast<double>(s) / kSegments, 0.08 + 0.9 * r / kRings);
        }
    }
    auto t = [&](int r, int s) { return uv_first + r * (kSegments + 1) + s; };
    // Sides, facing outwards: the angle grows from +z towards +x.
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            m.AddQuad(v(r + 1, s), v(r + 1, s + 1), v(r, s + 1), v(r, s), t(r + 1, s),
                      t(r + 1, s + 1), t(r, s + 1), t(r, s), material);
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        const int tt = m.AddUv((s + 0.5) / kSegments, 0.99);
        m.AddTriangle(tip, v(kRings - 1, s + 1), v(kRings - 1, s), tt, t(kRings - 1, s + 1),
                      t(kRings - 1, s), material);
    }
    // The top face, facing up, textured with the grassy band of the image.
    const int tc = m.AddUv(0.5, 0.02);
    for (int s = 0; s < kSegments; ++s) {
        const int ta = m.AddUv(static_cast<double>(s) / kSegments, 0.04);
        const int tb = m.AddUv(static_cast<double>(s + 1) / kSegments, 0.04);
        m.AddTriangle(centre, v(0, s), v(0, s + 1), tc, ta, tb, material);
    }
    return m;
}

}  // namespace datagen

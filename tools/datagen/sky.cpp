// The domes around the island: the dawn sky seen from inside the box, the
// faint shell seen from outside it, and the dusk sky of the second scene.
#include <numbers>

#include "scene_layout.h"
#include "scene_models.h"

namespace datagen {

namespace {

// A latitude-longitude sphere. Texture u runs once around (longitude 0 at
// +z, growing towards +x), v from the zenith (0) to the nadir (1). The seam
// has its own texture vertices so u runs 0..1 without wrapping.
void AddDomeSphere(Mesh& m, double radius, int rings, int segments, bool inward, int material) {
    const double pi = std::numbers::pi;
    auto dir = [&](int ring, int seg) {
        const double lat = pi / 2 - pi * ring / rings;
        const double lon = 2.0 * pi * seg / segments;
        return Vec3{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
    };
    const int top = m.AddVertex({0.0, radius, 0.0});
    const int bottom = m.AddVertex({0.0, -radius, 0.0});
    const int first = static_cast<int>(m.positions.size());
    for (int r = 1; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) m.AddVertex(dir(r, s) * radius);
    }
    auto v = [&](int r, int s) { return first + (r - 1) * segments + (s % segments); };
    const int uv_first = static_cast<int>(m.uvs.size());
    for (int r = 1; r < rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            m.AddUv(static_cast<double>(s) / segments, static_cast<double>(r) / rings);
        }
    }
    auto t = [&](int r, int s) { return uv_first + (r - 1) * (segments + 1) + s; };
    // Outward winding; swapped corners turn a face inwards.
    auto tri = [&](int a, int b, int c, int ta, int tb, int tc) {
        if (inward) {
            m.AddTriangle(a, c, b, ta, tc, tb, material);
        } else {
            m.AddTriangle(a, b, c, ta, tb, tc, material);
        }
    };
    for (int s = 0; s < segments; ++s) {
        const int tp = m.AddUv((s + 0.5) / segments, 0.0);
        tri(top, v(1, s), v(1, s + 1), tp, t(1, s), t(1, s + 1));
        const int tb = m.AddUv((s + 0.5) / segments, 1.0);
        tri(bottom, v(rings - 1, s + 1), v(rings - 1, s), tb, t(rings - 1, s + 1), t(rings - 1, s));
    }
    for (int r = 1; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            tri(v(r, s), v(r + 1, s), v(r + 1, s + 1), t(r, s), t(r + 1, s), t(r + 1, s + 1));
            tri(v(r, s), v(r + 1, s + 1), v(r, s + 1), t(r, s), t(r + 1, s + 1), t(r, s + 1));
        }
    }
}

}  // namespace

Mesh BuildDome(DomeStyle style) {
    Mesh m;
    Material mat;
    mat.shade = Shade::kConstant;
    switch (style) {
        case DomeStyle::kDawnInside:
            m.name = "sky-sphere-04";
            mat.texture = "sky-dawn.bmp";
            AddDomeSphere(m, layout::kSkyRadius, 16, 32, true, m.AddMaterial(mat));
            break;
        case DomeStyle::kShellOutside:
            m.name = "sky-sphere-04-alpha0";
            mat.texture = "sky-shell.bmp";
            mat.filter = 73;  // alpha level 2 of 7: a faint veil
            AddDomeSphere(m, layout::kShellRadius, 12, 24, false, m.AddMaterial(mat));
            break;
        case DomeStyle::kDuskInside:
            m.name = "sky-sphere-04-alpha-s2";
            mat.texture = "sky-dusk.bmp";
            AddDomeSphere(m, layout::kSkyRadius, 16, 32, true, m.AddMaterial(mat));
            break;
    }
    return m;
}

}  // namespace datagen

// The domes around the island: the dawn sky seen from inside the box, the
// faint shell seen from outside it, and the dusk sky of the second scene.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene_layout.h"
#include "scene_models.h"
#include "timeline.h"
#include "tracks.h"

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

// Scene A's flight goes out through the shell and back in. Passing through a
// pane would bring the whole veil in at once; it flies through open windows
// instead, so that the veil only ever grows in from its outline. The
// directions, from the shell's centre in its own unturned frame, of the
// points where the flight reaches the shell's radius.
std::vector<Vec3> WindowDirections() {
    const FollowResult flight = FollowTrack(SceneATrack(), 0, 31, 100000);
    std::vector<Vec3> windows;
    auto outside_shell = [&](size_t f) {
        return Length(flight.positions[f] - layout::kSkyPosition) > layout::kShellRadius;
    };
    for (size_t f = 1; f < flight.positions.size(); ++f) {
        if (outside_shell(f) == outside_shell(f - 1)) continue;
        const Vec3 d = Normalized(flight.positions[f] - layout::kSkyPosition);
        windows.push_back(RotateY(d, -ShellTurnAt(static_cast<int>(f))));
    }
    return windows;
}

// A window's half-width, as the angle at the shell's centre: two lattice
// cells and a half across, so the camera passes far from the panes' edges.
constexpr double kWindowAngle = 19.0;

// Leaves out the faces whose middle lies within a window.
void OpenWindows(Mesh& m, const std::vector<Vec3>& windows) {
    const double min_cos = std::cos(kWindowAngle * std::numbers::pi / 180.0);
    std::erase_if(m.faces, [&](const Face& f) {
        const Vec3 middle = Normalized(m.positions[static_cast<size_t>(f.v[0])] +
                                       m.positions[static_cast<size_t>(f.v[1])] +
                                       m.positions[static_cast<size_t>(f.v[2])]);
        return std::any_of(windows.begin(), windows.end(),
                           [&](Vec3 w) { return Dot(middle, w) > min_cos; });
    });
}

}  // namespace

double ShellTurnAt(int frame) {
    constexpr double kTurnPerFrame = -0.02;
    const int turns = std::max(0, frame - timeline::kSceneAOutsideStart + 1);
    return kTurnPerFrame *
           std::min(turns, timeline::kSceneAOutsideEnd - timeline::kSceneAOutsideStart);
}

Mesh TurnedShell(const Mesh& shell, int frame) {
    Mesh turned = shell;
    for (Vec3& p : turned.positions) p = RotateY(p, ShellTurnAt(frame));
    return turned;
}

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
            OpenWindows(m, WindowDirections());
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

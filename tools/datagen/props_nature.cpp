// Trees and rocks.
#include <cmath>
#include <numbers>
#include <vector>

#include "props.h"
#include "rng.h"

namespace datagen {

namespace {

// Regions of tree.bmp.
constexpr UvRect kBark{0.0, 0.0, 0.25, 1.0};
constexpr UvRect kNeedles{0.25, 0.0, 0.625, 1.0};
constexpr UvRect kLeaves{0.625, 0.0, 1.0, 1.0};

// Bark, needles and leaves share this one texture, so a tree needs a single material and its parts
// differ only in their UV region.
Material TreeMaterial() {
    Material m;
    m.texture = "tree.bmp";
    m.shade = Shade::kPlastic;
    return m;
}

// A cone of branches: a star-shaped base ring whose points droop, a narrower
// middle ring and an apex; the base is closed from below.
void AddBranchCone(Mesh& m, double y, double r, double h, int points, Rng& rng, int material,
                   UvRect uv) {
    const double pi = std::numbers::pi;
    // Two vertices per point: even k is a drooping tip, odd k the notch between tips. With r = 78
    // a tip reaches 74.1 to 81.9 and a notch 56.16.
    const int n = 2 * points;
    const double turn = rng.Uniform(0.0, 2.0 * pi);
    std::vector<int> base, mid;
    for (int k = 0; k < n; ++k) {
        const double a = turn + 2.0 * pi * k / n;
        const bool tip = k % 2 == 0;
        const double rb = r * (tip ? rng.Uniform(0.95, 1.05) : 0.72);
        const double yb = y + (tip ? -rng.Uniform(6.0, 14.0) : 4.0);
        base.push_back(m.AddVertex({rb * std::sin(a), yb, rb * std::cos(a)}));
        const double rm = r * (tip ? 0.55 : 0.42);
        mid.push_back(m.AddVertex({rm * std::sin(a), y + 0.45 * h, rm * std::cos(a)}));
    }
    const int apex = m.AddVertex({0.0, y + h, 0.0});
    // The centre lies above the whole base ring (notches at y + 4, tips at y - 6 or lower), so the
    // underside is hollow.
    const int centre = m.AddVertex({0.0, y + 6.0, 0.0});
    std::vector<int> tb, tm;
    // One more UV than vertices: the last face returns to vertex 0 but needs u at the right edge,
    // or it would run the whole strip backwards.
    for (int k = 0; k <= n; ++k) {
        tb.push_back(m.AddUv(uv.U(static_cast<double>(k) / n), uv.V(0.95)));
        tm.push_back(m.AddUv(uv.U(static_cast<double>(k) / n), uv.V(0.5)));
    }
    const int ta = m.AddUv(uv.U(0.5), uv.V(0.05));
    const int tc = m.AddUv(uv.U(0.5), uv.V(0.75));
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        m.AddQuad(base[k], base[j], mid[j], mid[k], tb[k], tb[k + 1], tm[k + 1], tm[k], material);
        m.AddTriangle(mid[k], mid[j], apex, tm[k], tm[k + 1], ta, material);
        // Base edge taken in reverse of the side quad's order, so that this face looks down.
        m.AddTriangle(centre, base[j], base[k], tc, tb[k + 1], tb[k], material);
    }
}

}  // namespace

Mesh BuildPine(unsigned seed) {
    Rng rng(seed);
    Mesh m;
    const int mat = m.AddMaterial(TreeMaterial());
    // Drawn before the cones, which use the same generator: another draw here would reshape every
    // branch.
    const double s = rng.Uniform(0.9, 1.1);
    AddFrustum(m, {0.0, -10.0, 0.0}, 10.0 * s, 7.0 * s, 80.0, 8, mat, kBark, false);
    // Each cone starts below the apex of the one before, so no gap shows: at s = 1 they span 45 to
    // 140, 100 to 185 and 150 to 235.
    AddBranchCone(m, 45.0 * s, 78.0 * s, 95.0 * s, 8, rng, mat, kNeedles);
    AddBranchCone(m, 100.0 * s, 60.0 * s, 85.0 * s, 8, rng, mat, kNeedles);
    AddBranchCone(m, 150.0 * s, 40.0 * s, 85.0 * s, 7, rng, mat, kNeedles);
    return m;
}

Mesh BuildBroadleaf(unsigned seed) {
    Rng rng(seed);
    Mesh m;
    const int mat = m.AddMaterial(TreeMaterial());
    AddFrustum(m, {0.0, -10.0, 0.0}, 15.0, 9.0, 110.0, 8, mat, kBark, false);
    // One angle turns both side lumps, so they keep their spacing to each other while the crown
    // faces a different way per seed.
    const double a = rng.Uniform(0.0, 360.0);
    // Three lump seeds per tree, without overlap between trees: 21 gives 63 to 65, 22 gives 66 to
    // 68.
    AddLumpySphere(m, {0.0, 160.0, 0.0}, 64.0, 0.85, 7, 10, 0.22, seed * 3u, mat, kLeaves);
    AddLumpySphere(m, RotateY({42.0, 132.0, 12.0}, a), 46.0, 0.85, 7, 10, 0.25, seed * 3u + 1u, mat,
                   kLeaves);
    AddLumpySphere(m, RotateY({-36.0, 138.0, -26.0}, a), 44.0, 0.85, 7, 10, 0.25, seed * 3u + 2u,
                   mat, kLeaves);
    return m;
}

namespace {

// A matte material of one texture, added to m; returns its index.
int AddMatteMaterial(Mesh& m, const char* texture) {
    Material matte;
    matte.texture = texture;
    matte.shade = Shade::kMatte;
    return m.AddMaterial(matte);
}

}  // namespace

Mesh BuildRock(unsigned seed) {
    Rng rng(seed);
    Mesh m;
    const int mat = AddMatteMaterial(m, "stone.bmp");
    // The generator sets only the size; the seed itself goes on to shape the lumps, so a given
    // seed rebuilds the same rock.
    const double r = rng.Uniform(45.0, 60.0);
    AddLumpySphere(m, {0.0, 0.4 * r, 0.0}, r, 0.62, 7, 12, 0.38, seed, mat, kWholeTexture);
    return m;
}

}  // namespace datagen

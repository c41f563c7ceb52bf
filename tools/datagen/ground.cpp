// The ground tile: a 12 x 12 low-poly lattice over 1000 x 1000 units, Gouraud
// lit and textured with a tileable image.
#include <algorithm>
#include <vector>

#include "scene_layout.h"
#include "scene_models.h"
#include "terrain.h"

namespace datagen {

namespace {

// The dawn tile is the one drawn from outside the box: round the island's
// edge its sides show. Each side hangs a band of soil from under the
// ground's edge down below the rock's top, facing outwards, with vertices of
// its own (the ground's vertex normals stay those of the ground alone). Where
// two tiles meet, their bands lie under the ground and the depth test hides
// them.
constexpr double kSkirtTopBelowEdge = 3.0;
// The band's top lies this far inside the tile, under the ground, and leans
// out to the tile's edge at its foot: seen from outside, the ground's edge
// and the band overlap on the screen by a pixel or more instead of meeting,
// so that no row of pixels opens between them.
constexpr double kTuck = 40.0;

void AddSkirts(Mesh& m) {
    // A model takes one texture: the band is plain soil, lit flat.
    Material soil;
    soil.r = 104, soil.g = 82, soil.b = 58;
    soil.shade = Shade::kMatte;
    const int material = m.AddMaterial(soil);
    constexpr int n = terrain::kCells;
    const double cell = layout::kTileSize / n;
    const double half = 0.5 * layout::kTileSize;
    const int uv = m.AddUv(0.0, 0.0);
    // The four sides, each from one corner to the next with the outside on
    // the left seen from above (+x right, +z down): lattice (i, j) of step k.
    const struct {
        int i0, j0, di, dj;
    } sides[] = {{0, 0, 1, 0}, {n, 0, 0, 1}, {n, n, -1, 0}, {0, n, 0, -1}};
    for (const auto& side : sides) {
        // The ground's edge, just under it, then the band's feet.
        const int first = static_cast<int>(m.positions.size());
        for (int k = 0; k <= n; ++k) {
            const int i = side.i0 + side.di * k, j = side.j0 + side.dj * k;
            // Tucked in under the ground, towards the middle (at a corner
            // along both sides, so that the two bands close there).
            const double x = -half + i * cell, z = -half + j * cell;
            const bool corner = k == 0 || k == n;
            const double in_x = corner || side.di == 0 ? (x < 0.0 ? kTuck : -kTuck) : 0.0;
            const double in_z = corner || side.dj == 0 ? (z < 0.0 ? kTuck : -kTuck) : 0.0;
            // Under the lowest ground between the edge and the tucked top.
            double ground = terrain::VertexHeight(i, j);
            for (int step = 1; step <= 8; ++step) {
                const double f = step / 8.0;
                for (int along = -1; along <= 1; ++along) {
                    const double ax = side.di * along * 0.5 * cell,
                                 az = side.dj * along * 0.5 * cell;
                    ground = std::min(ground, terrain::HeightAt(x + half + in_x * f + ax,
                                                                z + half + in_z * f + az));
                }
            }
            m.AddVertex({x + in_x, ground - kSkirtTopBelowEdge, z + in_z});
        }
        std::vector<int> tops(n + 1);
        for (int k = 0; k <= n; ++k) tops[static_cast<size_t>(k)] = first + k;
        AddCurtain(
            m, tops,
            [&](int k) {
                const Vec3 top = m.positions[static_cast<size_t>(first) + static_cast<size_t>(k)];
                return m.AddVertex({top.x, layout::kSoilBandBottom, top.z});
            },
            uv, uv, material);
    }
}

}  // namespace

Mesh BuildGroundTile(GroundStyle style) {
    Mesh m;
    m.name = style == GroundStyle::kDawn ? "ground-lowpoly-03" : "ground-lowpoly-03-alpha";
    Material mat;
    mat.shade = Shade::kPlastic;
    if (style == GroundStyle::kDawn) {
        mat.texture = "ground-dawn.bmp";
    } else {
        mat.texture = "ground-dusk.bmp";
        mat.filter = 182;  // alpha level 5 of 7
    }
    const int material = m.AddMaterial(mat);

    constexpr int n = terrain::kCells;
    const double cell = layout::kTileSize / n;
    const double half = 0.5 * layout::kTileSize;
    auto index = [](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            m.AddVertex({-half + i * cell, terrain::VertexHeight(i, j), -half + j * cell});
            m.AddUv(static_cast<double>(i) / n, static_cast<double>(j) / n);
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = index(i, j), b = index(i + 1, j);
            const int c = index(i, j + 1), d = index(i + 1, j + 1);
            // Wound to face up (+y): seen from above, +x right and +z down.
            if (terrain::SplitsAlongMainDiagonal(i, j)) {
                m.AddTriangle(a, d, b, a, d, b, material);
                m.AddTriangle(a, c, d, a, c, d, material);
            } else {
                m.AddTriangle(a, c, b, a, c, b, material);
                m.AddTriangle(b, c, d, b, c, d, material);
            }
        }
    }
    if (style == GroundStyle::kDawn) AddSkirts(m);
    return m;
}

}  // namespace datagen

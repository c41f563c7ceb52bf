// The ground tile: a 12 x 12 low-poly lattice over 1000 x 1000 units, Gouraud
// lit and textured with a tileable image.
#include "scene_layout.h"
#include "scene_models.h"
#include "terrain.h"

namespace datagen {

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
    return m;
}

}  // namespace datagen

#include "ponds.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "scene_layout.h"
#include "terrain.h"

namespace datagen {

namespace {

constexpr double kCell = layout::kTileSize / terrain::kCells;
constexpr int kMaxDepth = 40;  // whole units
constexpr int kMinDepth = 8;
// The ground all round the sheet's edge stands at least this far above the
// water, and no level stretch of ground lies nearer the water than this.
constexpr double kMargin = 1.5;

double Lowest(int i, int j) {
    return std::min({terrain::VertexHeight(i, j), terrain::VertexHeight(i + 1, j),
                     terrain::VertexHeight(i, j + 1), terrain::VertexHeight(i + 1, j + 1)});
}

// True when neither ground face of cell (i, j) lies level within kMargin of
// the water: such a face would fight the water for the same depth.
bool ClearOfLevel(int i, int j, double level) {
    auto near = [&](int di, int dj) {
        return std::fabs(terrain::VertexHeight(i + di, j + dj) - level) < kMargin;
    };
    const bool a = near(0, 0), b = near(1, 0), c = near(0, 1), d = near(1, 1);
    if (terrain::SplitsAlongMainDiagonal(i, j)) return !(a && d && (b || c));
    return !(b && c && (a || d));
}

// The cells that dip below `level` connected to cell (si, sj), or none when
// they spread over more than `max_cells` or off the shared ground.
std::vector<std::pair<int, int>> Flood(int si, int sj, double level, int max_cells) {
    std::set<std::pair<int, int>> seen{{si, sj}};
    std::vector<std::pair<int, int>> cells{{si, sj}};
    for (size_t k = 0; k < cells.size(); ++k) {
        const auto [i, j] = cells[k];
        if (static_cast<int>(cells.size()) > max_cells || !ClearOfLevel(i, j, level) ||
            !layout::OnGroundGrid((i + 0.5) * kCell, (j + 0.5) * kCell, layout::kOutsideGrid))
            return {};
        for (const auto& [di, dj] :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::pair<int, int> next{i + di, j + dj};
            if (Lowest(next.first, next.second) < level + kMargin && seen.insert(next).second)
                cells.push_back(next);
        }
    }
    return cells;
}

}  // namespace

PondPlan PlanPond(double x, double z, int max_cells) {
    const int ci = static_cast<int>(std::floor(x / kCell)),
              cj = static_cast<int>(std::floor(z / kCell));
    int bi = ci, bj = cj;
    for (int j = cj - 2; j <= cj + 2; ++j) {
        for (int i = ci - 2; i <= ci + 2; ++i) {
            if (terrain::VertexHeight(i, j) < terrain::VertexHeight(bi, bj)) bi = i, bj = j;
        }
    }
    const double bottom = terrain::VertexHeight(bi, bj);
    for (int depth = kMaxDepth; depth >= kMinDepth; --depth) {
        const double level = bottom + depth;
        std::vector<std::pair<int, int>> cells = Flood(bi, bj, level, max_cells);
        if (cells.empty()) continue;
        // On whole units, so that the placement file holds it exactly.
        return {{std::round(bi * kCell), level, std::round(bj * kCell)}, cells};
    }
    return {{std::round(bi * kCell), bottom, std::round(bj * kCell)}, {}};
}

Mesh BuildPond(const PondPlan& plan) {
    Mesh m;
    Material water;
    water.texture = "water.bmp";
    water.shade = Shade::kMatte;
    const int mat = m.AddMaterial(water);
    // The texture spread over the square round the origin that holds every
    // cell.
    double reach = kCell;
    for (const auto& [i, j] : plan.cells) {
        for (const double d : {i * kCell - plan.origin.x, (i + 1) * kCell - plan.origin.x,
                               j * kCell - plan.origin.z, (j + 1) * kCell - plan.origin.z})
            reach = std::max(reach, std::fabs(d));
    }
    const double span = 2.0 * reach;
    std::vector<std::pair<std::pair<int, int>, int>> index;
    auto vertex = [&](int i, int j) {
        for (const auto& [at, k] : index) {
            if (at == std::pair{i, j}) return k;
        }
        const double lx = i * kCell - plan.origin.x, lz = j * kCell - plan.origin.z;
        const int k = m.AddVertex({lx, 0.0, lz});
        m.AddUv(0.5 + lx / span, 0.5 + lz / span);
        index.push_back({{i, j}, k});
        return k;
    };
    for (const auto& [i, j] : plan.cells) {
        const int a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1),
                  d = vertex(i + 1, j + 1);
        // Facing up, wound as the ground tile.
        m.AddTriangle(a, d, b, a, d, b, mat);
        m.AddTriangle(a, c, d, a, c, d, mat);
    }
    return m;
}

}  // namespace datagen

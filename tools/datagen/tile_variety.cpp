/*
 * Projects the faces of the placed models straight down onto the ground plane and samples each
 * tile on a regular grid, noting which model, if any, shows at each point. Covers does the
 * projection once, LabelAt answers for single points, and MostAlikeTiles compares the resulting
 * label lists pair by pair. CheckTilesLookApart turns the closest pair into a message when it
 * falls below the threshold. Heights play no part beyond the standing flag.
 */
#include "tile_variety.h"

#include <algorithm>
#include <cstdio>

#include "scene_layout.h"

namespace datagen {

namespace {

// A placed model's faces seen from above, in world x and z.
struct Cover {
    // Index of the model plus one, so placements of the same model share a label and 0 stays free
    // for the bare tile.
    int label;
    bool standing;  // stands above what lies on the ground
    double x0, z0, x1, z1;
    std::vector<double> tris;  // x, z of three corners per face
};

// The three values tell on which side of each edge the point lies; mixed signs mean outside.
// Either winding works and points on an edge count as inside. For a face seen edge-on the values
// sum to zero, so points off its line are rejected.
bool InTriangle(double x, double z, const double* t) {
    const double d1 = (x - t[2]) * (t[1] - t[3]) - (t[0] - t[2]) * (z - t[3]);
    const double d2 = (x - t[4]) * (t[3] - t[5]) - (t[2] - t[4]) * (z - t[5]);
    const double d3 = (x - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (z - t[1]);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

std::vector<Cover> Covers(const std::vector<PropModel>& models,
                          const std::vector<Placement>& placements) {
    std::vector<Cover> covers;
    for (const Placement& p : placements) {
        const PropModel* m = PropOf(models, p);
        if (!m) continue;
        // The box starts inside out, so the first corner sets it, and a model without faces keeps
        // a box that rejects every point. The subtraction needs PropOf to point into `models`
        // itself.
        Cover c{static_cast<int>(m - models.data()) + 1, !m->draped, 1e9, 1e9, -1e9, -1e9, {}};
        for (const Face& f : m->mesh.faces) {
            for (const int v : f.v) {
                const Vec3 q = RotateY(m->mesh.positions[static_cast<size_t>(v)], p.yaw) * p.scale;
                const double x = p.position.x + q.x, z = p.position.z + q.z;
                c.tris.push_back(x);
                c.tris.push_back(z);
                c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x);
                c.z0 = std::min(c.z0, z), c.z1 = std::max(c.z1, z);
            }
        }
        covers.push_back(std::move(c));
    }
    return covers;
}

// The label of the point: what covers it seen from above, standing models
// over those lying on the ground; 0 for the bare tile.
int LabelAt(const std::vector<Cover>& covers, double x, double z) {
    int label = 0;
    for (const Cover& c : covers) {
        if (x < c.x0 || x > c.x1 || z < c.z0 || z > c.z1) continue;
        // Among models lying on the ground the first one hit wins; after that only a standing one
        // can replace it.
        if (label != 0 && !c.standing) continue;
        for (size_t k = 0; k + 6 <= c.tris.size(); k += 6) {
            if (InTriangle(x, z, &c.tris[k])) {
                label = c.label;
                break;
            }
        }
        if (label == c.label && c.standing) return label;
    }
    return label;
}

}  // namespace

TilePair MostAlikeTiles(const std::vector<PropModel>& models,
                        const std::vector<Placement>& placements) {
    const std::vector<Cover> covers = Covers(models, placements);
    struct Tile {
        int i, j;
        std::vector<int> labels;
    };
    std::vector<Tile> tiles;
    const int h = layout::kOutsideGrid / 2;
    for (int j = -h; j < h; ++j) {
        for (int i = -h; i < h; ++i) {
            const double x0 = i * layout::kTileSize, z0 = j * layout::kTileSize;
            if (!layout::OnGroundGrid(x0 + 1.0, z0 + 1.0, layout::kOutsideGrid)) continue;
            Tile t{i, j, {}};
            const double step = layout::kTileSize / kTileSamples;
            for (int b = 0; b < kTileSamples; ++b) {
                for (int a = 0; a < kTileSamples; ++a) {
                    // Samples sit at cell centres, in the same order for every tile, so equal
                    // indices can be compared directly.
                    t.labels.push_back(
                        LabelAt(covers, x0 + (a + 0.5) * step, z0 + (b + 0.5) * step));
                }
            }
            tiles.push_back(std::move(t));
        }
    }
    // No share exceeds 1, so the first pair replaces this; with fewer than two tiles the 2.0
    // remains and the check passes.
    TilePair most{0, 0, 0, 0, 2.0};
    for (size_t a = 0; a < tiles.size(); ++a) {
        for (size_t b = a + 1; b < tiles.size(); ++b) {
            int differ = 0;
            for (size_t k = 0; k < tiles[a].labels.size(); ++k)
                differ += tiles[a].labels[k] != tiles[b].labels[k] ? 1 : 0;
            const double share =
                static_cast<double>(differ) / static_cast<double>(tiles[a].labels.size());
            if (share < most.differ) most = {tiles[a].i, tiles[a].j, tiles[b].i, tiles[b].j, share};
        }
    }
    return most;
}

std::vector<std::string> CheckTilesLookApart(const std::vector<PropModel>& models,
                                             const std::vector<Placement>& placements) {
    const TilePair most = MostAlikeTiles(models, placements);
    // With 24 by 24 points, 86 differing (0.149) is reported and 87 (0.151) passes.
    if (most.differ >= kLeastTileDifference) return {};
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "ground tiles (%d, %d) and (%d, %d) look alike from above: they differ at %.0f%% "
                  "of their points, less than %.0f%%",
                  most.ai, most.aj, most.bi, most.bj, 100.0 * most.differ,
                  100.0 * kLeastTileDifference);
    return {buf};
}

}  // namespace datagen

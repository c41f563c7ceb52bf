#include "fields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "rng.h"
#include "scene_layout.h"
#include "terrain.h"

namespace datagen {

namespace {

constexpr double kCell = layout::kTileSize / terrain::kCells;

// The quarter of the texture of a kind of field, its border kept a hair
// inside so that no texel of the next quarter is read.
UvRect KindUv(int kind) {
    const int column = kind % 2, row = kind / 2;
    const double u0 = 0.5 * column, v0 = 0.5 * row;
    constexpr double inset = 0.004;
    return {u0 + inset, v0 + inset, u0 + 0.5 - inset, v0 + 0.5 - inset};
}

bool OnDrawnGround(const FieldRect& r) {
    for (int j = r.j0; j < r.j1; ++j) {
        for (int i = r.i0; i < r.i1; ++i) {
            if (!layout::OnGroundGrid((i + 0.5) * kCell, (j + 0.5) * kCell, layout::kOutsideGrid))
                return false;
        }
    }
    return true;
}

bool Overlaps(const FieldRect& a, const FieldRect& b) {
    return a.i0 < b.i1 && b.i0 < a.i1 && a.j0 < b.j1 && b.j0 < a.j1;
}

bool Touches(const FieldRect& r, const KeepOut& k) {
    double x0, z0, x1, z1;
    FieldBounds(r, &x0, &z0, &x1, &z1);
    const double dx = std::max({x0 - k.x, 0.0, k.x - x1});
    const double dz = std::max({z0 - k.z, 0.0, k.z - z1});
    return std::hypot(dx, dz) < k.radius;
}

// The hedge round a field: from the field's edge down into the ground, facing
// out, with vertices of its own so that the field's normals stay the
// ground's. Along a lattice edge the ground is straight, so the foot stays
// under it all along.
void AddHedge(Mesh& m, const FieldRect& r, Vec3 origin, int material) {
    // The texture's hedge runs round the border of each quarter.
    const UvRect uv = KindUv(r.kind);
    const int top_uv = m.AddUv(uv.U(0.01), uv.V(0.3)), foot_uv = m.AddUv(uv.U(0.01), uv.V(0.7));
    auto post = [&](int i, int j, double above) {
        return m.AddVertex(
            {i * kCell - origin.x, terrain::VertexHeight(i, j) + above, j * kCell - origin.z});
    };
    // The border walked with the outside on the left seen from above (+x
    // right, +z down): along the near side, down the right, back along the
    // far side and up the left.
    const struct {
        int i, j, di, dj, steps;
    } sides[] = {{r.i0, r.j0, 1, 0, r.i1 - r.i0},
                 {r.i1, r.j0, 0, 1, r.j1 - r.j0},
                 {r.i1, r.j1, -1, 0, r.i1 - r.i0},
                 {r.i0, r.j1, 0, -1, r.j1 - r.j0}};
    for (const auto& side : sides) {
        std::vector<int> tops;
        for (int k = 0; k <= side.steps; ++k)
            tops.push_back(post(side.i + side.di * k, side.j + side.dj * k, kFieldLift));
        AddCurtain(
            m, tops,
            [&](int k) { return post(side.i + side.di * k, side.j + side.dj * k, -kHedgeFoot); },
            top_uv, foot_uv, material);
    }
}

}  // namespace

void FieldBounds(const FieldRect& r, double* x0, double* z0, double* x1, double* z1) {
    *x0 = r.i0 * kCell, *z0 = r.j0 * kCell, *x1 = r.i1 * kCell, *z1 = r.j1 * kCell;
}

std::vector<FieldGroup> PlanFields(const std::vector<KeepOut>& keep_out) {
    Rng rng{20270102u};
    std::vector<FieldGroup> groups;
    // Each tile that placed models may stand on gets two fields of
    // its own, at places drawn for it alone; a field may reach over into the
    // next tile.
    const int h = layout::kOutsideGrid / 2;
    for (int tj = -h; tj < h; ++tj) {
        for (int ti = -h; ti < h; ++ti) {
            if (!layout::OnGroundGrid((ti + 0.5) * layout::kTileSize,
                                      (tj + 0.5) * layout::kTileSize, layout::kOutsideGrid))
                continue;
            FieldGroup g{"fields-" + std::to_string(groups.size() + 1) + ".cob", {}, {}};
            const int want = 2;
            int placed = 0;
            for (int attempt = 0; attempt < 60 && placed < want; ++attempt) {
                int w = 3 + rng.Below(3), d = 2 + rng.Below(3);
                if (rng.Below(2) == 1) std::swap(w, d);
                const int ci = ti * terrain::kCells + rng.Below(terrain::kCells);
                const int cj = tj * terrain::kCells + rng.Below(terrain::kCells);
                // Mostly wheat and young crops, lavender now and then.
                constexpr std::array<int, 9> kShare{kWheat,     kWheat,     kWheat,
                                                    kYoungCrop, kYoungCrop, kYoungCrop,
                                                    kFurrows,   kFurrows,   kLavender};
                const int kind =
                    kShare[static_cast<size_t>(rng.Below(static_cast<int>(kShare.size())))];
                const FieldRect r{ci - w / 2,     cj - d / 2, ci - w / 2 + w,
                                  cj - d / 2 + d, kind,       rng.Below(2) == 1};
                if (!OnDrawnGround(r)) continue;
                bool clear = true;
                for (const FieldGroup& other : groups) {
                    for (const FieldRect& o : other.rects) clear = clear && !Overlaps(o, r);
                }
                for (const FieldRect& o : g.rects) clear = clear && !Overlaps(o, r);
                for (const KeepOut& k : keep_out) clear = clear && !Touches(r, k);
                if (!clear) continue;
                g.rects.push_back(r);
                ++placed;
            }
            if (g.rects.empty()) continue;
            // Placed at the middle of its fields, on whole units so that the
            // placement file holds the position exactly.
            double lo_x = 1e9, hi_x = -1e9, lo_z = 1e9, hi_z = -1e9;
            for (const FieldRect& f : g.rects) {
                double x0, z0, x1, z1;
                FieldBounds(f, &x0, &z0, &x1, &z1);
                lo_x = std::min(lo_x, x0), hi_x = std::max(hi_x, x1);
                lo_z = std::min(lo_z, z0), hi_z = std::max(hi_z, z1);
            }
            g.origin = {std::round(0.5 * (lo_x + hi_x)), 0.0, std::round(0.5 * (lo_z + hi_z))};
            groups.push_back(std::move(g));
        }
    }
    return groups;
}

Mesh BuildFieldPatches(const FieldGroup& group) {
    Mesh m;
    Material mat;
    mat.shade = Shade::kPlastic;  // lit as the ground is
    mat.texture = kFieldTexture;
    const int material = m.AddMaterial(mat);
    for (const FieldRect& r : group.rects) {
        const int w = r.i1 - r.i0, d = r.j1 - r.j0;
        const int first = static_cast<int>(m.positions.size());
        const int first_uv = static_cast<int>(m.uvs.size());
        for (int j = r.j0; j <= r.j1; ++j) {
            for (int i = r.i0; i <= r.i1; ++i) {
                m.AddVertex({i * kCell - group.origin.x, terrain::VertexHeight(i, j) + kFieldLift,
                             j * kCell - group.origin.z});
                const double s = static_cast<double>(i - r.i0) / w;
                const double t = static_cast<double>(j - r.j0) / d;
                const UvRect uv = KindUv(r.kind);
                if (r.rows_along_z) {
                    m.AddUv(uv.U(t), uv.V(s));
                } else {
                    m.AddUv(uv.U(s), uv.V(t));
                }
            }
        }
        auto index = [&](int i, int j) { return (j - r.j0) * (w + 1) + (i - r.i0); };
        for (int j = r.j0; j < r.j1; ++j) {
            for (int i = r.i0; i < r.i1; ++i) {
                const int a = index(i, j), b = index(i + 1, j);
                const int c = index(i, j + 1), e = index(i + 1, j + 1);
                auto add = [&](int p, int q, int t) {
                    m.AddTriangle(first + p, first + q, first + t, first_uv + p, first_uv + q,
                                  first_uv + t, material);
                };
                // The ground's own split of the cell, facing up.
                if (terrain::SplitsAlongMainDiagonal(i, j)) {
                    add(a, e, b);
                    add(a, c, e);
                } else {
                    add(a, c, b);
                    add(b, c, e);
                }
            }
        }
        AddHedge(m, r, group.origin, material);
    }
    return m;
}

}  // namespace datagen

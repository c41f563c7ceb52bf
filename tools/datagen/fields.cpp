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

struct Kind {
    const char* name;
    const char* texture;
};
constexpr std::array<Kind, 4> kKinds{{{"wheat", "field-wheat.bmp"},
                                      {"furrows", "field-furrows.bmp"},
                                      {"lavender", "field-lavender.bmp"},
                                      {"young", "field-young.bmp"}}};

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

// The hedge round a field: along each lattice edge of its border a wall
// from the field's edge down into the ground, facing out, with vertices of
// its own so that the field's normals stay the ground's. Along a lattice edge
// the ground is straight, so the wall's foot stays under it.
void AddHedge(Mesh& m, const FieldRect& r, Vec3 origin, int material) {
    // The texture's hedge runs round its border.
    const int top_uv = m.AddUv(0.01, 0.3), foot_uv = m.AddUv(0.01, 0.7);
    auto post = [&](int i, int j, double above) {
        return m.AddVertex({i * kCell - origin.x, terrain::VertexHeight(i, j) + above,
                            j * kCell - origin.z});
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
        for (int k = 0; k < side.steps; ++k) {
            const int i = side.i + side.di * k, j = side.j + side.dj * k;
            const int a = post(i, j, kFieldLift), b = post(i + side.di, j + side.dj, kFieldLift);
            const int c = post(i + side.di, j + side.dj, -kHedgeFoot), d = post(i, j, -kHedgeFoot);
            m.AddTriangle(a, b, c, top_uv, top_uv, foot_uv, material);
            m.AddTriangle(a, c, d, top_uv, foot_uv, foot_uv, material);
        }
    }
}

}  // namespace

void FieldBounds(const FieldRect& r, double* x0, double* z0, double* x1, double* z1) {
    *x0 = r.i0 * kCell, *z0 = r.j0 * kCell, *x1 = r.i1 * kCell, *z1 = r.j1 * kCell;
}

std::vector<FieldGroup> PlanFields(const std::vector<KeepOut>& keep_out) {
    Rng rng{20270102u};
    struct Planned {
        FieldRect rect;
        int kind;
    };
    std::vector<Planned> planned;
    // Each tile that placed models may stand on gets two or three fields of
    // its own, at places drawn for it alone; a field may reach over into the
    // next tile.
    const int h = layout::kOutsideGrid / 2;
    for (int tj = -h; tj < h; ++tj) {
        for (int ti = -h; ti < h; ++ti) {
            if (!layout::OnGroundGrid((ti + 0.5) * layout::kTileSize,
                                      (tj + 0.5) * layout::kTileSize, layout::kOutsideGrid))
                continue;
            const int want = 2 + rng.Below(2);
            int placed = 0;
            for (int attempt = 0; attempt < 60 && placed < want; ++attempt) {
                int w = 3 + rng.Below(3), d = 2 + rng.Below(3);
                if (rng.Below(2) == 1) std::swap(w, d);
                const int ci = ti * terrain::kCells + rng.Below(terrain::kCells);
                const int cj = tj * terrain::kCells + rng.Below(terrain::kCells);
                const FieldRect r{ci - w / 2, cj - d / 2, ci - w / 2 + w, cj - d / 2 + d,
                                  rng.Below(2) == 1};
                // Mostly wheat and young crops, lavender now and then.
                constexpr std::array<int, 9> kShare{0, 0, 0, 3, 3, 3, 1, 1, 2};
                const int kind = kShare[static_cast<size_t>(rng.Below(static_cast<int>(kShare.size())))];
                if (!OnDrawnGround(r)) continue;
                bool clear = true;
                for (const Planned& p : planned) clear = clear && !Overlaps(p.rect, r);
                for (const KeepOut& k : keep_out) clear = clear && !Touches(r, k);
                if (!clear) continue;
                planned.push_back({r, kind});
                ++placed;
            }
        }
    }
    // One model per kind and quarter of the island, so that culling still
    // drops the fields out of view.
    std::vector<FieldGroup> groups;
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            FieldGroup g{std::string("fields-") + kKinds[kind].name + "-" +
                             std::to_string(quarter + 1) + ".cob",
                         kKinds[kind].texture,
                         {0.0, 0.0, 0.0},
                         {}};
            for (const Planned& p : planned) {
                const bool east = p.rect.i0 + p.rect.i1 > 0, south = p.rect.j0 + p.rect.j1 > 0;
                if (p.kind == static_cast<int>(kind) && (east ? 1 : 0) + (south ? 2 : 0) == quarter)
                    g.rects.push_back(p.rect);
            }
            if (g.rects.empty()) continue;
            // Placed at the middle of its fields, on whole units so that the
            // placement file holds the position exactly.
            double lo_x = 1e9, hi_x = -1e9, lo_z = 1e9, hi_z = -1e9;
            for (const FieldRect& r : g.rects) {
                double x0, z0, x1, z1;
                FieldBounds(r, &x0, &z0, &x1, &z1);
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
    mat.texture = group.texture;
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
                if (r.rows_along_z) {
                    m.AddUv(t, s);
                } else {
                    m.AddUv(s, t);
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

#include "terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "noise.h"
#include "rng.h"
#include "scene_layout.h"

namespace datagen {

namespace terrain {
namespace {

// In C++ the remainder keeps the sign of i, so -1 % 12 is -1; adding kCells turns it into 11, a
// valid index.
int Wrap(int i) {
    const int m = i % kCells;
    return m < 0 ? m + kCells : m;
}

// Smooth periodic hills over the unit tile (u, v in [0, 1)). The tile is
// repeated over the island, so no wave may run once across it: a single hill
// and hollow per tile would mark every tile with the same shadow. The waves
// run two or three times across the tile in directions that fit no common
// square lattice, so the hills fall in no grid.
double Smooth(double u, double v) {
    struct Wave {
        int k, m;
        double amplitude, phase;
    };
    static constexpr std::array<Wave, 8> kWaves{{
        {2, 1, 0.30, 1.7},
        {1, -2, 0.28, 5.2},
        {2, -1, 0.22, 3.3},
        {1, 2, 0.20, 0.4},
        {3, 1, 0.12, 2.8},
        {1, 3, 0.10, 4.6},
        {1, 0, 0.10, 0.9},
        {0, 1, 0.08, 2.3},
    }};
    double h = 0.0;
    for (const Wave& w : kWaves) {
        h += w.amplitude * std::cos(2.0 * std::numbers::pi * (w.k * u + w.m * v) + w.phase);
    }
    return h;
}

struct Table {
    double h[kCells][kCells];
};

Table Build() {
    Table t{};
    double raw[kCells][kCells];
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const double u = static_cast<double>(i) / kCells, v = static_cast<double>(j) / kCells;
            // A little lattice jitter for the low-poly look.
            const double jitter =
                0.10 * (static_cast<double>(HashLattice(i, j, 0, 4711u) & 0xFFFF) / 65535.0 - 0.5);
            raw[j][i] = Smooth(u, v) + 0.18 * Fbm2(u, v, 3, 2, 0.5, 99u) + jitter;
        }
    }
    // Level the edge cells across the seams: columns kCells-1, 0 and 1 (and
    // the same rows) share one height along each line. Then heights from 0
    // to kMaxHeight.
    for (int j = 0; j < kCells; ++j) {
        const double m = (raw[j][kCells - 1] + raw[j][0] + raw[j][1]) / 3.0;
        raw[j][kCells - 1] = raw[j][0] = raw[j][1] = m;
    }
    for (int i = 0; i < kCells; ++i) {
        const double m = (raw[kCells - 1][i] + raw[0][i] + raw[1][i]) / 3.0;
        raw[kCells - 1][i] = raw[0][i] = raw[1][i] = m;
    }
    double lo = 1e9, hi = -1e9;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) lo = std::min(lo, raw[j][i]), hi = std::max(hi, raw[j][i]);
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) t.h[j][i] = (raw[j][i] - lo) / (hi - lo) * kMaxHeight;
    }
    return t;
}

const Table& Heights() {
    static const Table table = Build();
    return table;
}

}  // namespace

double VertexHeight(int i, int j) { return Heights().h[Wrap(j)][Wrap(i)]; }

bool SplitsAlongMainDiagonal(int i, int j) {
    const bool left = Wrap(i) < kCells / 2, near = Wrap(j) < kCells / 2;
    return left == near;
}

double HeightAt(double x, double z) {
    const double cell = layout::kTileSize / kCells;
    // Tile corners lie on multiples of the tile size (tiles are centred at
    // 1000 i + 500), so lattice vertex i sits at world x = i * cell.
    const double lx = x, lz = z;
    // floor, not a plain cast, keeps negative positions right: lx / cell = -0.25 gives i = -1 and
    // s = 0.75.
    const double fx = std::floor(lx / cell), fz = std::floor(lz / cell);
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const double s = lx / cell - fx, t = lz / cell - fz;
    const double h00 = VertexHeight(i, j), h10 = VertexHeight(i + 1, j);
    const double h01 = VertexHeight(i, j + 1), h11 = VertexHeight(i + 1, j + 1);
    if (SplitsAlongMainDiagonal(i, j)) {
        // triangles (00, 10, 11) and (00, 11, 01)
        if (s >= t) return h00 + (h10 - h00) * s + (h11 - h10) * t;
        return h00 + (h11 - h01) * s + (h01 - h00) * t;
    }
    // triangles (00, 10, 01) and (10, 11, 01)
    if (s + t <= 1.0) return h00 + (h10 - h00) * s + (h01 - h00) * t;
    return h11 + (h01 - h11) * (1.0 - s) + (h10 - h11) * (1.0 - t);
}

// Takes the minimum of 49 samples: the centre and 16 points on each of three rings, at a third,
// two thirds and all of the radius.
double MinHeightAround(double x, double z, double radius) {
    double h = HeightAt(x, z);
    for (int ring = 1; ring <= 3; ++ring) {
        const double r = radius * ring / 3.0;
        for (int k = 0; k < 16; ++k) {
            const double a = 2.0 * std::numbers::pi * k / 16;
            h = std::min(h, HeightAt(x + r * std::cos(a), z + r * std::sin(a)));
        }
    }
    return h;
}

double MaxHeightAround(double x, double z, double radius) {
    double h = HeightAt(x, z);
    for (int ring = 1; ring <= 3; ++ring) {
        const double r = radius * ring / 3.0;
        for (int k = 0; k < 16; ++k) {
            const double a = 2.0 * std::numbers::pi * k / 16;
            h = std::max(h, HeightAt(x + r * std::cos(a), z + r * std::sin(a)));
        }
    }
    return h;
}

}  // namespace terrain

}  // namespace datagen

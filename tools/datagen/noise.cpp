/*
 * Builds smooth noise from hashed lattice points: the value noises blend the corners of the cell
 * round a point, and the Fbm functions sum them at doubling frequencies and divide by the total
 * amplitude. Folding lattice indices into one period before hashing is what makes the 2D and
 * cellular patterns tile. No state is kept between calls; seed and arguments go straight through
 * to the hash.
 */
#include "noise.h"

#include <cmath>

#include "rng.h"

namespace datagen {

namespace {

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Lattice(int x, int y, int z, uint32_t seed) {
    return static_cast<double>(HashLattice(x, y, z, seed) & 0xFFFFFFu) / 8388607.5 - 1.0;
}

// The % operator keeps the sign of i, so negative remainders are shifted up: Wrap(-1, 8) gives 7.
// A period of 0 or less leaves the index alone.
int Wrap(int i, int period) {
    if (period <= 0) return i;
    const int m = i % period;
    return m < 0 ? m + period : m;
}

}  // namespace

double ValueNoise2(double x, double y, int period, uint32_t seed) {
    // floor, not a bare cast, which would round -0.3 up to cell 0 and leave a negative offset for
    // the fade.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = Fade(x - fx), ty = Fade(y - fy);
    const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
    const int y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    const double a = Lattice(x0, y0, 0, seed), b = Lattice(x1, y0, 0, seed);
    const double c = Lattice(x0, y1, 0, seed), d = Lattice(x1, y1, 0, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double Fbm2(double u, double v, int cells, int octaves, double gain, uint32_t seed, bool periodic) {
    double sum = 0.0, amp = 1.0, norm = 0.0;
    int n = cells;
    for (int o = 0; o < octaves; ++o) {
        // The period doubles along with the frequency, so every octave still fits a whole number
        // of cells into the unit tile. The seed step gives octaves different lattice values.
        sum += amp *
               ValueNoise2(u * n, v * n, periodic ? n : 0, seed + static_cast<uint32_t>(o) * 101u);
        norm += amp;
        amp *= gain;
        n *= 2;
    }
    return sum / norm;
}

double ValueNoise3(double x, double y, double z, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const double tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
    double plane[2];
    for (int k = 0; k < 2; ++k) {
        const double a = Lattice(ix, iy, iz + k, seed), b = Lattice(ix + 1, iy, iz + k, seed);
        const double c = Lattice(ix, iy + 1, iz + k, seed),
                     d = Lattice(ix + 1, iy + 1, iz + k, seed);
        const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        plane[k] = top + (bottom - top) * ty;
    }
    return plane[0] + (plane[1] - plane[0]) * tz;
}

double Fbm3(double x, double y, double z, int octaves, double gain, uint32_t seed) {
    double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise3(x * f, y * f, z * f, seed + static_cast<uint32_t>(o) * 131u);
        norm += amp;
        amp *= gain;
        f *= 2.0;
    }
    return sum / norm;
}

CellSample Cellular2(double u, double v, int cells, uint32_t seed) {
    const double x = u * cells, y = v * cells;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellSample s{1e9, 1e9, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const int wx = Wrap(gx, cells), wy = Wrap(gy, cells);
            // The hash takes the wrapped cell but the point is placed from the unwrapped one, so
            // distances stay right across the tile's edge.
            const uint32_t h = HashLattice(wx, wy, 7, seed);
            // Keeps the point between 0.15 and 0.85 of its cell, so points of neighbouring cells
            // cannot coincide.
            const double px = gx + 0.15 + 0.7 * static_cast<double>(h & 0xFFFF) / 65535.0;
            const double py = gy + 0.15 + 0.7 * static_cast<double>(h >> 16) / 65535.0;
            const double d = std::hypot(px - x, py - y);
            if (d < s.d1) {
                // The old nearest becomes the second nearest before it is overwritten.
                s.d2 = s.d1;
                s.d1 = d;
                s.cell = wy * cells + wx;
            } else if (d < s.d2) {
                s.d2 = d;
            }
        }
    }
    return s;
}

}  // namespace datagen

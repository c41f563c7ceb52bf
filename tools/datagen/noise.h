// Procedural noise: value noise on an integer lattice, optionally periodic so
// that textures and terrain tile without seams.
#pragma once

#include <cstdint>

namespace datagen {

// Smooth value noise in [-1, 1]. With period > 0 the lattice wraps every
// `period` cells in x and y (the pattern repeats with that period).
double ValueNoise2(double x, double y, int period, uint32_t seed);

// Sum of octaves of ValueNoise2, each twice the frequency and `gain` times the
// amplitude of the one before, normalised to about [-1, 1]. (u, v) in tile
// units: the result repeats every 1.0 in u and v when `periodic` is set;
// `cells` is the lattice size of the first octave.
double Fbm2(double u, double v, int cells, int octaves, double gain, uint32_t seed,
            bool periodic = true);

// Value noise over 3D space in [-1, 1], not periodic.
double ValueNoise3(double x, double y, double z, uint32_t seed);
double Fbm3(double x, double y, double z, int octaves, double gain, uint32_t seed);

// Distances to the nearest and second-nearest feature point of a periodic
// cellular pattern with cells x cells feature cells over the unit tile, and the
// index of the nearest cell.
struct CellSample {
    double d1, d2;
    int cell;
};
CellSample Cellular2(double u, double v, int cells, uint32_t seed);

}  // namespace datagen

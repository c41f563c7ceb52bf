// The ground tile's height field. One tile is repeated over the whole grid,
// so the heights are periodic: the vertices on opposite edges carry the same
// heights, and the cells along the edges are level across them so that the
// vertex normals on both sides of a seam come out equal.
#pragma once

#include "mesh.h"

namespace datagen {

namespace terrain {

inline constexpr int kCells = 12;  // cells per tile side
inline constexpr double kMaxHeight = 190.0;

// Height of lattice vertex (i, j), i and j taken modulo kCells; vertex (0, 0)
// is the tile corner at local (-500, -500).
double VertexHeight(int i, int j);

// Height of the ground surface at a world position, exactly as the
// triangulated tiles give it.
double HeightAt(double x, double z);

// Lowest and highest ground over a disc (sampled), for standing objects on it
// and keeping the camera above it.
double MinHeightAround(double x, double z, double radius);
double MaxHeightAround(double x, double z, double radius);

// Which way cell (i, j) is split: true along its (i, j)-(i+1, j+1) diagonal.
// The pattern is mirror-symmetric about the tile's centre lines, so the
// corners on opposite edges see mirror images of the same fan of triangles.
bool SplitsAlongMainDiagonal(int i, int j);

}  // namespace terrain

}  // namespace datagen

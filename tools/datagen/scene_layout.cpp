/*
 * Decides whether a ground point lies on a drawn tile by turning it into tile indices and
 * rejecting the grid's four corners.
 */
#include "scene_layout.h"

#include <cmath>

namespace datagen {

namespace layout {

bool OnGroundGrid(double x, double z, int grid) {
    const int h = grid / 2;
    // Floor keeps negative coordinates apart: x = -500 gives tile -1, where a plain cast would
    // give 0.
    const int i = static_cast<int>(std::floor(x / kTileSize));
    const int j = static_cast<int>(std::floor(z / kTileSize));
    if (i < -h || i > h - 1 || j < -h || j > h - 1) return false;
    const bool edge_i = i == -h || i == h - 1, edge_j = j == -h || j == h - 1;
    return !(edge_i && edge_j);
}

}  // namespace layout

}  // namespace datagen

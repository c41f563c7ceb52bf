// Ponds made for their hollows. The ground's hollows repeat with the tile, so
// a pond belongs to one hollow on one tile: its sheet of water covers just
// the lattice cells that dip below its level, and all round its edge the
// ground stands above the water, so that the shore is where the ground comes
// out of the water and the sheet's own edge never shows.
#pragma once

#include <utility>
#include <vector>

#include "mesh.h"

namespace datagen {

struct PondPlan {
    Vec3 origin;                             // where it is placed: y is the water level
    std::vector<std::pair<int, int>> cells;  // cells of the ground's lattice it covers
};

// The pond in the lowest hollow within two cells of (x, z): as deep as it can
// be, up to a limit, while it keeps to at most `max_cells` cells of ground
// that is drawn both inside and outside the box.
PondPlan PlanPond(double x, double z, int max_cells);

Mesh BuildPond(const PondPlan& plan);

}  // namespace datagen

// How alike the ground tiles look from above. The island repeats one ground
// tile, so what tells the tiles apart is what lies and stands on them: the
// check looks down on every tile that placed models may stand on, labels a
// grid of points over it by the model that covers each (a field, a pond, a
// tree, a house; or the bare tile), and compares every two tiles point by
// point. Two tiles that agree at nearly every point look alike at a glance.
#pragma once

#include <string>
#include <vector>

#include "placement.h"
#include "props.h"

namespace datagen {

// Points per tile side of the comparison grid.
inline constexpr int kTileSamples = 24;
// The least share of points at which any two tiles must differ.
inline constexpr double kLeastTileDifference = 0.15;

struct TilePair {
    int ai, aj, bi, bj;  // tile indices: tile (i, j) is centred at 1000 i + 500
    double differ;       // share of the points at which they differ
};

// The two tiles that look most alike.
TilePair MostAlikeTiles(const std::vector<PropModel>& models,
                        const std::vector<Placement>& placements);

// Problems found, one line each; empty when every two tiles differ enough.
std::vector<std::string> CheckTilesLookApart(const std::vector<PropModel>& models,
                                             const std::vector<Placement>& placements);

}  // namespace datagen

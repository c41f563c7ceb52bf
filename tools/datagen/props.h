// The placed models: trees, rocks, houses, and the three with special roles
// at the end of the placement list (two that turn about their vertical axis
// and one drawn from both sides). Each is built standing on its local origin,
// y up, in world units at placement scale 1.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

namespace datagen {

struct PropModel {
    std::string file;  // under data/3d/
    Mesh mesh;
    double radius;  // horizontal extent around the origin
    double height;
    // Made for one place (the ponds and the fields): built around `place`,
    // where it is placed, to fit the ground there.
    bool own_place = false;
    Vec3 place{0.0, 0.0, 0.0};
    // Laid on the ground rather than standing on it (the fields).
    bool draped = false;
};

Mesh BuildPine(unsigned seed);
Mesh BuildBroadleaf(unsigned seed);
Mesh BuildRock(unsigned seed);
Mesh BuildHouse(int variant);
Mesh BuildTurbine();
Mesh BuildCarousel();
Mesh BuildBanner();

// All placed models, with their extents measured from the mesh.
std::vector<PropModel> BuildPropModels();
// The entry of `file` in `models`; null when there is none.
const PropModel* FindProp(const std::vector<PropModel>& models, const std::string& file);

bool WritePropModels(const std::string& data_dir, const std::vector<PropModel>& models);

}  // namespace datagen

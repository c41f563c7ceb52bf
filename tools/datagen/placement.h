// The placed objects of data/scene1.po: two ponds, a village round the
// carousel, two pine woods, groves, a farm and rocks, then the three entries
// with roles: the turbine (third-last) and the carousel (second-last) turn
// about their vertical axes, the banner (last) is drawn from both sides.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"
#include "props.h"

namespace datagen {

struct Placement {
    std::string word;  // model path as the demo opens it, or a comment word with '#'
    Vec3 position;     // world units; y is the ground under the object
    double scale = 1.0;
    double yaw = 0.0;  // degrees about y
    bool comment = false;
};

std::vector<Placement> BuildPlacements(const std::vector<PropModel>& models);

// One record of the placement file (scale and position in tenths).
std::string FormatPlacement(const Placement& p);

bool WritePlacement(const std::string& data_dir, const std::vector<Placement>& placements);

// The model of a placement (null for comments).
const PropModel* PropOf(const std::vector<PropModel>& models, const Placement& p);

}  // namespace datagen

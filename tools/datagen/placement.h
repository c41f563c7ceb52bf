// The placed objects of data/scene1.po: two ponds, a village round the
// carousel, two pine woods, groves, a farm, rocks and the fields, then the three entries
// with roles: the turbine (third-last) and the carousel (second-last) turn
// about their vertical axes, the banner (last) is drawn from both sides.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fields.h"
#include "mesh.h"
#include "ponds.h"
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

// The ponds, each with its model's file (under data/3d/).
std::vector<std::pair<std::string, PondPlan>> PlanPonds();

// The ground of the ponds, the village and the farm, which the fields keep
// off.
std::vector<KeepOut> LandmarkGround();

// One record of the placement file (scale and position in tenths).
std::string FormatPlacement(const Placement& p);

bool WritePlacement(const std::string& data_dir, const std::vector<Placement>& placements);

// The model of a placement (null for comments).
const PropModel* PropOf(const std::vector<PropModel>& models, const Placement& p);

}  // namespace datagen

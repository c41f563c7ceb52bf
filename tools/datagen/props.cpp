/*
 * Builds the placeable models in memory, for placement to look up by file name and for the writer
 * to turn into model files. Ponds and fields are planned from the ground first, so each mesh fits
 * one spot and carries it along. Placement's spacing and camera tests rest on the extents measured
 * here.
 */
#include "props.h"

#include <algorithm>
#include <cmath>

#include "cob_writer.h"
#include "fields.h"
#include "placement.h"
#include "ponds.h"

namespace datagen {

std::vector<PropModel> BuildPropModels() {
    std::vector<PropModel> models;
    auto add = [&](const std::string& file, Mesh mesh) {
        // Height starts at zero, so parts sunk below the origin, like a pine trunk's foot at -10,
        // don't count; a flat pond gets 0.
        double radius = 0.0, height = 0.0;
        for (const Vec3& p : mesh.positions) {
            radius = std::max(radius, std::hypot(p.x, p.z));
            height = std::max(height, p.y);
        }
        mesh.name = file.substr(0, file.size() - 4);
        models.push_back({file, std::move(mesh), radius, height});
    };
    add("pine-01.cob", BuildPine(11));
    add("pine-02.cob", BuildPine(12));
    add("broadleaf-01.cob", BuildBroadleaf(21));
    add("broadleaf-02.cob", BuildBroadleaf(22));
    add("rock-01.cob", BuildRock(31));
    add("rock-02.cob", BuildRock(32));
    for (const auto& [file, plan] : PlanPonds()) {
        add(file, BuildPond(plan));
        models.back().own_place = true;
        models.back().place = plan.origin;
    }
    add("house-01.cob", BuildHouse(0));
    add("house-02.cob", BuildHouse(1));
    add("turbine-01.cob", BuildTurbine());
    add("carousel-01.cob", BuildCarousel());
    add("banner-01.cob", BuildBanner());
    for (const FieldGroup& g : PlanFields(LandmarkGround())) {
        add(g.file, BuildFieldPatches(g));
        // Placement's spacing test skips draped models, so trees may stand in a field, while ponds
        // still keep objects off.
        models.back().own_place = models.back().draped = true;
        models.back().place = g.origin;
    }
    return models;
}

// The result points into `models` and is invalid once that vector reallocates.
const PropModel* FindProp(const std::vector<PropModel>& models, const std::string& file) {
    for (const PropModel& m : models) {
        if (m.file == file) return &m;
    }
    return nullptr;
}

bool WritePropModels(const std::string& data_dir, const std::vector<PropModel>& models) {
    const LoadFrame frame{LoadFrame::Kind::kPlacedModel, {1.0, 1.0, 1.0}};
    for (const PropModel& m : models) {
        if (!WriteCob(data_dir + "/3d/" + m.file, m.mesh, frame)) return false;
    }
    return true;
}

}  // namespace datagen

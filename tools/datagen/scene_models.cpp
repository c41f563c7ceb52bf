/*
 * Builds the scene's meshes as one list, pairing them with file name, load frame and start
 * position, and writes that list out as .cob files.
 */
#include "scene_models.h"

#include "scene_layout.h"

namespace datagen {

std::vector<SceneModel> BuildSceneModels() {
    using K = LoadFrame::Kind;
    // Models loaded at the same scale share a frame: one for the three domes, one for the rock and
    // one for both ground tiles.
    const LoadFrame sky{K::kSceneModel, layout::kSkyScale};
    const LoadFrame stay{K::kSceneModel, layout::kStayScale};
    const LoadFrame ground{K::kSceneModel, layout::kGroundScale};
    std::vector<SceneModel> models;
    models.push_back(
        {"sky-sphere-04.cob", BuildDome(DomeStyle::kDawnInside), sky, layout::kSkyPosition});
    models.push_back({"sky-sphere-04-alpha0.cob", BuildDome(DomeStyle::kShellOutside), sky,
                      layout::kSkyPosition});
    models.push_back({"sky-sphere-04-alpha-s2.cob", BuildDome(DomeStyle::kDuskInside), sky,
                      layout::kSkyPosition});
    models.push_back({"stay-01.cob", BuildStay(), stay, layout::kStayPosition});
    models.push_back(
        {"ground-lowpoly-03.cob", BuildGroundTile(GroundStyle::kDawn), ground, {0, 0, 0}});
    models.push_back(
        {"ground-lowpoly-03-alpha.cob", BuildGroundTile(GroundStyle::kGhost), ground, {0, 0, 0}});
    return models;
}

bool WriteSceneModels(const std::string& data_dir) {
    for (const SceneModel& m : BuildSceneModels()) {
        // The first failed write ends the loop; files written before it stay on disk and later
        // ones are not attempted.
        if (!WriteCob(data_dir + "/3d/" + m.file, m.mesh, m.frame)) return false;
    }
    return true;
}

}  // namespace datagen

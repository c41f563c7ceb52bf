// The six scene models: two ground tiles, three domes and the rock under the
// island. Each is built in the world frame relative to its start-up position.
#pragma once

#include <string>
#include <vector>

#include "cob_writer.h"
#include "mesh.h"

namespace datagen {

enum class GroundStyle { kDawn, kGhost };
Mesh BuildGroundTile(GroundStyle style);

enum class DomeStyle { kDawnInside, kShellOutside, kDuskInside };
Mesh BuildDome(DomeStyle style);

// Scene A turns the shell by -0.02 degrees about y on every frame outside the
// box, before drawing it: the turn, in degrees, on scene A's frame `frame`
// (counted from 0).
double ShellTurnAt(int frame);
// The shell as scene A draws it on that frame, relative to its position.
Mesh TurnedShell(const Mesh& shell, int frame);

Mesh BuildStay();

struct SceneModel {
    std::string file;  // under data/3d/
    Mesh mesh;
    LoadFrame frame;
    Vec3 position;  // where the start-up puts it
};
std::vector<SceneModel> BuildSceneModels();

bool WriteSceneModels(const std::string& data_dir);

}  // namespace datagen

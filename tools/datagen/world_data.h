// Writes every file of the data directory except the font sheets and the
// soundtrack: models, placement, textures and camera tracks, after checking
// that the flight and the placed objects fit together.
#pragma once

#include <string>

namespace datagen {

// Creates DATA_DIR and its sub-directories (3d, texture, 2d, cam, sfx).
bool MakeDataDirectories(const std::string& data_dir);

// False, with the reasons on standard error, when a check fails or a file
// cannot be written.
bool WriteWorldData(const std::string& data_dir);

}  // namespace datagen

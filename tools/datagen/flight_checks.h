// Checks that the camera tracks and the placed objects fit together and with
// the scenes: the flight stays clear of the ground and of every model, scene A
// leaves the box and comes back with only shared ground in view and lasts as
// long as it should, scene B stays under its dome, flies no stretch twice
// and lasts to the end, and the hand-over between the tracks is seamless.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"
#include "placement.h"
#include "props.h"
#include "tracks.h"

namespace datagen {

// True when the whole view of a camera at `eye` with these angles (degrees,
// as the tracks give them) and field-of-view value shows only ground that is
// drawn both inside and outside the box: crossing the box's wall there
// changes nothing in the picture.
bool ViewSeesOnlySharedGround(Vec3 eye, Vec3 angles, double fov);

// Scene A's flight outside the box against the glass shell as the demo turns
// it frame by frame: the camera must never come near a pane, so that the
// veil never jumps into view. Problems, one line each.
std::vector<std::string> CheckShellPassage(const Mesh& shell, const FollowResult& flight);

// A flight that comes back to where it was, looking the same way, ten
// seconds or more later. Problems, one line each.
std::vector<std::string> CheckNoRepeats(const FollowResult& flight);

// Problems found, one line each; empty when all is well.
std::vector<std::string> CheckFlight(const std::vector<PropModel>& models,
                                     const std::vector<Placement>& placements);

}  // namespace datagen

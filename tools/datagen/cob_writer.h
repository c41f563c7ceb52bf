// Writes a Mesh as an ASCII model file in the subset and order the engine's
// model loader reads: one polygon chunk (name, local axes, transform, world
// vertices, texture vertices, triangles) followed by the material chunks of
// the materials its faces use.
#pragma once

#include <string>

#include "mesh.h"

namespace datagen {

// How the demo loads a model, which fixes how world-frame positions are
// written so that they come out right after loading.
struct LoadFrame {
    enum class Kind {
        // Loader flags 0x610 (local axes, transform, x and z exchanged), then a
        // 90-degree turn about z at start-up: file (x, y, z) lands at world
        // (-y sy, z sx, x sz). The file's z is up.
        kSceneModel,
        // Loader flags 0x708 (local axes, transform, y and z exchanged, v
        // inverted): file (x, y, z) lands at (x sx, z sy, y sz) before the
        // placement's own rotation. The file's z is up.
        kPlacedModel,
    };
    Kind kind;
    Vec3 scale;  // the scale the loader is given
};

// File coordinates of a world-frame position, and the file's v for an image v
// (rows counted from the top).
Vec3 ToFileCoordinates(const LoadFrame& frame, Vec3 world);
double ToFileV(const LoadFrame& frame, double image_v);

// Fails (message on standard error) when the mesh breaks a rule of the format
// or of the loader: more than one texture, too many vertices or faces, indices
// out of range.
bool WriteCob(const std::string& path, const Mesh& mesh, const LoadFrame& frame);

}  // namespace datagen

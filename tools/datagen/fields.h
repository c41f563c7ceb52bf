// Fields laid on the ground tiles as patches. One ground tile is repeated
// over the island, so whatever tells one tile from another lies on it: wheat,
// furrows, lavender and young crops, fenced by hedges, at different places on
// every tile that placed models may stand on. A patch is a copy of the
// ground's own lattice cells a little above them, triangulated as the ground
// is, so that it lies parallel to every ground face and its inner vertices
// get the ground's normals. It lies high enough above them that the depth
// buffer's whole-number steps of 1/z never let the ground through, even far
// off, and a hedge hangs from its edge down into the ground.
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

namespace datagen {

// Height of a patch above the ground it covers, and how deep its hedge
// reaches into the ground.
inline constexpr double kFieldLift = 12.0;
inline constexpr double kHedgeFoot = 4.0;

// Cells [i0, i1) x [j0, j1) of the ground's lattice over the whole island:
// cell i spans world x from i to i + 1 times the cell size (tile t holds cells
// 12 t to 12 t + 11).
struct FieldRect {
    int i0, j0, i1, j1;
    int kind;           // which field of the texture (FieldKind)
    bool rows_along_z;  // the texture's rows run along z instead of x
};

// The kinds of field, each a quarter of the one texture the fields share
// (in reading order).
enum FieldKind { kWheat, kFurrows, kLavender, kYoungCrop, kFieldKinds };
inline constexpr const char* kFieldTexture = "fields.bmp";

// The fields planned for one tile: one placed model, culled as the tile is.
struct FieldGroup {
    std::string file;  // under data/3d/
    Vec3 origin;       // where it is placed; its mesh is built around it
    std::vector<FieldRect> rects;
};

// Ground the fields keep off: a pond, the village.
struct KeepOut {
    double x, z, radius;
};

std::vector<FieldGroup> PlanFields(const std::vector<KeepOut>& keep_out);

Mesh BuildFieldPatches(const FieldGroup& group);

// World rectangle of a field, for checks: x0, z0, x1, z1.
void FieldBounds(const FieldRect& r, double* x0, double* z0, double* x1, double* z1);

}  // namespace datagen

// The object placement file (.po): one record per placed model, a path word and
// three triples "sx, sy, sz;  px, py, pz;  ax, ay, az;" (scale and position in
// tenths, rotation in degrees). A path word containing '#' marks a comment.
#pragma once

#include <cstdint>

#include "math/math3d.h"

inline constexpr int kMaxPlacementPath = 256;  // bytes of the path word, with its end

struct PlacementRecord {
    char path[kMaxPlacementPath];
    Vector4 scale;     // file values x 0.1, w = 1
    Vector4 position;  // file values x 0.1, w = 1
    Vector4 angles;    // degrees, w = 1
};

// Reads the non-comment records of the file into records, in file order, up to
// max_records (later ones are ignored). Returns the number stored; 0 when path
// is not a regular file that opens, the file is empty (no record, not even a
// comment) or a record holds a number outside the float range (the file is
// then refused with a reason).
int ReadPlacementRecords(const char* path, PlacementRecord* records, int max_records);

// Cutting triangles that reach billions of pixels off screen down to a guard
// band before the fixed-point setup sees them.
#pragma once

#include "pipeline/poly_face.h"

namespace raster {

// How a triangle that reaches beyond kExactCoordLimit is clipped to the guard
// band: which quantities are linear in screen space for the member.
struct GuardBandForm {
    bool inverse_depth;   // interpolate 1/z (1/z members), else z
    bool perspective_uv;  // interpolate u/z, v/z, else u, v
    bool gouraud;         // interpolate the three lit colours
};

inline constexpr int kMaxGuardBandTriangles = 5;

// Clips the triangle of `face` (corners as given, not snapped) to the square
// of kGuardBand pixels around the origin and writes it as a fan of up to five
// triangles, copies of face with new corners. Returns their number.
int ClipToGuardBand(const PolyFace& face, GuardBandForm form, PolyFace* out);

}  // namespace raster

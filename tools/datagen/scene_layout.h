// Where and how the demo places its six scene models, and the regions the
// scenes treat specially. World units; y is up.
#pragma once

#include "mesh.h"

namespace datagen {

namespace layout {

// Scale given to the loader and start-up position of each scene model.
inline constexpr Vec3 kSkyScale{1000.0, 1000.0, 1000.0};
inline constexpr Vec3 kSkyPosition{0.0, 2000.0, 0.0};
inline constexpr Vec3 kStayScale{1100.0, 1100.0, 1100.0};
inline constexpr Vec3 kStayPosition{0.0, -560.0, 0.0};
inline constexpr Vec3 kGroundScale{80.0, 125.0, 125.0};

// One ground tile; tile (i, j) is centred at (1000 i + 500, 0, 1000 j + 500).
inline constexpr double kTileSize = 1000.0;
// The dawn tile's sides hang a band of soil down to this height; the rock's
// top stays behind it.
inline constexpr double kSoilBandBottom = -80.0;
// Tiles per side: 8 inside the box, 6 outside it (the four corner tiles are
// never drawn).
inline constexpr int kInsideGrid = 8;
inline constexpr int kOutsideGrid = 6;

// The box in which the sky dome closes the view (all bounds exclusive).
inline constexpr double kBoxHalfWidth = 3500.0;
inline constexpr double kBoxBottom = -100.0;
inline constexpr double kBoxTop = 3500.0;
inline bool InsideBox(Vec3 p) {
    return p.x > -kBoxHalfWidth && p.x < kBoxHalfWidth && p.y > kBoxBottom && p.y < kBoxTop &&
           p.z > -kBoxHalfWidth && p.z < kBoxHalfWidth;
}

// Far plane of the camera.
inline constexpr double kFarZ = 15000.0;

// Radii of the domes around kSkyPosition (world units).
inline constexpr double kSkyRadius = 7000.0;
inline constexpr double kShellRadius = 6200.0;

// True when (x, z) lies on a drawn tile of a grid of `grid` tiles per side.
bool OnGroundGrid(double x, double z, int grid);

}  // namespace layout

}  // namespace datagen

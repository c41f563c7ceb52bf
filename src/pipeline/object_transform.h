// Per-object work before the render list: rotation, transforms by a matrix,
// placement in the world, bounding-sphere culling and the per-frame reset.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "math/math3d.h"

struct Camera;

// Tests of CullObject (flags bits).
inline constexpr uint32_t CULL_X = 0x1;  // left and right planes
inline constexpr uint32_t CULL_Y = 0x2;  // top and bottom planes
inline constexpr uint32_t CULL_Z = 0x4;  // near and far planes

// Vertex selection of TransformObject and ModelToWorld.
inline constexpr int TRANSFORM_LOCAL_ONLY = 0;      // model-space list, in place
inline constexpr int TRANSFORM_WORLD_ONLY = 1;      // world list, in place
inline constexpr int TRANSFORM_LOCAL_TO_WORLD = 2;  // read model space, write world

// Forward rotation Rx x Ry x Rz (degrees); axes within 0.00001 of zero are left out.
void BuildRotationMatrixXYZ(float angle_x, float angle_y, float angle_z, Matrix4x4* out);

// Rotates the model-space vertices (and normals where maintained) and the axes
// for good. all_frames 0: the current frame only.
void RotateObject(Object3D* object, float angle_x, float angle_y, float angle_z, int all_frames);

void TransformObject(Object3D* object, const Matrix4x4* matrix, int select, int transform_axes,
                     int all_frames);

// Translates by the object position; only TRANSFORM_LOCAL_TO_WORLD reads the
// model-space list, every other select works in place on the world list.
void ModelToWorld(Object3D* object, int select, int all_frames);

// 1 when the bounding sphere lies outside the view volume (OBJECT_STATE_CULLED
// is then set), 0 when the object may be visible.
int CullObject(Object3D* object, const Camera* camera, uint32_t flags);

// Clears the per-frame marks of the object and of its active polygons.
void ResetObject(Object3D* object);

// ResetObject's change to one polygon. It stores only where there is a mark to
// clear (the stages mark the list's copies, not the object's polygons), so
// that polygons read on other threads stay unmodified in their caches.
inline void ResetPoly(Poly* poly) {
    constexpr uint32_t kFrameMarks = POLY_STATE_CLIPPED | POLY_STATE_BACKFACE | POLY_STATE_LIT;
    if ((poly->state & POLY_STATE_ACTIVE) && (poly->state & kFrameMarks)) {
        poly->state &= ~kFrameMarks;
    }
}

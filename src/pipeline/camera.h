// The camera: eye, orientation, depth limits, view distance and the
// world-to-camera matrix. Camera space looks down +z with x right and y up.
#pragma once

#include <cstdint>

#include "math/math3d.h"

inline constexpr int CAM_ROT_SEQ_XYZ = 0;
inline constexpr int CAM_ROT_SEQ_YXZ = 1;
inline constexpr int CAM_ROT_SEQ_XZY = 2;
inline constexpr int CAM_ROT_SEQ_YZX = 3;
inline constexpr int CAM_ROT_SEQ_ZYX = 4;
inline constexpr int CAM_ROT_SEQ_ZXY = 5;

inline constexpr int UVN_MODE_SIMPLE = 0;
inline constexpr int UVN_MODE_SPHERICAL = 1;

struct Camera {
    uint32_t attr;
    Vector4 position;
    Vector4 angles;  // degrees about x, y, z
    Vector4 u_axis, v_axis, n_axis;
    Vector4 target;
    float view_distance;
    float fov;
    float near_z, far_z;
    float viewplane_width;   // always 2
    float viewplane_height;  // 2 / aspect_ratio
    float viewport_width, viewport_height;
    float aspect_ratio;
    Matrix4x4 world_to_camera;
    // 0: a field-of-view value fixes the view across the viewport, whatever
    // its aspect. Else it fixes the view as on a viewport of this aspect, and
    // the view up and down stays so on every viewport.
    float kept_view_aspect = 0.0f;
};

void InitCamera(Camera* camera, uint32_t attr, const Vector4* position, const Vector4* angles,
                const Vector4* target, float near_z, float far_z, float fov, float viewport_width,
                float viewport_height);
void SetCameraFov(Camera* camera, float fov);
// From now on the view's height is the one it has at `aspect` (0: its width
// is the same at every aspect, as InitCamera sets up); recomputes the view
// distance.
void KeepCameraViewHeight(Camera* camera, float aspect);
void BuildCameraMatrixEuler(Camera* camera, int sequence);
void BuildCameraMatrixUVN(Camera* camera, int mode);

#include "pipeline/camera.h"

#include <cmath>

namespace {

// Degrees to radians as the view-distance formula has always done it: pi in
// single precision, 1/180 in double.
constexpr float kPi = 3.1415927f;
constexpr double kOneOver180 = 0.005555555555555556;

// A fov of 90 gives tan 45 degrees, about 1, and 120 gives about 1.73. The result is positive and
// finite for angles strictly between 0 and 180; MakeClipLimits divides by the view distance made
// from it.
float TanHalfFov(float fov) {
    const double radians = static_cast<double>(fov * 0.5f * kPi) * kOneOver180;
    return static_cast<float>(std::tan(radians));
}

// Moves the eye to the origin. The offsets sit in row 3 because points are row vectors.
void BuildTranslation(const Vector4* position, Matrix4x4* out) {
    *out = kIdentityMatrix;
    out->m[12] = -position->x;
    out->m[13] = -position->y;
    out->m[14] = -position->z;
}

}  // namespace

void InitCamera(Camera* camera, uint32_t attr, const Vector4* position, const Vector4* angles,
                const Vector4* target, float near_z, float far_z, float fov, float viewport_width,
                float viewport_height) {
    camera->attr = attr;
    camera->position = *position;
    camera->angles = *angles;
    camera->u_axis = Vector4{1.0f, 0.0f, 0.0f, 1.0f};
    camera->v_axis = Vector4{0.0f, 1.0f, 0.0f, 1.0f};
    camera->n_axis = Vector4{0.0f, 0.0f, 1.0f, 1.0f};
    camera->target = target ? *target : Vector4{0.0f, 0.0f, 0.0f, 1.0f};
    camera->near_z = near_z;
    camera->far_z = far_z;
    camera->viewport_width = viewport_width;
    camera->viewport_height = viewport_height;
    camera->aspect_ratio = viewport_width / viewport_height;
    camera->viewplane_width = 2.0f;
    camera->viewplane_height = 2.0f / camera->aspect_ratio;
    camera->world_to_camera = kIdentityMatrix;
    camera->fov = fov;
    camera->view_distance = TanHalfFov(fov);
    camera->kept_view_aspect = 0.0f;
}

void SetCameraFov(Camera* camera, float fov) {
    camera->fov = fov;
    // The tangent multiplies: a larger value means a longer view distance and
    // a narrower view (f gives a horizontal view of 180 - f degrees).
    camera->view_distance = TanHalfFov(fov) * camera->viewplane_width * 0.5f;
    // Keeping the height of the view at another aspect scales the whole view:
    // a wider screen then sees more at the sides, a narrower one less.
    if (camera->kept_view_aspect > 0.0f) {
        camera->view_distance *= camera->kept_view_aspect / camera->aspect_ratio;
    }
}

void KeepCameraViewHeight(Camera* camera, float aspect) {
    camera->kept_view_aspect = aspect;
    SetCameraFov(camera, camera->fov);
}

void BuildCameraMatrixEuler(Camera* camera, int sequence) {
    Matrix4x4 t;
    BuildTranslation(&camera->position, &t);

    const float a = camera->angles.x;
    const float b = camera->angles.y;
    const float c = camera->angles.z;
    const float ca = FastCos(a), sa = FastSin(a);
    const float cb = FastCos(b), sb = FastSin(b);
    const float cc = FastCos(c), sc = FastSin(c);

    // Inverse rotations: the camera turns the world the opposite way.
    Matrix4x4 rx, ry, rz;
    // With row vectors, row 0 of ry is where world +x ends up. At b = 90 it is (0, 0, 1), so the
    // camera faces +x. At a = 90 rx sends world -y to +z, so a positive x angle looks down.
    MatrixInit(&rx, 1, 0, 0, 0, 0, ca, -sa, 0, 0, sa, ca, 0, 0, 0, 0, 1);
    MatrixInit(&ry, cb, 0, sb, 0, 0, 1, 0, 0, -sb, 0, cb, 0, 0, 0, 0, 1);
    MatrixInit(&rz, cc, -sc, 0, 0, sc, cc, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

    const Matrix4x4* first;
    const Matrix4x4* second;
    const Matrix4x4* third;
    switch (sequence) {
        case CAM_ROT_SEQ_XYZ:
            first = &rx;
            second = &ry;
            third = &rz;
            break;
        case CAM_ROT_SEQ_YXZ:
            first = &ry;
            second = &rx;
            third = &rz;
            break;
        case CAM_ROT_SEQ_XZY:
            first = &rx;
            second = &rz;
            third = &ry;
            break;
        case CAM_ROT_SEQ_YZX:
            first = &ry;
            second = &rz;
            third = &rx;
            break;
        case CAM_ROT_SEQ_ZYX:
            first = &rz;
            second = &ry;
            third = &rx;
            break;
        case CAM_ROT_SEQ_ZXY:
            first = &rz;
            second = &rx;
            third = &ry;
            break;
        default:
            // No caller passes another sequence; translate only.
            camera->world_to_camera = t;
            return;
    }

    Matrix4x4 tmp, r;
    MatrixMultiply(first, second, &tmp);
    MatrixMultiply(&tmp, third, &r);
    // Translation comes first in the product, so the rotation turns points about the eye and not
    // about the world origin.
    MatrixMultiply(&t, &r, &camera->world_to_camera);
}

void BuildCameraMatrixUVN(Camera* camera, int mode) {
    Matrix4x4 t;
    BuildTranslation(&camera->position, &t);

    if (mode == UVN_MODE_SPHERICAL) {
        // A point on the unit sphere around the world origin, not the eye.
        const float e = camera->angles.x;
        const float h = camera->angles.y;
        const float sin_e = FastSin(e);
        // Angle e is measured from +y: 0 gives (0, 1, 0), while e = 90 with h = 0 gives (0, 0, 1).
        // This overwrites the stored target.
        camera->target.x = -sin_e * FastSin(h);
        camera->target.y = FastCos(e);
        camera->target.z = sin_e * FastCos(h);
    }

    VectorBuild(&camera->position, &camera->target, &camera->n_axis);
    // World up is only a starting guess. Its cross product with n gives u, and n cross u then
    // gives a v perpendicular to both, even when the view is tilted. The view direction needs a
    // horizontal part for u to have any length.
    camera->v_axis = Vector4{0.0f, 1.0f, 0.0f, 1.0f};
    VectorCross(&camera->v_axis, &camera->n_axis, &camera->u_axis);
    VectorCross(&camera->n_axis, &camera->u_axis, &camera->v_axis);
    VectorNormalize(&camera->u_axis);
    VectorNormalize(&camera->v_axis);
    VectorNormalize(&camera->n_axis);

    const Vector4& u = camera->u_axis;
    const Vector4& v = camera->v_axis;
    const Vector4& n = camera->n_axis;
    Matrix4x4 uvn;
    // The axes go in as columns, so each output coordinate is the dot product of the eye-relative
    // point with one axis; depth is its dot product with n.
    MatrixInit(&uvn, u.x, v.x, n.x, 0, u.y, v.y, n.y, 0, u.z, v.z, n.z, 0, 0, 0, 0, 1);
    MatrixMultiply(&t, &uvn, &camera->world_to_camera);
}

/*
 * Carries an object's vertices from model space to world space and tests whether its bounding
 * sphere can be seen. Rotation overwrites the model-space list, so its effect adds up from call to
 * call, while placement from model space rebuilds the world positions from scratch. Culling needs
 * only the object's position and radius, so it can run before any vertex is placed. The cull mark
 * stays until the reset clears it, so the reset belongs before the cull test in a frame.
 */
#include "pipeline/object_transform.h"

#include <cmath>

#include "pipeline/camera.h"

namespace {

constexpr float kMinRotationAngle = 0.00001f;

struct VertexRange {
    Vertex* local;
    Vertex* world;
    int32_t count;
};

// The pointers and the count switch together, so a loop over count stays within the lists it was
// given.
VertexRange SelectRange(const Object3D* object, int all_frames) {
    if (all_frames == 0) {
        return {object->local_vertices, object->world_vertices, object->num_vertices};
    }
    return {object->all_local_vertices, object->all_world_vertices, object->total_vertices};
}

void TransformInPlace(Vertex* vertices, int32_t count, const Matrix4x4* m) {
    for (int32_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        VectorTransform(&v.position, m, &v.position);
        if (v.attr & VERTEX_ATTR_NORMAL) VectorTransform(&v.normal, m, &v.normal);
    }
}

void TransformAxes(Object3D* object, const Matrix4x4* m) {
    VectorTransform(&object->axis_x, m, &object->axis_x);
    VectorTransform(&object->axis_y, m, &object->axis_y);
    VectorTransform(&object->axis_z, m, &object->axis_z);
}

}  // namespace

// Vectors multiply from the left, so in Rx x Ry x Rz the x rotation acts on a vertex first and the
// z rotation last. With no angle above the threshold, out stays the identity.
void BuildRotationMatrixXYZ(float angle_x, float angle_y, float angle_z, Matrix4x4* out) {
    *out = kIdentityMatrix;
    // The comparison is strict and false for NaN, so a NaN angle leaves its axis out just as
    // 0.000005 does.
    const bool use_x = std::fabs(angle_x) > kMinRotationAngle;
    const bool use_y = std::fabs(angle_y) > kMinRotationAngle;
    const bool use_z = std::fabs(angle_z) > kMinRotationAngle;

    Matrix4x4 product = kIdentityMatrix;
    bool have_product = false;
    auto append = [&](const Matrix4x4& factor) {
        // The first factor is copied, which saves a multiplication by the identity: a turn about y
        // alone costs no MatrixMultiply.
        if (!have_product) {
            product = factor;
            have_product = true;
        } else {
            // The result goes through tmp because product is still being read as an operand.
            Matrix4x4 tmp;
            MatrixMultiply(&product, &factor, &tmp);
            product = tmp;
        }
    };

    if (use_x) {
        const float c = FastCos(angle_x), s = FastSin(angle_x);
        Matrix4x4 rx;
        MatrixInit(&rx, 1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
        append(rx);
    }
    if (use_y) {
        const float c = FastCos(angle_y), s = FastSin(angle_y);
        Matrix4x4 ry;
        MatrixInit(&ry, c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
        append(ry);
    }
    if (use_z) {
        const float c = FastCos(angle_z), s = FastSin(angle_z);
        Matrix4x4 rz;
        MatrixInit(&rz, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        append(rz);
    }
    if (have_product) *out = product;
}

// The world list keeps its old contents, so the object must be placed again before the rotation
// shows there.
void RotateObject(Object3D* object, float angle_x, float angle_y, float angle_z, int all_frames) {
    Matrix4x4 m;
    BuildRotationMatrixXYZ(angle_x, angle_y, angle_z, &m);
    const VertexRange range = SelectRange(object, all_frames);
    TransformInPlace(range.local, range.count, &m);
    // The axes turn once per call whatever all_frames says; rotating several frames in separate
    // calls turns them each time.
    TransformAxes(object, &m);
}

void TransformObject(Object3D* object, const Matrix4x4* matrix, int select, int transform_axes,
                     int all_frames) {
    const VertexRange range = SelectRange(object, all_frames);
    switch (select) {
        case TRANSFORM_LOCAL_ONLY:
            TransformInPlace(range.local, range.count, matrix);
            break;
        case TRANSFORM_WORLD_ONLY:
            TransformInPlace(range.world, range.count, matrix);
            break;
        case TRANSFORM_LOCAL_TO_WORLD:
            for (int32_t i = 0; i < range.count; ++i) {
                const Vertex& local = range.local[i];
                Vertex& world = range.world[i];
                VectorTransform(&local.position, matrix, &world.position);
                // Without the attribute bit the world normal keeps its previous value.
                if (local.attr & VERTEX_ATTR_NORMAL) {
                    VectorTransform(&local.normal, matrix, &world.normal);
                }
            }
            break;
        // An unknown select leaves the vertices alone, but the axes below are still transformed on
        // request.
        default:
            break;
    }
    if (transform_axes) TransformAxes(object, matrix);
}

void ModelToWorld(Object3D* object, int select, int all_frames) {
    const VertexRange range = SelectRange(object, all_frames);
    const Vector4& p = object->position;
    if (select == TRANSFORM_LOCAL_TO_WORLD) {
        for (int32_t i = 0; i < range.count; ++i) {
            const Vertex& local = range.local[i];
            Vertex& world = range.world[i];
            world.position.x = local.position.x + p.x;
            world.position.y = local.position.y + p.y;
            world.position.z = local.position.z + p.z;
            // A w of 1 lets the translation part of a later matrix take full effect.
            world.position.w = 1.0f;
            world.normal = local.normal;
        }
    } else {
        // The shift accumulates here: with p.x = 10, a world x of 1 becomes 11, then 21 on a
        // second call, where the branch above would give the same result twice.
        for (int32_t i = 0; i < range.count; ++i) {
            Vector4& w = range.world[i].position;
            w.x += p.x;
            w.y += p.y;
            w.z += p.z;
            w.w = 1.0f;
        }
    }
}

int CullObject(Object3D* object, const Camera* camera, uint32_t flags) {
    Vector4 c;  // sphere centre in camera space
    VectorTransform(&object->position, &camera->world_to_camera, &c);
    const float r = object->max_radius[object->current_frame];

    bool culled = false;
    if (flags & CULL_Z) {
        // Only a sphere wholly past a plane is culled; one that just touches it is kept.
        culled = (c.z - r > camera->far_z) || (c.z + r < camera->near_z);
    }
    if (!culled && (flags & CULL_X)) {
        // Half the view volume's width at the centre's depth. With width 2, distance 1 and c.z =
        // 10, t is 10: a sphere of radius 2 is culled at c.x = 13 (11 > 10) and kept at 11 (9 <
        // 10).
        const float t = 0.5f * camera->viewplane_width * c.z / camera->view_distance;
        culled = (c.x - r > t) || (c.x + r < -t);
    }
    if (!culled && (flags & CULL_Y)) {
        const float t = 0.5f * camera->viewplane_height * c.z / camera->view_distance;
        culled = (c.y - r > t) || (c.y + r < -t);
    }
    if (!culled) return 0;
    // The mark is only ever set here; a later call that returns 0 does not remove it.
    object->state |= OBJECT_STATE_CULLED;
    return 1;
}

void ResetObject(Object3D* object) {
    object->state &= ~OBJECT_STATE_CULLED;
    for (int32_t i = 0; i < object->num_polys; ++i) ResetPoly(&object->polys[i]);
}

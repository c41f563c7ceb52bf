/*
 * Allocates, measures and frees the storage of a 3D model and edits its polygons in bulk.
 * InitObject comes first and allocates vertex room for all frames in one block; the measuring
 * functions then read num_vertices entries from local_vertices, the current frame. Positions and
 * corner indices must be filled in before the radius and normal passes, which derive their results
 * from them. Both normal passes share FaceNormal, and DestroyObject clears the record so that it
 * can be initialised again.
 */
#include "assets/object.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

Material materials[MAX_MATERIALS];
uint32_t num_materials = 0;

namespace {

// calloc that never returns null merely because the count is 0.
template <typename T>
T* AllocZeroed(int64_t count) {
    return static_cast<T*>(std::calloc(static_cast<size_t>(count > 0 ? count : 1), sizeof(T)));
}

// Both normal passes call this before FaceNormal, which indexes the vertices unchecked.
bool CornersInRange(const Poly& poly, int32_t num_vertices) {
    for (int32_t index : poly.vertex_index) {
        if (index < 0 || index >= num_vertices) return false;
    }
    return true;
}

// (p1 - p0) x (p2 - p0) of a polygon's corners in local space.
void FaceNormal(const Object3D* object, const Poly& poly, Vector4* n) {
    // The result's length is twice the triangle's area: corners (0,0,0), (3,0,0) and (0,4,0) give
    // (0,0,12). Swapping two corners flips its direction.
    const Vertex* v = object->local_vertices;
    Vector4 u, w;
    VectorBuild(&v[poly.vertex_index[0]].position, &v[poly.vertex_index[1]].position, &u);
    VectorBuild(&v[poly.vertex_index[0]].position, &v[poly.vertex_index[2]].position, &w);
    VectorCross(&u, &w, n);
}

}  // namespace

int InitObject(Object3D* object, int num_vertices, int num_polys, int num_frames,
               int destroy_first) {
    if (!object || num_vertices < 0 || num_polys < 0 || num_frames < 1) return 0;
    // Multiplied in 64 bits so that the limit test sees the true product: 70000 vertices in 40000
    // frames make 2800000000, which is above INT32_MAX.
    const int64_t total = static_cast<int64_t>(num_vertices) * num_frames;
    const int64_t tex_coords = 3 * static_cast<int64_t>(num_polys);
    if (total > INT32_MAX || tex_coords > INT32_MAX) return 0;
    // Destroying reads the old pointers, so a nonzero destroy_first needs a zeroed or already
    // initialised object. With zero, the old pointers are overwritten without being freed.
    if (destroy_first) DestroyObject(object);

    object->local_vertices = AllocZeroed<Vertex>(total);
    if (!object->local_vertices) return 0;
    object->world_vertices = AllocZeroed<Vertex>(total);
    if (!object->world_vertices) return 0;
    object->tex_coords = AllocZeroed<TexCoord>(tex_coords);
    if (!object->tex_coords) return 0;
    object->num_tex_coords = static_cast<int32_t>(tex_coords);
    object->mean_radius = AllocZeroed<float>(num_frames);
    if (!object->mean_radius) return 0;
    object->max_radius = AllocZeroed<float>(num_frames);
    if (!object->max_radius) return 0;
    object->polys = AllocZeroed<Poly>(num_polys);
    if (!object->polys) return 0;

    // Reached only when all allocations succeeded. These keep the start of each block, so
    // local_vertices and world_vertices can move to another frame and the blocks can still be
    // freed.
    object->all_local_vertices = object->local_vertices;
    object->all_world_vertices = object->world_vertices;
    object->num_vertices = num_vertices;
    object->num_frames = num_frames;
    object->num_polys = num_polys;
    object->total_vertices = static_cast<int32_t>(total);
    return 1;
}

// When InitObject fails on a zeroed object, the whole-storage pointers are still null, so the
// blocks are found through the current-frame pointers. The texture is not freed here.
int DestroyObject(Object3D* object) {
    if (!object) return 0;
    // The current-frame pointers point into the whole storage; free the storage.
    std::free(object->all_local_vertices ? object->all_local_vertices : object->local_vertices);
    std::free(object->all_world_vertices ? object->all_world_vertices : object->world_vertices);
    std::free(object->tex_coords);
    std::free(object->polys);
    std::free(object->mean_radius);
    std::free(object->max_radius);
    std::memset(object, 0, sizeof *object);
    return 1;
}

float ComputeObjectRadius(Object3D* object) {
    if (!object || !object->mean_radius || !object->max_radius) return 0.0f;
    const int32_t frame = object->current_frame;
    // Cleared first because the loop accumulates into them. Vertices at distances 3 and 5 from the
    // local origin give a mean of 4 and a maximum of 5.
    object->mean_radius[frame] = 0.0f;
    object->max_radius[frame] = 0.0f;
    if (object->num_vertices <= 0 || !object->local_vertices) return object->max_radius[0];

    for (int32_t i = 0; i < object->num_vertices; ++i) {
        const Vector4& p = object->local_vertices[i].position;
        const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        object->mean_radius[frame] += distance;
        if (distance > object->max_radius[frame]) object->max_radius[frame] = distance;
    }
    object->mean_radius[frame] /= static_cast<float>(object->num_vertices);
    return object->max_radius[0];
}

int ComputePolyNormalLengths(Object3D* object) {
    if (!object) return 0;
    for (int32_t i = 0; i < object->num_polys; ++i) {
        Poly& poly = object->polys[i];
        // A bad corner costs only this polygon its length, whereas ComputeVertexNormals refuses
        // the whole object.
        if (!CornersInRange(poly, object->num_vertices)) {
            poly.normal_length = 0.0f;
            continue;
        }
        Vector4 n;
        FaceNormal(object, poly, &n);
        poly.normal_length = VectorLength(&n);
    }
    return 1;
}

int ComputeVertexNormals(Object3D* object) {
    if (!object) return 0;
    // One count per vertex index; Gouraud corners beyond the table are refused
    // before anything is written.
    static int32_t poly_count[kMaxNormalVertices];
    const int32_t limit =
        object->num_vertices < kMaxNormalVertices ? object->num_vertices : kMaxNormalVertices;
    for (int32_t i = 0; i < object->num_polys; ++i) {
        const Poly& poly = object->polys[i];
        if ((poly.attr & POLY_ATTR_SHADE_GOURAUD) && !CornersInRange(poly, limit)) return 0;
    }

    // The table is static and keeps the last call's counts. Calls share it, so they must not
    // overlap.
    std::memset(poly_count, 0, sizeof poly_count);
    for (int32_t i = 0; i < object->num_polys; ++i) {
        const Poly& poly = object->polys[i];
        if (!(poly.attr & POLY_ATTR_SHADE_GOURAUD)) continue;
        Vector4 n;  // not normalised: larger triangles weigh more
        FaceNormal(object, poly, &n);
        for (int32_t index : poly.vertex_index) {
            ++poly_count[index];
            // Adds to what the normal already holds, so it has to start at zero, as InitObject
            // leaves it.
            Vector4* normal = &object->local_vertices[index].normal;
            VectorAdd(normal, &n, normal);
        }
    }
    for (int32_t i = 0; i < limit; ++i) {
        // A vertex without Gouraud polygons keeps its normal, and the division below never sees
        // zero.
        if (poly_count[i] < 1) continue;
        Vector4* normal = &object->local_vertices[i].normal;
        const float inv = 1.0f / static_cast<float>(poly_count[i]);
        normal->x *= inv;
        normal->y *= inv;
        normal->z *= inv;
        VectorNormalize(normal);
    }
    return 1;
}

int SetObjectPolyColor(Object3D* object, uint16_t color) {
    if (!object) return 0;
    for (int32_t i = 0; i < object->num_polys; ++i) {
        Poly& poly = object->polys[i];
        if ((poly.state & POLY_STATE_ACTIVE) &&
            !(poly.state & (POLY_STATE_CLIPPED | POLY_STATE_BACKFACE))) {
            // Replaces the whole word, so bits 24-31 become zero.
            poly.color = color;
        }
    }
    return 1;
}

int SetObjectPolyAttr(Object3D* object, uint32_t bits) {
    if (!object) return 0;
    // Bits are only added; a shading bit set earlier stays beside the new one.
    for (int32_t i = 0; i < object->num_polys; ++i) object->polys[i].attr |= bits;
    return 1;
}

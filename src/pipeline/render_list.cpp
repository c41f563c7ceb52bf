/*
 * Copies faces into a fixed-size list and carries their positions in place from world space to
 * camera space, the view plane and the screen, so each stage must run once and in that order.
 * Faces marked clipped or back-facing stay in the list, but the later stages skip them, leaving
 * their coordinates in the space they had reached. Sorting rearranges only the pointers, never the
 * records. It reads z, which means depth from the camera step on and is left unchanged by the two
 * projection steps.
 */
#include "pipeline/render_list.h"

#include <algorithm>

#include "pipeline/camera.h"

namespace {

// The average-depth key uses this constant, not an exact third.
constexpr float kOneThird = 0.33333f;

// For depths 2, 5 and 9 the key is about 5.333 by average, 2 by nearest and 9 by farthest corner.
float SortKey(const PolyFace* face, int mode) {
    const float z0 = face->vertices[0].position.z;
    const float z1 = face->vertices[1].position.z;
    const float z2 = face->vertices[2].position.z;
    switch (mode) {
        case SORT_AVG_Z:
            return (z0 + z1 + z2) * kOneThird;
        case SORT_NEAR_Z:
            return std::min(std::min(z0, z1), z2);
        default:
            return std::max(std::max(z0, z1), z2);  // SORT_FAR_Z
    }
}

// True when b must be drawn before a: a strictly smaller key is drawn later
// (back to front). Null entries go last.
bool DrawsBefore(const PolyFace* b, const PolyFace* a, int mode) {
    // Two null entries also give false, so they keep their order.
    if (!b) return false;
    if (!a) return true;
    return SortKey(b, mode) > SortKey(a, mode);
}

// Bottom-up merge sort: stable, so faces with equal keys keep their order in
// poly_ptrs, and well-defined even for keys that do not compare (NaN).
void MergeSortFaces(PolyFace** items, PolyFace** scratch, int32_t count, int mode) {
    PolyFace** src = items;
    PolyFace** dst = scratch;
    // Each pass merges neighbouring runs of width entries into runs twice as long; five faces take
    // three passes, at widths 1, 2 and 4.
    for (int32_t width = 1; width < count; width *= 2) {
        for (int32_t lo = 0; lo < count; lo += 2 * width) {
            // Clamping handles a short tail: with count 5 and width 2, the run at lo = 4 gets mid
            // = hi = 5 and is copied across without a partner.
            const int32_t mid = std::min(lo + width, count);
            const int32_t hi = std::min(lo + 2 * width, count);
            int32_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // On a tie the left run's entry goes first, which is what makes the sort stable.
                dst[k++] = DrawsBefore(src[j], src[i], mode) ? src[j++] : src[i++];
            }
            while (i < mid) dst[k++] = src[i++];
            while (j < hi) dst[k++] = src[j++];
        }
        std::swap(src, dst);
    }
    // After an odd number of passes the result lies in scratch and has to be copied back.
    if (src != items) std::copy(src, src + count, items);
}

}  // namespace

void ResetRenderList(RenderList* list) {
    list->num_polys = 0;
    list->num_skipped = 0;
}

int InsertPolyIntoRenderList(RenderList* list, const Poly* poly) {
    // The check must precede the append, which takes a slot of a fixed array.
    if (IsRenderListFull(list)) return 0;
    PolyFace* face = AppendRenderListSlot(list);
    CopyPolyRecord(face, poly);
    // Resolving the indices gives the face its own three corners, so later stages can change them
    // without touching the model or neighbouring faces.
    for (int k = 0; k < 3; ++k) face->vertices[k] = poly->vertices[poly->vertex_index[k]];
    // This has to follow the vertex copy, which would overwrite the texture coordinates.
    CopyPolyTexCoords(face, poly);
    return 1;
}

int InsertPolyFaceIntoRenderList(RenderList* list, const PolyFace* face) {
    if (IsRenderListFull(list)) return 0;
    *AppendRenderListSlot(list) = *face;
    return 1;
}

// A result of 0 means either that the object is not drawable or that the list filled up; in the
// second case the faces already inserted stay.
int InsertObjectIntoRenderList(RenderList* list, Object3D* object, int use_local) {
    const uint32_t wanted = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    if ((object->state & wanted) != wanted || (object->state & OBJECT_STATE_CULLED)) return 0;

    Vertex* source = use_local ? object->local_vertices : object->world_vertices;
    for (int32_t i = 0; i < object->num_polys; ++i) {
        Poly* poly = &object->polys[i];
        if (!IsPolyInsertable(poly)) continue;
        Vertex* saved = poly->vertices;
        // The polygon is pointed at the chosen list only for the copy and restored even when the
        // insertion is refused. Since this writes to the object, two threads must not insert the
        // same one at once.
        poly->vertices = source;
        const int inserted = InsertPolyIntoRenderList(list, poly);
        poly->vertices = saved;
        if (!inserted) return 0;
    }
    return 1;
}

// Must run before WorldToCamera, because the camera position it compares with is in world space.
void RemoveBackfaces(RenderList* list, const Camera* camera) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face) || (face->attr & POLY_ATTR_TWO_SIDED)) continue;
        if (IsBackFace(face->vertices[0].position, face->vertices[1].position,
                       face->vertices[2].position, camera->position)) {
            face->state |= POLY_STATE_BACKFACE;
        }
    }
}

void WorldToCamera(RenderList* list, const Camera* camera) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        for (Vertex& v : face->vertices) {
            // Only positions change; the normals stay in world space.
            VectorTransform(&v.position, &camera->world_to_camera, &v.position);
        }
    }
}

void CameraToPerspective(RenderList* list, const Camera* camera) {
    const float d = camera->view_distance;
    const float aspect = camera->aspect_ratio;
    for (int32_t i = 0; i < list->num_polys; ++i) {
        PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        for (Vertex& v : face->vertices) {
            // z must not be zero, so faces reaching the near plane have to be clipped beforehand.
            // With d = 1, x = 5 at z = 10 lands on 0.5.
            const float inv_z = 1.0f / v.position.z;
            v.position.x = v.position.x * d * inv_z;
            v.position.y = v.position.y * d * aspect * inv_z;
        }
    }
}

void PerspectiveToScreen(RenderList* list, const Camera* camera) {
    // View-plane -1..+1 onto pixel centres 0..width-1; y flips to point down.
    const float a = 0.5f * camera->viewport_width - 0.5f;
    // For a height of 480, b is 239.5, so y = 1 maps to row 0 and y = -1 to row 479.
    const float b = 0.5f * camera->viewport_height - 0.5f;
    for (int32_t i = 0; i < list->num_polys; ++i) {
        PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        for (Vertex& v : face->vertices) {
            v.position.x = (v.position.x + 1.0f) * a;
            v.position.y = b - b * v.position.y;
        }
    }
}

void SortRenderList(RenderList* list, int mode) {
    // An unknown mode leaves the order as it is; without this check SortKey would treat it as
    // SORT_FAR_Z.
    if (mode != SORT_AVG_Z && mode != SORT_NEAR_Z && mode != SORT_FAR_Z) return;
    MergeSortFaces(list->poly_ptrs, list->sort_scratch, list->num_polys, mode);
}

// The render list's operations: filling it from models, transforming its
// faces in place stage by stage, sorting. The records are in pipeline/poly_face.h.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "pipeline/poly_face.h"

struct Camera;

// The next record of the list, taken (the caller has checked for room).
inline PolyFace* AppendRenderListSlot(RenderList* list) {
    PolyFace* face = &list->poly_data[list->num_polys];
    list->poly_ptrs[list->num_polys] = face;
    ++list->num_polys;
    return face;
}

// The face's own fields (not the corners) as InsertPolyIntoRenderList copies them.
inline void CopyPolyRecord(PolyFace* face, const Poly* poly) {
    face->state = poly->state;
    face->attr = poly->attr;
    face->color = poly->color;
    for (int k = 0; k < 3; ++k) face->lit_color[k] = poly->lit_color[k];
    face->texture = poly->texture;
    face->normal_length = poly->normal_length;
}

// A textured poly's texture coordinates into the face's corners.
inline void CopyPolyTexCoords(PolyFace* face, const Poly* poly) {
    if (!(poly->attr & POLY_ATTR_TEXTURE)) return;
    for (int k = 0; k < 3; ++k) {
        const TexCoord& tc = poly->tex_coords[poly->tex_index[k]];
        face->vertices[k].u = tc.u;
        face->vertices[k].v = tc.v;
    }
}

inline constexpr int SORT_AVG_Z = 0;
inline constexpr int SORT_NEAR_Z = 1;
inline constexpr int SORT_FAR_Z = 2;

void ResetRenderList(RenderList* list);
int InsertPolyIntoRenderList(RenderList* list, const Poly* poly);
int InsertPolyFaceIntoRenderList(RenderList* list, const PolyFace* face);
int InsertObjectIntoRenderList(RenderList* list, Object3D* object, int use_local);
// True when no further face fits, skipped faces included.
inline bool IsRenderListFull(const RenderList* list) {
    return list->num_polys + list->num_skipped >= MAX_RENDERLIST_POLYS;
}
// Whether an object's polygon goes into the list at all.
inline bool IsPolyInsertable(const Poly* poly) {
    return (poly->state & POLY_STATE_ACTIVE) &&
           !(poly->state & (POLY_STATE_CLIPPED | POLY_STATE_BACKFACE));
}
// The back-face test of RemoveBackfaces on three corners.
inline bool IsBackFace(const Vector4& p0, const Vector4& p1, const Vector4& p2,
                       const Vector4& eye) {
    Vector4 e1, e2, n, to_eye;
    VectorBuild(&p0, &p1, &e1);
    VectorBuild(&p0, &p2, &e2);
    VectorCross(&e1, &e2, &n);
    VectorBuild(&p0, &eye, &to_eye);
    // Edge-on faces (dot exactly 0) go as well.
    return VectorDot(&n, &to_eye) <= 0.0f;
}
void RemoveBackfaces(RenderList* list, const Camera* camera);
void WorldToCamera(RenderList* list, const Camera* camera);
void CameraToPerspective(RenderList* list, const Camera* camera);
void PerspectiveToScreen(RenderList* list, const Camera* camera);
void SortRenderList(RenderList* list, int mode);

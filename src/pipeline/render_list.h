// The render list's operations: filling it from models, transforming its
// faces in place stage by stage, sorting. The records are in pipeline/poly_face.h.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "pipeline/poly_face.h"

struct Camera;

inline constexpr int SORT_AVG_Z = 0;
inline constexpr int SORT_NEAR_Z = 1;
inline constexpr int SORT_FAR_Z = 2;

void ResetRenderList(RenderList* list);
int InsertPolyIntoRenderList(RenderList* list, const Poly* poly);
int InsertPolyFaceIntoRenderList(RenderList* list, const PolyFace* face);
int InsertObjectIntoRenderList(RenderList* list, Object3D* object, int use_local);
void RemoveBackfaces(RenderList* list, const Camera* camera);
void WorldToCamera(RenderList* list, const Camera* camera);
void CameraToPerspective(RenderList* list, const Camera* camera);
void PerspectiveToScreen(RenderList* list, const Camera* camera);
void SortRenderList(RenderList* list, int mode);

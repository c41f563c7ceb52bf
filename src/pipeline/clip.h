// Clipping of the render list in camera space: whole faces outside the view
// volume are dropped, faces crossing the near plane are cut or split.
#pragma once

#include <cstdint>

struct RenderList;
struct PolyFace;
struct Vector4;
struct Camera;

inline constexpr uint8_t CLIP_X = 0x1;  // left and right planes
inline constexpr uint8_t CLIP_Y = 0x2;  // top and bottom planes
inline constexpr uint8_t CLIP_Z = 0x4;  // near and far planes, cutting at the near plane

// Region codes of a corner against one pair of planes.
inline constexpr int CLIP_CODE_GREATER = 1;  // beyond the positive limit (right, top, far)
inline constexpr int CLIP_CODE_LESS = 2;     // beyond the negative limit (left, bottom, near)
inline constexpr int CLIP_CODE_INSIDE = 4;   // limits included

// Marks rejected faces POLY_STATE_CLIPPED, cuts faces in place and appends the
// second triangle of each split. Faces appended here are not visited again.
void ClipRenderList(RenderList* list, const Camera* camera, uint8_t flags);

// One face at a time, for passes that clip as they go.
struct ClipLimits {
    float s;  // half view-plane width over the view distance: |x| and |y| limit per unit of depth
    float near_z, far_z;
};
ClipLimits MakeClipLimits(const Camera* camera);

enum class ClipAction : int32_t { kKeep, kReject, kCutOneInside, kSplitTwoInside };
struct ClipDecision {
    ClipAction action;
    int corner;  // the inside corner of a cut, the outside corner of a split
};
// What clipping does to a drawable face in camera space; reads only its positions.
ClipDecision ClassifyFaceForClipping(const PolyFace* face, const ClipLimits& limits, uint8_t flags);
// The same on three camera-space corner positions.
ClipDecision ClassifyCornersForClipping(const Vector4* const corners[3], const ClipLimits& limits,
                                        uint8_t flags);
// Marks, cuts or splits the face as decided; a split appends its second triangle.
void ApplyClipDecision(RenderList* list, PolyFace* face, ClipDecision decision, float near_z);
// The same, but a split's second triangle goes to *second (and true comes back)
// for the caller to append later.
bool ClipFace(PolyFace* face, ClipDecision decision, float near_z, PolyFace* second);

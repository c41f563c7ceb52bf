// Clipping of the render list in camera space: whole faces outside the view
// volume are dropped, faces crossing the near plane are cut or split.
#pragma once

#include <cstdint>

struct RenderList;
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

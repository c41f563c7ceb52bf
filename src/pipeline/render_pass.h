// The fast path of the render-list stages: back faces, lighting, camera space,
// clipping, perspective and screen in one pass, a face at a time while it is
// in cache. The drawable faces, their positions, texture coordinates, lengths
// and the lit colours that drawing reads come out as the separate stages give
// them (RemoveBackfaces, TransformLights in copy mode and LightRenderList,
// WorldToCamera, ClipRenderList, CameraToPerspective, PerspectiveToScreen).
// Faces the clipper rejects are not lit.
#pragma once

#include <cstdint>

struct RenderList;
struct Camera;
struct Light;

struct RenderPassOptions {
    bool remove_backfaces = true;
    // null or a count of 0: no lighting. The lights' transformed position and
    // direction are used as they are (lighting in world space).
    const Light* lights = nullptr;
    int32_t num_lights = 0;
    // Gouraud faces: light corner 0 only. For views that read nothing but
    // lit_color[0] (points and wireframe); entries 1 and 2 keep what they held.
    bool first_corner_only = false;
    uint8_t clip_flags = 0;
};

void RunRenderListPass(RenderList* list, const Camera* camera, const RenderPassOptions& options);

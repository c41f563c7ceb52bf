// The single entry from the scenes into rasterization: a finished render list
// and the buffers to draw it into.
#pragma once

#include <cstdint>

struct RenderList;

inline constexpr uint32_t RENDER_ATTR_NO_ZBUFFER = 0x001;
inline constexpr uint32_t RENDER_ATTR_ZBUFFER = 0x002;
inline constexpr uint32_t RENDER_ATTR_INV_ZBUFFER = 0x004;
inline constexpr uint32_t RENDER_ATTR_ZBUFFER_OVERWRITE = 0x008;
inline constexpr uint32_t RENDER_ATTR_MIPMAP = 0x010;
inline constexpr uint32_t RENDER_ATTR_ALPHA = 0x020;
inline constexpr uint32_t RENDER_ATTR_BILINEAR = 0x040;
inline constexpr uint32_t RENDER_ATTR_TEX_AFFINE = 0x100;
inline constexpr uint32_t RENDER_ATTR_TEX_CORRECT = 0x200;
inline constexpr uint32_t RENDER_ATTR_TEX_PIECEWISE = 0x400;
inline constexpr uint32_t RENDER_ATTR_TEX_HYBRID = 0x800;

struct RenderContext {
    uint32_t attr;
    RenderList* render_list;
    uint16_t* video_buffer;
    int32_t video_pitch;  // bytes
    uint32_t* zbuffer;
    int32_t zpitch;  // bytes
    int32_t alpha_override;
    int32_t mip_distance;
    int32_t texture_distance;
};

void DrawRenderList(const RenderContext* context);

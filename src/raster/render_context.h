// The single entry from the scenes into rasterization: a finished render list
// and the buffers to draw it into.
#pragma once

#include <cstdint>

#include "raster/raster_context.h"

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

// The last three fields are what the caller hands down to the rasterizers
// besides the buffers: the clip rectangle, the alpha tables and the kernel set.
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
    ClipRect clip;
    const AlphaTables* alpha_tables;
    const RasterKernels* kernels;
};

// The rasterizers' context of a render context: its buffers, clip, tables and kernels.
RasterContext RasterContextOf(const RenderContext& context);

void DrawRenderList(const RenderContext* context);
// DrawRenderList with the rasterizers drawing from raster instead: the faces
// are chosen by context, drawn into raster's buffers within its clip.
void DrawRenderListWith(const RenderContext& context, const RasterContext& raster);

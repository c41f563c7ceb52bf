// The 45 triangle rasterizers, declared from the list in
// raster/rasterizer_list.h. Each draws the face copy prepared by
// DrawRenderList into a 16-bit frame buffer and, for the depth members, a
// 32-bit depth buffer; pitches are in bytes. Blended members take the alpha
// level (0 to 7) last. Every one may overwrite the copy's corner x and y with
// their snapped values.
#pragma once

#include <cstdint>

#include "raster/rasterizer_list.h"

struct ClipRect;
struct PolyFace;

#define KESTREL_DECLARE_RASTERIZER(name, shape, policy) void name(KESTREL_RASTER_PARAMS_##shape);
KESTREL_RASTERIZERS(KESTREL_DECLARE_RASTERIZER)
#undef KESTREL_DECLARE_RASTERIZER

// Each member in one form: drawing only inside clip (for any member, a null
// zbuffer and zpitch 0 where it has no depth, alpha 0 where it does not blend).
namespace raster::in_clip {
#define KESTREL_DECLARE_RASTERIZER(name, shape, policy) void name(KESTREL_RASTER_PARAMS_InClip);
KESTREL_RASTERIZERS(KESTREL_DECLARE_RASTERIZER)
#undef KESTREL_DECLARE_RASTERIZER
}  // namespace raster::in_clip

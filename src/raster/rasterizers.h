// The 45 triangle rasterizers, declared from the list in
// raster/rasterizer_list.h. Each draws the face copy prepared by
// DrawRenderList into its context's 16-bit frame buffer and, for the depth
// members, its 32-bit depth buffer, with the context's kernel set. Blended
// members take the alpha level (0 to 7) last. Every one may overwrite the
// copy's corner x and y with their snapped values.
#pragma once

#include <cstdint>

#include "raster/raster_context.h"
#include "raster/rasterizer_list.h"

struct PolyFace;

#define KESTREL_DECLARE_RASTERIZER(name, shape, policy) void name(KESTREL_RASTER_PARAMS_##shape);
KESTREL_RASTERIZERS(KESTREL_DECLARE_RASTERIZER)
#undef KESTREL_DECLARE_RASTERIZER

// The rasterizers' whole world: a rasterizer reads its face and this record,
// nothing else. Two contexts over separate buffers can be drawn at once.
#pragma once

#include <cstdint>

#include "core/engine_path.h"
#include "display/display.h"
#include "raster/alpha_tables.h"
#include "raster/triangle_record.h"

struct PolyFace;
struct RasterContext;

// Every rasterizer, called with its face, its context and the alpha level
// (0 to 7, read by the blended members only).
using RasterizerCall = void (*)(PolyFace* face, const RasterContext& context, uint32_t alpha);

// The rasterizers of one engine path and instruction set: the tables of the
// 45 members (indexed by RasterizerId) that the dispatcher calls through,
// each drawing a face in one call, or setting it up once for drawing in tiles.
struct RasterKernels {
    EnginePath path;  // kFast: spans in lanes and computed blends where they fit
    VectorIsa isa;
    const RasterizerCall* draw;
    const TriangleSetUpCall* set_up;
};

// The kernel set of an engine choice: the best this build has for it.
const RasterKernels* RasterKernelsFor(EngineChoice choice);

struct RasterContext {
    uint16_t* video_buffer;
    int32_t video_pitch;              // bytes
    uint32_t* zbuffer;                // null: the depth-buffered members draw nothing
    int32_t zpitch;                   // bytes
    ClipRect clip;                    // bounds every write; maxima exclusive
    const AlphaTables* alpha_tables;  // null: the blended members draw nothing
    const RasterKernels* kernels;     // null: nothing is drawn
};

// The render list's records: self-contained copies of every visible face of a
// frame. The rasterizers read these records and nothing else of the pipeline.
#pragma once

#include <cstdint>

#include "assets/poly_records.h"

struct PolyFace {
    uint32_t state;
    uint32_t attr;
    uint32_t color;         // RGB565 in bits 0-15, alpha level in bits 24-31
    uint32_t lit_color[3];  // RGB565 in the low half
    void* texture;          // BitmapImage*, or BitmapImage** (mip chain) with POLY_ATTR_MIPMAP
    float normal_length;
    Vertex vertices[3];
};

inline constexpr int MAX_RENDERLIST_POLYS = 65536;

struct RenderList {
    PolyFace* poly_ptrs[MAX_RENDERLIST_POLYS];
    PolyFace poly_data[MAX_RENDERLIST_POLYS];
    int32_t num_polys;
    // Faces the fast insertion left out this frame (back faces and faces
    // outside the view volume). They count against the capacity as if they
    // had been copied, so the list fills up at the same face as when every
    // face is copied and then marked.
    int32_t num_skipped;
    // The merge sort's working copy of poly_ptrs, so that sorting never allocates.
    PolyFace* sort_scratch[MAX_RENDERLIST_POLYS];
};

inline bool IsFaceDrawable(const PolyFace* face) {
    return (face->state & POLY_STATE_ACTIVE) &&
           !(face->state & (POLY_STATE_CLIPPED | POLY_STATE_BACKFACE));
}

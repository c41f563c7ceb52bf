// The per-face choice among the 45 rasterizers made by DrawRenderList, and
// the table of rasterizers it calls through.
#pragma once

#include <array>
#include <cstdint>

#include "raster/rasterizer_list.h"
#include "raster/render_context.h"

struct BitmapImage;
struct PolyFace;

#define KESTREL_RASTERIZER_ID(name, shape, policy) name,
enum class RasterizerId : uint8_t { KESTREL_RASTERIZERS(KESTREL_RASTERIZER_ID) };
#undef KESTREL_RASTERIZER_ID
#define KESTREL_COUNT_RASTERIZER(name, shape, policy) +1
inline constexpr int kNumRasterizers = 0 KESTREL_RASTERIZERS(KESTREL_COUNT_RASTERIZER);
#undef KESTREL_COUNT_RASTERIZER
static_assert(kNumRasterizers == 45);

struct RasterizerEntry {
    const char* name;
    RasterizerCall call;  // the named member: through its context's kernel set
    raster::RasterPolicy policy;
    bool depth;    // reads and writes the depth buffer: policy.HasDepth()
    bool blended;  // takes the alpha level: policy.blend
};

// Indexed by RasterizerId.
extern const std::array<RasterizerEntry, kNumRasterizers> kRasterizers;

inline const RasterizerEntry& Rasterizer(RasterizerId id) {
    return kRasterizers[static_cast<int>(id)];
}

enum class FaceKind : uint8_t {
    kOneColour,
    kGouraud,
    kTexturedConstant,
    kTexturedFlat,
    kTexturedGouraud
};

struct FaceSelection {
    RasterizerId rasterizer;
    FaceKind kind;
    uint32_t alpha;              // level passed to blended members
    const BitmapImage* texture;  // textured faces: the image drawn
    int mip_level;               // u and v are halved this many times
};

// How DrawRenderList draws face under context; false when it draws nothing.
bool SelectRasterizer(const RenderContext& context, const PolyFace& face, FaceSelection* selection);

// Fills the fields of copy that the rasterizer selection chose reads, from
// face (u and v halved once per mip level); leaves the others as they are.
void CopyFaceForRasterizer(const PolyFace& face, const FaceSelection& selection, PolyFace* copy);

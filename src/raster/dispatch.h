// The per-face choice among the 45 rasterizers made by DrawRenderList, and
// the table of rasterizers it calls through.
#pragma once

#include <array>
#include <cstdint>

#include "raster/rasterizer_list.h"
#include "raster/render_context.h"

struct BitmapImage;
struct ClipRect;
struct PolyFace;

#define KESTREL_RASTERIZER_ID(name, shape, policy) name,
enum class RasterizerId : uint8_t { KESTREL_RASTERIZERS(KESTREL_RASTERIZER_ID) };
#undef KESTREL_RASTERIZER_ID
#define KESTREL_COUNT_RASTERIZER(name, shape, policy) +1
inline constexpr int kNumRasterizers = 0 KESTREL_RASTERIZERS(KESTREL_COUNT_RASTERIZER);
#undef KESTREL_COUNT_RASTERIZER
static_assert(kNumRasterizers == 45);

// Every rasterizer called with the buffers of a render context.
using RasterizerCall = void (*)(PolyFace* face, const RenderContext& context, uint32_t alpha);

// Every rasterizer drawing only inside clip (raster::in_clip); zbuffer and
// alpha are ignored by the members that have no depth or blend.
using RasterizerClipCall = void (*)(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch,
                                    uint32_t* zbuffer, int32_t zpitch, uint32_t alpha,
                                    const ClipRect& clip);

struct RasterizerEntry {
    const char* name;
    RasterizerCall call;
    RasterizerClipCall in_clip;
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

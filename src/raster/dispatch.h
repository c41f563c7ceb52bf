// The per-face choice among the 45 rasterizers made by DrawRenderList, and
// the table of rasterizers it calls through.
#pragma once

#include <array>
#include <cstdint>

#include "raster/render_context.h"

struct BitmapImage;
struct PolyFace;

enum class RasterizerId : uint8_t {
    DrawSolidTriangle,
    DrawSolidTriangleAlpha,
    DrawGouraudTriangle,
    DrawGouraudTriangleAlpha,
    DrawSolidTriangleZ,
    DrawSolidTriangleAlphaZ,
    DrawGouraudTriangleZ,
    DrawGouraudTriangleAlphaZ,
    DrawGouraudTriangleZWrite,
    DrawSolidTriangleInvZ,
    DrawSolidTriangleAlphaInvZ,
    DrawGouraudTriangleInvZ,
    DrawGouraudTriangleAlphaInvZ,
    DrawTexturedTriangle,
    DrawTexturedTriangleKeyAlpha,
    DrawFlatTexturedTriangle,
    DrawFlatTexturedTriangleAlpha,
    DrawGouraudTexturedTriangle,
    DrawGouraudTexturedTriangleAlpha,
    DrawTexturedTriangleZ,
    DrawTexturedTriangleKeyZ,
    DrawTexturedTriangleKeyAlphaZ,
    DrawTexturedTriangleKeyZWrite,
    DrawFlatTexturedTriangleZ,
    DrawFlatTexturedTriangleAlphaZ,
    DrawFlatTexturedTriangleKeyZWrite,
    DrawGouraudTexturedTriangleZ,
    DrawGouraudTexturedTriangleAlphaZ,
    DrawTexturedTriangleInvZ,
    DrawTexturedTriangleAlphaInvZ,
    DrawFlatTexturedTriangleInvZ,
    DrawFlatTexturedTriangleAlphaInvZ,
    DrawGouraudTexturedTriangleInvZ,
    DrawGouraudTexturedTriangleAlphaInvZ,
    DrawTexturedTriangleCorrectInvZ,
    DrawTexturedTriangleCorrectAlphaInvZ,
    DrawFlatTexturedTriangleCorrectInvZ,
    DrawFlatTexturedTriangleCorrectAlphaInvZ,
    DrawTexturedTrianglePiecewiseInvZ,
    DrawTexturedTrianglePiecewiseAlphaInvZ,
    DrawFlatTexturedTrianglePiecewiseInvZ,
    DrawFlatTexturedTrianglePiecewiseAlphaInvZ,
    DrawTexturedTriangleBilinear,
    DrawTexturedTriangleBilinearZ,
    DrawTexturedTriangleBilinearInvZ,
};
inline constexpr int kNumRasterizers = 45;

// Every rasterizer called with the buffers of a render context.
using RasterizerCall = void (*)(PolyFace* face, const RenderContext& context, uint32_t alpha);

struct RasterizerEntry {
    const char* name;
    RasterizerCall call;
    bool depth;    // reads and writes the depth buffer
    bool blended;  // takes the alpha level
};

// Indexed by RasterizerId.
extern const std::array<RasterizerEntry, kNumRasterizers> kRasterizers;

inline const RasterizerEntry& Rasterizer(RasterizerId id) { return kRasterizers[static_cast<int>(id)]; }

enum class FaceKind : uint8_t { kOneColour, kGouraud, kTexturedConstant, kTexturedFlat, kTexturedGouraud };

struct FaceSelection {
    RasterizerId rasterizer;
    FaceKind kind;
    uint32_t alpha;              // level passed to blended members
    const BitmapImage* texture;  // textured faces: the image drawn
    int mip_level;               // u and v are halved this many times
};

// How DrawRenderList draws face under context; false when it draws nothing.
bool SelectRasterizer(const RenderContext& context, const PolyFace& face, FaceSelection* selection);

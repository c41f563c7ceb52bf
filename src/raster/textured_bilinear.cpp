// Bilinear textured rasterizers: unlit, opaque, affine-mapped triangles whose
// pixels mix the four texels around their texture position.
#include "raster/rasterizers.h"
#include "raster/triangle_setup.h"

namespace {

using namespace raster;  // the policy vocabulary

constexpr auto kBilinear = TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kNone, kOpaque, kUnkeyed);
constexpr auto kBilinearZ = TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kZ, kOpaque, kUnkeyed);
constexpr auto kBilinearInvZ = TexturePolicy(TextureMapping::kBilinear, Lighting::kNone, DepthMode::kInvZ, kOpaque, kUnkeyed);

}  // namespace

void DrawTexturedTriangleBilinear(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kBilinear>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawTexturedTriangleBilinearZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kBilinearZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTriangleBilinearInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kBilinearInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}

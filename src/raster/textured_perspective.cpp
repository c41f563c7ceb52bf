// Perspective textured rasterizers (1/z depth buffer): u/z and v/z are
// interpolated with 1/z and divided per drawn pixel (correct) or at the two
// ends of each span (piecewise, linear in between).
#include "raster/rasterizers.h"
#include "raster/triangle_setup.h"

namespace {

using namespace raster;  // the policy vocabulary

constexpr auto kCorrect = TexturePolicy(TextureMapping::kCorrect, Lighting::kNone, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kCorrectAlpha = TexturePolicy(TextureMapping::kCorrect, Lighting::kNone, DepthMode::kInvZ, kBlended, kUnkeyed);
constexpr auto kFlatCorrect = TexturePolicy(TextureMapping::kCorrect, Lighting::kFlat, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kFlatCorrectAlpha = TexturePolicy(TextureMapping::kCorrect, Lighting::kFlat, DepthMode::kInvZ, kBlended, kUnkeyed);
constexpr auto kPiecewise = TexturePolicy(TextureMapping::kPiecewise, Lighting::kNone, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kPiecewiseAlpha = TexturePolicy(TextureMapping::kPiecewise, Lighting::kNone, DepthMode::kInvZ, kBlended, kUnkeyed);
constexpr auto kFlatPiecewise = TexturePolicy(TextureMapping::kPiecewise, Lighting::kFlat, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kFlatPiecewiseAlpha = TexturePolicy(TextureMapping::kPiecewise, Lighting::kFlat, DepthMode::kInvZ, kBlended, kUnkeyed);

}  // namespace

void DrawTexturedTriangleCorrectInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kCorrect>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTriangleCorrectAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kCorrectAlpha>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawFlatTexturedTriangleCorrectInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kFlatCorrect>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawFlatTexturedTriangleCorrectAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kFlatCorrectAlpha>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawTexturedTrianglePiecewiseInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kPiecewise>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTrianglePiecewiseAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kPiecewiseAlpha>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawFlatTexturedTrianglePiecewiseInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kFlatPiecewise>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawFlatTexturedTrianglePiecewiseAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kFlatPiecewiseAlpha>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}

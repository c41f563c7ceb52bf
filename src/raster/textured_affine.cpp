// Affine textured rasterizers: u and v interpolated linearly across the
// screen; texels used as they are, lit by one colour, or lit by the corners'
// colours interpolated; some skip black texels, some blend.
#include "raster/rasterizers.h"
#include "raster/triangle_setup.h"

namespace {

using namespace raster;  // the policy vocabulary

constexpr auto kTextured = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kNone, kOpaque, kUnkeyed);
constexpr auto kTexturedKeyAlpha = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kNone, kBlended, kKeyed);
constexpr auto kFlat = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kNone, kOpaque, kUnkeyed);
constexpr auto kFlatAlpha = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kNone, kBlended, kUnkeyed);
constexpr auto kGouraud = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kNone, kOpaque, kUnkeyed);
constexpr auto kGouraudAlpha = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kNone, kBlended, kUnkeyed);
constexpr auto kTexturedZ = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kZ, kOpaque, kUnkeyed);
constexpr auto kTexturedKeyZ = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kZ, kOpaque, kKeyed);
constexpr auto kTexturedKeyAlphaZ = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kZ, kBlended, kKeyed);
constexpr auto kTexturedKeyZWrite = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kZWrite, kOpaque, kKeyed);
constexpr auto kFlatZ = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kZ, kOpaque, kUnkeyed);
constexpr auto kFlatAlphaZ = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kZ, kBlended, kUnkeyed);
constexpr auto kFlatKeyZWrite = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kZWrite, kOpaque, kKeyed);
constexpr auto kGouraudZ = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kZ, kOpaque, kUnkeyed);
constexpr auto kGouraudAlphaZ = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kZ, kBlended, kUnkeyed);
constexpr auto kTexturedInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kTexturedAlphaInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kNone, DepthMode::kInvZ, kBlended, kUnkeyed);
constexpr auto kFlatInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kFlatAlphaInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kFlat, DepthMode::kInvZ, kBlended, kUnkeyed);
constexpr auto kGouraudInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kInvZ, kOpaque, kUnkeyed);
constexpr auto kGouraudAlphaInvZ = TexturePolicy(TextureMapping::kAffine, Lighting::kGouraud, DepthMode::kInvZ, kBlended, kUnkeyed);

}  // namespace

void DrawTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kTextured>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawTexturedTriangleKeyAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha) {
    DrawTriangle<kTexturedKeyAlpha>(face, video_buffer, video_pitch, nullptr, 0, alpha);
}
void DrawFlatTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kFlat>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawFlatTexturedTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha) {
    DrawTriangle<kFlatAlpha>(face, video_buffer, video_pitch, nullptr, 0, alpha);
}
void DrawGouraudTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kGouraud>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawGouraudTexturedTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlpha>(face, video_buffer, video_pitch, nullptr, 0, alpha);
}
void DrawTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kTexturedZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTriangleKeyZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kTexturedKeyZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTriangleKeyAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kTexturedKeyAlphaZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawTexturedTriangleKeyZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kTexturedKeyZWrite>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawFlatTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kFlatZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawFlatTexturedTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kFlatAlphaZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawFlatTexturedTriangleKeyZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kFlatKeyZWrite>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawGouraudTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kGouraudZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawGouraudTexturedTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlphaZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kTexturedInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kTexturedAlphaInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawFlatTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kFlatInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawFlatTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kFlatAlphaInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawGouraudTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch) {
    DrawTriangle<kGouraudInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawGouraudTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlphaInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}

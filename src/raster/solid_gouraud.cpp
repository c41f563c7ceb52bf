// One-colour and Gouraud rasterizers: untextured triangles in one colour or
// with the corners' lit colours interpolated.
#include "raster/rasterizers.h"
#include "raster/triangle_setup.h"

namespace {

using namespace raster;  // the policy vocabulary

// DrawSolidTriangleZ alone draws its bottom row and the pixel at xe.
constexpr auto kSolid = OneColourPolicy(DepthMode::kNone, kOpaque);
constexpr auto kSolidAlpha = OneColourPolicy(DepthMode::kNone, kBlended);
constexpr auto kSolidZ = OneColourPolicy(DepthMode::kZ, kOpaque, Coverage::kInclusive);
constexpr auto kSolidAlphaZ = OneColourPolicy(DepthMode::kZ, kBlended);
constexpr auto kSolidInvZ = OneColourPolicy(DepthMode::kInvZ, kOpaque);
constexpr auto kSolidAlphaInvZ = OneColourPolicy(DepthMode::kInvZ, kBlended);
constexpr auto kGouraud = GouraudPolicy(DepthMode::kNone, kOpaque);
constexpr auto kGouraudAlpha = GouraudPolicy(DepthMode::kNone, kBlended);
constexpr auto kGouraudZ = GouraudPolicy(DepthMode::kZ, kOpaque);
constexpr auto kGouraudAlphaZ = GouraudPolicy(DepthMode::kZ, kBlended);
constexpr auto kGouraudZWrite = GouraudPolicy(DepthMode::kZWrite, kOpaque);
constexpr auto kGouraudInvZ = GouraudPolicy(DepthMode::kInvZ, kOpaque);
constexpr auto kGouraudAlphaInvZ = GouraudPolicy(DepthMode::kInvZ, kBlended);

}  // namespace

void DrawSolidTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kSolid>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawSolidTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha) {
    DrawTriangle<kSolidAlpha>(face, video_buffer, video_pitch, nullptr, 0, alpha);
}
void DrawGouraudTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch) {
    DrawTriangle<kGouraud>(face, video_buffer, video_pitch, nullptr, 0, 0);
}
void DrawGouraudTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlpha>(face, video_buffer, video_pitch, nullptr, 0, alpha);
}
void DrawSolidTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                        int32_t zpitch) {
    DrawTriangle<kSolidZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawSolidTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                             int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kSolidAlphaZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawGouraudTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                          int32_t zpitch) {
    DrawTriangle<kGouraudZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawGouraudTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                               int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlphaZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawGouraudTriangleZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                               int32_t zpitch) {
    DrawTriangle<kGouraudZWrite>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawSolidTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                           int32_t zpitch) {
    DrawTriangle<kSolidInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawSolidTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                                int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kSolidAlphaInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}
void DrawGouraudTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                             int32_t zpitch) {
    DrawTriangle<kGouraudInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, 0);
}
void DrawGouraudTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer,
                                  int32_t zpitch, uint32_t alpha) {
    DrawTriangle<kGouraudAlphaInvZ>(face, video_buffer, video_pitch, zbuffer, zpitch, alpha);
}

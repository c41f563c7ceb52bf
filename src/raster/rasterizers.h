// The 45 triangle rasterizers. Each draws the face copy prepared by
// DrawRenderList into a 16-bit frame buffer and, for the depth members, a
// 32-bit depth buffer; pitches are in bytes. Blended members take the alpha
// level (0 to 7) last. Every one may overwrite the copy's corner x and y with
// their snapped values.
#pragma once

#include <cstdint>

struct PolyFace;

// One colour and Gouraud.
void DrawSolidTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawSolidTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha);
void DrawGouraudTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawGouraudTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha);
void DrawSolidTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawSolidTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawGouraudTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawGouraudTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawGouraudTriangleZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawSolidTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawSolidTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawGouraudTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawGouraudTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);

// Affine textured.
void DrawTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawTexturedTriangleKeyAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha);
void DrawFlatTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawFlatTexturedTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha);
void DrawGouraudTexturedTriangle(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawGouraudTexturedTriangleAlpha(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t alpha);
void DrawTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTriangleKeyZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTriangleKeyAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawTexturedTriangleKeyZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawFlatTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawFlatTexturedTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawFlatTexturedTriangleKeyZWrite(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawGouraudTexturedTriangleZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawGouraudTexturedTriangleAlphaZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawFlatTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawFlatTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawGouraudTexturedTriangleInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawGouraudTexturedTriangleAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);

// Perspective textured (1/z depth buffer only).
void DrawTexturedTriangleCorrectInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTriangleCorrectAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawFlatTexturedTriangleCorrectInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawFlatTexturedTriangleCorrectAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawTexturedTrianglePiecewiseInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTrianglePiecewiseAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);
void DrawFlatTexturedTrianglePiecewiseInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawFlatTexturedTrianglePiecewiseAlphaInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch, uint32_t alpha);

// Bilinear textured.
void DrawTexturedTriangleBilinear(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch);
void DrawTexturedTriangleBilinearZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);
void DrawTexturedTriangleBilinearInvZ(PolyFace* face, uint16_t* video_buffer, int32_t video_pitch, uint32_t* zbuffer, int32_t zpitch);

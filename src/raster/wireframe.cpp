// The wireframe and corner-point views of a finished render list, drawn in
// each face's lit_color[0] through the clipped 2D lines and pixels.
#include "raster/wireframe.h"

#include <cmath>

#include "display/lines.h"
#include "pipeline/poly_face.h"

namespace {

// Screen positions of faces near the eye can be far outside the window.
// Conversion truncates toward zero; values beyond this bound are pinned to it
// (they are rejected or clipped either way) so the integer maths cannot
// overflow.
constexpr float kMaxScreenCoord = 1073741824.0f;  // 2^30

int32_t ToPixel(float value) {
    if (value >= kMaxScreenCoord) return static_cast<int32_t>(kMaxScreenCoord);
    if (value <= -kMaxScreenCoord) return -static_cast<int32_t>(kMaxScreenCoord);
    if (std::isnan(value)) return -static_cast<int32_t>(kMaxScreenCoord);  // off screen
    return static_cast<int32_t>(value);
}

// fn(face, colour) for every drawable face of the list, in its lit_color[0].
template <class Fn>
void ForEachDrawableFace(const RenderList* list, Fn fn) {
    for (int32_t i = 0; i < list->num_polys; ++i) {
        const PolyFace* face = list->poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        fn(*face, static_cast<uint16_t>(face->lit_color[0] & 0xFFFF));
    }
}

}  // namespace

void DrawRenderListWireframe(const RenderList* list, const RasterContext& context) {
    uint16_t* const buffer = context.video_buffer;
    const int32_t pitch = context.video_pitch;
    if (list == nullptr || buffer == nullptr) return;
    ForEachDrawableFace(list, [&](const PolyFace& face, uint16_t color) {
        int32_t x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = ToPixel(face.vertices[k].position.x);
            y[k] = ToPixel(face.vertices[k].position.y);
        }
        DrawClippedLineWithin(context.clip, x[0], y[0], x[1], y[1], color, buffer, pitch);
        DrawClippedLineWithin(context.clip, x[1], y[1], x[2], y[2], color, buffer, pitch);
        DrawClippedLineWithin(context.clip, x[2], y[2], x[0], y[0], color, buffer, pitch);
    });
}

void DrawRenderListPoints(const RenderList* list, const RasterContext& context) {
    uint16_t* const buffer = context.video_buffer;
    const int32_t pitch = context.video_pitch;
    if (list == nullptr || buffer == nullptr) return;
    ForEachDrawableFace(list, [&](const PolyFace& face, uint16_t color) {
        for (const Vertex& v : face.vertices) {
            const float x = v.position.x;
            const float y = v.position.y;
            // Offsets go in before the truncation: a corner at 639.7 has no
            // second column on a 640-pixel buffer.
            DrawPixelWithin(context.clip, ToPixel(x), ToPixel(y), color, buffer, pitch);
            DrawPixelWithin(context.clip, ToPixel(x), ToPixel(y + 1.0f), color, buffer, pitch);
            DrawPixelWithin(context.clip, ToPixel(x + 1.0f), ToPixel(y), color, buffer, pitch);
            DrawPixelWithin(context.clip, ToPixel(x + 1.0f), ToPixel(y + 1.0f), color, buffer,
                            pitch);
        }
    });
}

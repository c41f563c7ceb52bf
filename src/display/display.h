// The picture: the 16-bit back surface, its lock, the clip rectangle, the colour
// packer and presentation of a finished frame.
//
// Pixels are RGB565 (red bits 15-11, green 10-5, blue 4-0). Surfaces are plain
// memory owned here; the platform back end only shows a finished buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/rgb565.h"

// Published while the back surface is locked; null / 0 while unlocked.
struct FrameBuffer {
    uint16_t* pixels;
    int32_t pitch;  // bytes from one row to the next
};

// Maxima are exclusive: a pixel is inside when min <= x < max.
struct ClipRect {
    int32_t min_clip_x, min_clip_y, max_clip_x, max_clip_y;
};

struct Rect {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};

// A 16-bit off-screen image with a source colour key for keyed blits.
struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;  // bytes per row
    uint16_t color_key = 0;
    bool locked = false;
    std::vector<uint16_t> pixels;
    Rect clip{0, 0, 0, 0};  // blits into this surface are clipped to it
};

using PackRgbFn = uint16_t (*)(int32_t r, int32_t g, int32_t b);  // PackRgb565 or PackRgb555

struct DisplayState {
    int32_t width, height;
    int32_t display_bpp;  // the requested depth, 16
    int32_t pixel_bits;   // RGB bits of the output format: 16 (or 15)
    int32_t windowed;
    Surface* back_surface;
    Rect source_rect;
};

// Process-wide display state.
extern FrameBuffer frame_buffer;
extern ClipRect clip_rect;  // 0, 0, 640, 480 until InitDisplay
extern PackRgbFn PackRgb;
extern DisplayState display_state;

// Memory caps of CreateOffscreenSurface. Every surface lives in system memory;
// the value is kept for the callers' sake and otherwise ignored.
inline constexpr uint32_t SURFACE_CAPS_SYSTEM_MEMORY = 0x800;

int InitDisplay(int32_t width, int32_t height, int32_t bpp, int32_t windowed);
int ReleaseDisplay();
void LockBackBuffer();
int UnlockBackBuffer();
int PresentFrame();

int FillSurface(Surface* surface, uint16_t color, const Rect* rect);
// Width and height must be positive; none (null) otherwise. The surface is
// cleared to 0, its clip rectangle is the whole surface and its pitch is
// 2 x width bytes.
Surface* CreateOffscreenSurface(int32_t width, int32_t height, uint32_t memory_caps,
                                uint16_t color_key);
// Frees a surface made by CreateOffscreenSurface; null is ignored.
void ReleaseSurface(Surface* surface);
// Copies src to (x, y) of dst, skipping pixels equal to src's colour key,
// clipped to dst's clip rectangle. Returns 1 when the blit was made.
int BlitSurfaceKeyed(Surface* dst, int32_t x, int32_t y, const Surface* src);
// One keyed row sixteen pixels a step; only in builds with KESTREL_BUILD_AVX2,
// only on CPUs with AVX2.
void BlitRowKeyedAvx2(uint16_t* out, const uint16_t* in, int32_t count, uint16_t key);

// Pixel (x, y) of a surface; the caller keeps x and y inside it.
inline uint16_t& SurfacePixel(Surface* surface, int32_t x, int32_t y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch / 2);
    return surface->pixels[row + static_cast<std::size_t>(x)];
}

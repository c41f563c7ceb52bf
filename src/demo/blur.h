// The full-screen in-place blur of scene B.
#pragma once

#include <cstdint>

// Smears the picture downward in place: every pixel inside the borders becomes
// the per-channel mean of the four pixels two columns left and right, one row
// above and below. Rows 0, height - 2 and height - 1 and columns 0, 1,
// width - 3, width - 2 and width - 1 are left alone. pitch in bytes. Runs the
// vector form unless the engine path is the scalar one.
void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// The reference: one pixel at a time.
void BlurPixelsScalar(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// Sixteen pixels a step; only in builds with KESTREL_BUILD_AVX2 and only on CPUs with AVX2.
void BlurPixelsAvx2(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// The blur on the locked back buffer at the screen size; nothing while unlocked.
void BlurFrame();

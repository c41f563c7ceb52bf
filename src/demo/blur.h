// The full-screen in-place blur of scene B.
#pragma once

#include <cstdint>

// Smears the picture downward in place: every pixel inside the borders becomes
// the per-channel mean of the four pixels two columns left and right, one row
// above and below. Rows 0, height - 2 and height - 1 and columns 0, 1,
// width - 3, width - 2 and width - 1 are left alone. pitch in bytes.
void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// The blur on the locked back buffer at the screen size; nothing while unlocked.
void BlurFrame();

#include "demo/blur.h"

#include "core/settings.h"
#include "display/display.h"

void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    if (!pixels) return;
    const int32_t stride = pitch / 2;  // pixels per row
    // In place and in this order: the upper neighbours already hold this
    // pass's values, the lower ones not yet, so the smear runs downward.
    for (int32_t y = 1; y <= height - 3; ++y) {
        uint16_t* row = pixels + y * stride;
        const uint16_t* above = row - stride;
        const uint16_t* below = row + stride;
        for (int32_t x = 2; x <= width - 4; ++x) {
            const uint32_t a = above[x - 2];
            const uint32_t b = above[x + 2];
            const uint32_t c = below[x - 2];
            const uint32_t d = below[x + 2];
            const uint32_t red = ((a >> 11) + (b >> 11) + (c >> 11) + (d >> 11)) >> 2;
            const uint32_t green =
                (((a >> 5) & 63) + ((b >> 5) & 63) + ((c >> 5) & 63) + ((d >> 5) & 63)) >> 2;
            const uint32_t blue = ((a & 31) + (b & 31) + (c & 31) + (d & 31)) >> 2;
            row[x] = static_cast<uint16_t>(red << 11 | green << 5 | blue);
        }
    }
}

void BlurFrame() {
    BlurPixels(frame_buffer.pixels, frame_buffer.pitch, app_settings.screen_width,
               app_settings.screen_height);
}

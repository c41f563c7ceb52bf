#include "demo/blur.h"

#include "core/engine_path.h"
#include "core/settings.h"
#include "demo/blur_kernel.h"
#include "display/display.h"

void BlurPixelsScalar(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    if (!pixels) return;
    // In place and in this order: the upper neighbours already hold this
    // pass's values, the lower ones not yet, so the smear runs downward.
    BlurRows<BlurRowScalar>(pixels, pitch, width, height);
}

void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    if (!pixels) return;
    if (!UseFastPath()) {
        BlurPixelsScalar(pixels, pitch, width, height);
        return;
    }
#if defined(KESTREL_BUILD_AVX2)
    if (engine_choice.isa == VectorIsa::kAvx2) {
        BlurPixelsAvx2(pixels, pitch, width, height);
        return;
    }
#endif
#if defined(KESTREL_HAVE_LANES16)
    BlurRows<BlurRowLanes<U16x8>>(pixels, pitch, width, height);
#else
    BlurPixelsScalar(pixels, pitch, width, height);
#endif
}

void BlurFrame() {
    BlurPixels(frame_buffer.pixels, frame_buffer.pitch, app_settings.screen_width,
               app_settings.screen_height);
}

// The blur on sixteen pixels a step; this file is built with AVX2 enabled and
// runs only where the CPU has it.
#include "demo/blur.h"

#if defined(__AVX2__)
#include "demo/blur_kernel.h"
#include "math/lanes16x16.h"

void BlurPixelsAvx2(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    BlurRows<BlurRowLanes<U16x16>>(pixels, pitch, width, height);
}

void BlurRowAvx2(uint16_t* row, const uint16_t* above, const uint16_t* below, int32_t first,
                 int32_t last) {
    BlurRowLanes<U16x16>(row, above, below, first, last);
}
#endif

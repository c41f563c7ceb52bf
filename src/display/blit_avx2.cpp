// Keyed blit rows sixteen pixels a step; built with AVX2 enabled and run only
// where the CPU has it.
#include "display/display.h"

#if defined(__AVX2__)
#include "display/blit_kernel.h"
#include "math/lanes16x16.h"

void BlitRowKeyedAvx2(uint16_t* out, const uint16_t* in, int32_t count, uint16_t key) {
    BlitRowKeyedLanes<U16x16>(out, in, count, key);
}
#endif

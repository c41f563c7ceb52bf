#include "display/display.h"

uint16_t PackRgb565(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) & 31) << 11 | ((g >> 2) & 63) << 5 | ((b >> 3) & 31));
}

uint16_t PackRgb555(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) & 31) << 10 | ((g >> 3) & 31) << 5 | ((b >> 3) & 31));
}

// Usable before InitDisplay, so loaders and tools that never open a display pack 565.
PackRgbFn PackRgb = PackRgb565;

// The depth buffer: created once at start-up, cleared before every frame.
#include "raster/zbuffer.h"

#include <algorithm>
#include <cstdlib>

int CreateZBuffer(ZBuffer* zb, int32_t width, int32_t height, uint32_t attr) {
    if (zb == nullptr) return 0;
    std::free(zb->zbuffer);
    zb->zbuffer = nullptr;
    zb->sizeq = 0;
    zb->width = width;
    zb->height = height;
    zb->attr = attr;
    if (width <= 0 || height <= 0) return 0;
    const int64_t entries = int64_t{width} * height;
    int64_t bytes = 0;
    if (attr & ZBUFFER_ATTR_16BIT) {
        bytes = entries * 2;
        zb->sizeq = static_cast<int32_t>(std::min<int64_t>(entries / 2, INT32_MAX));
    } else if (attr & ZBUFFER_ATTR_32BIT) {
        bytes = entries * 4;
        zb->sizeq = static_cast<int32_t>(std::min<int64_t>(entries, INT32_MAX));
    } else {
        return 0;
    }
    if (entries > INT32_MAX) {
        zb->sizeq = 0;
        return 0;
    }
    // malloc'd memory suits 32-bit entries; it is not cleared.
    zb->zbuffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
    if (zb->zbuffer == nullptr) {
        zb->sizeq = 0;
        return 0;
    }
    return 1;
}

void ClearZBuffer(ZBuffer* zb, uint32_t value) {
    if (zb == nullptr || zb->zbuffer == nullptr) return;
    // For 16-bit entries each pair receives the same 32-bit pattern.
    std::fill_n(reinterpret_cast<uint32_t*>(zb->zbuffer), zb->sizeq, value);
}

// The depth buffer shared by every depth-buffered rasterizer.
#pragma once

#include <cstdint>

inline constexpr uint32_t ZBUFFER_ATTR_16BIT = 0x10;
inline constexpr uint32_t ZBUFFER_ATTR_32BIT = 0x20;

struct ZBuffer {
    uint32_t attr;
    uint8_t* zbuffer;  // entries, row after row
    int32_t width, height;
    int32_t sizeq;  // size in 32-bit words
};

int CreateZBuffer(ZBuffer* zb, int32_t width, int32_t height, uint32_t attr);
void ClearZBuffer(ZBuffer* zb, uint32_t value);

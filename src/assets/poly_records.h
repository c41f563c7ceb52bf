// The vertex record and the state and attribute bits of polygons, shared by
// the models (assets/object.h), the render list's face copies and the
// rasterizers that read them.
#pragma once

#include <cstdint>

#include "math/math3d.h"

inline constexpr uint32_t VERTEX_ATTR_POINT = 0x1;
inline constexpr uint32_t VERTEX_ATTR_NORMAL = 0x2;
inline constexpr uint32_t VERTEX_ATTR_TEXCOORD = 0x4;

struct Vertex {
    Vector4 position;
    Vector4 normal;
    float u, v;  // texels; filled only in render-list copies
    uint32_t attr;
};

inline constexpr uint32_t POLY_STATE_ACTIVE = 0x1;
inline constexpr uint32_t POLY_STATE_CLIPPED = 0x2;
inline constexpr uint32_t POLY_STATE_BACKFACE = 0x4;
inline constexpr uint32_t POLY_STATE_LIT = 0x8;

inline constexpr uint32_t POLY_ATTR_TWO_SIDED = 0x001;
inline constexpr uint32_t POLY_ATTR_TRANSPARENT = 0x002;
inline constexpr uint32_t POLY_ATTR_RGB16 = 0x008;
inline constexpr uint32_t POLY_ATTR_SHADE_CONSTANT = 0x020;
inline constexpr uint32_t POLY_ATTR_SHADE_FLAT = 0x040;
inline constexpr uint32_t POLY_ATTR_SHADE_GOURAUD = 0x080;
inline constexpr uint32_t POLY_ATTR_SHADE_PHONG = 0x100;
inline constexpr uint32_t POLY_ATTR_TEXTURE = 0x200;
inline constexpr uint32_t POLY_ATTR_MIPMAP = 0x400;

// Alpha level (0..7) of a transparent polygon, in bits 24-31 of its colour word.
inline constexpr int kPolyAlphaShift = 24;

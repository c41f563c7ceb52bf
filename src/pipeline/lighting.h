// The light table and render-list lighting. Light colours are 32-bit words:
// red in bits 31-24, green 23-16, blue 15-8.
#pragma once

#include <cstdint>

#include "math/math3d.h"

struct RenderList;
struct Camera;

// InitLight checks its index against this bound, so a table passed to it needs this many slots.
inline constexpr int MAX_LIGHTS = 10;

// Lighting tests the kinds in this order and stops at the first set bit: 0x06 acts as directional,
// not as point.
inline constexpr uint32_t LIGHT_ATTR_AMBIENT = 0x01;
inline constexpr uint32_t LIGHT_ATTR_DIRECTIONAL = 0x02;
inline constexpr uint32_t LIGHT_ATTR_POINT = 0x04;
inline constexpr uint32_t LIGHT_ATTR_DIRECTIONAL_ATTENUATED = 0x08;
inline constexpr uint32_t LIGHT_ATTR_SPOT = 0x10;

// LOCAL and TRANSFORMED overwrite their own input, so repeated calls accumulate.
// LOCAL_TO_TRANSFORMED starts from the base vectors each time and can be repeated freely.
inline constexpr int LIGHT_XFORM_LOCAL = 0;
inline constexpr int LIGHT_XFORM_TRANSFORMED = 1;
inline constexpr int LIGHT_XFORM_LOCAL_TO_TRANSFORMED = 2;
inline constexpr int LIGHT_XFORM_COPY = 3;

struct Light {
    // 0 means off; any other value lets the light contribute.
    uint32_t state;
    int32_t id;
    uint32_t attr;
    uint32_t ambient_color;
    uint32_t diffuse_color;
    uint32_t specular_color;
    Vector4 position;
    Vector4 transformed_position;
    Vector4 direction;
    Vector4 transformed_direction;
    float atten_const, atten_linear, atten_quad;
    float cone_inner, cone_outer;
    float spot_power;
};

int ResetLights(Light* table, int count);
int InitLight(Light* table, int index, uint32_t state, uint32_t attr, uint32_t ambient_color,
              uint32_t diffuse_color, uint32_t specular_color, const Vector4* position,
              const Vector4* direction, float atten_const, float atten_linear, float atten_quad,
              float cone_inner, float cone_outer, float spot_power);
void TransformLights(Light* table, int count, const Matrix4x4* matrix, int mode);
int LightRenderList(RenderList* list, const Camera* camera, const Light* table, int count);

// The lighting model, shared by the render-list stage (lighting.cpp) and the
// fast pass (render_pass.cpp): which kind a light is, its distance,
// attenuation and spot falloff, the intensity of its diffuse term, and how a
// term adds to a colour channel. The two differ only in how they compute:
// the pass keeps channels in float lanes, lights four point lights side by
// side and caches corners, with the same operations in the same order.
//
// A face's base channels are the 8-bit values of its RGB565 colour (0..248,
// 0..252, 0..248); a light's channels are the bytes of its colour word (red in
// bits 31-24, green 23-16, blue 15-8). A diffuse term adds (light channel x
// base channel) x intensity / 32768 to a channel, truncated and saturating at
// 255; an ambient term adds (light channel x base channel) >> 8.
#pragma once

#include <cstdint>

#include "math/math3d.h"
#include "pipeline/lighting.h"

inline constexpr float kLightIntensityScale = 128.0f;
inline constexpr float kLightChannelScale = 1.0f / 32768.0f;  // undoes the 128 and the 8-bit light
inline constexpr int kLightChannelMax = 255;

// The first LIGHT_ATTR_ kind bit a light has, in the order ambient,
// directional, point, attenuated directional, spot; 0 for none.
inline uint32_t LightKindOf(uint32_t attr) {
    for (uint32_t kind : {LIGHT_ATTR_AMBIENT, LIGHT_ATTR_DIRECTIONAL, LIGHT_ATTR_POINT,
                          LIGHT_ATTR_DIRECTIONAL_ATTENUATED, LIGHT_ATTR_SPOT}) {
        if (attr & kind) return kind;
    }
    return 0;
}

// Channel c (0 red, 1 green, 2 blue) of a light colour word.
inline int32_t LightChannel(uint32_t color, int c) {
    return static_cast<int32_t>((color >> (24 - 8 * c)) & 0xFF);
}

// Whole-unit light distance. A light closer than one unit would make it 0 and
// the intensity divide by zero; such a light counts as one unit away.
inline float LightDistance(const Vector4& w) {
    const float d = FastDistance3D(w.x, w.y, w.z);
    return d < 1.0f ? 1.0f : d;
}

// kc + kl d + kq d^2, in this order of operations.
inline float LightAttenuation(float kc, float kl, float kq, float d) {
    return (d * kq + kl) * d + kc;
}

// s to the power of the light's spot exponent (at least s itself).
inline float SpotFalloff(float s, int32_t exponent) {
    float result = s;
    for (int32_t i = 1; i < exponent; ++i) result *= s;
    return result;
}

// The intensity of a diffuse term from the dot product dp of a normal with
// the light's direction or vector: 128 dp over the divisor (the flat normal's
// length, the attenuation, the distance, as the kind has them); a directional
// light on a vertex normal has none.
inline float UnitLightIntensity(float dp) { return kLightIntensityScale * dp; }
inline float LightIntensity(float dp, float divisor) { return kLightIntensityScale * dp / divisor; }
inline float SpotIntensity(float falloff, float dp, float divisor) {
    return kLightIntensityScale * falloff * dp / divisor;
}

// A diffuse term added to a channel sum, truncated. The sum saturates at the
// channel maximum here rather than only at the end: the packed result is the
// same, and an unbounded intensity (a face of near-zero area, a light sitting
// on the face) cannot overflow the conversion.
inline int32_t AddLightTerm(int32_t sum, int32_t light_times_base, float intensity) {
    const float value = static_cast<float>(sum) +
                        static_cast<float>(light_times_base) * intensity * kLightChannelScale;
    if (!(value < static_cast<float>(kLightChannelMax))) return kLightChannelMax;
    if (value <= 0.0f) return 0;
    return static_cast<int32_t>(value);
}

// An ambient term.
inline int32_t AmbientTerm(int32_t light, int32_t base) { return (light * base) >> 8; }

/*
 * Stores and reads the pixels of an in-memory RGB image, rounding and clamping the painters'
 * colours only when they are stored, and supplies the clamped ramps.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace datagen {

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

double SmoothStep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

namespace {
uint8_t ToByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void Image::Set(int x, int y, Rgb c) {
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    // RGB565 keeps the top 5, 6 and 5 bits.
    if (p[0] < 8 && p[1] < 4 && p[2] < 8) p[1] = 4;
}

Rgb Image::Get(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

}  // namespace datagen

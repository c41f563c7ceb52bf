// An RGB image in memory, rows top-down, 8 bits per channel, and the colour
// arithmetic the texture painters share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Rgb {
    double r, g, b;  // 0..255, not clamped until stored
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
double Clamp01(double t);
double SmoothStep(double e0, double e1, double x);

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, row 0 at the top

    Image(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
    // Stores the colour clamped to 0..255 per channel, lifted just enough
    // that it never turns into the 16-bit pixel 0 (the colour key of the
    // keyed rasterizers).
    void Set(int x, int y, Rgb c);
    Rgb Get(int x, int y) const;
};

// Calls paint(u, v) for every pixel centre, u and v in [0, 1) across the
// image, and stores the result.
template <typename Paint>
void PaintImage(Image& image, Paint paint) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.Set(x, y, paint((x + 0.5) / image.width, (y + 0.5) / image.height));
        }
    }
}

}  // namespace datagen

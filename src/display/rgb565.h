// The 16-bit pixel: red in bits 15-11, green in 10-5, blue in 4-0. The field
// forms take and give the fields themselves (red and blue 0-31, green 0-63);
// the packers take 8-bit channels and drop their low bits.
#pragma once

#include <cstdint>

inline constexpr uint32_t Rgb565Red(uint32_t pixel) { return (pixel >> 11) & 31; }
inline constexpr uint32_t Rgb565Green(uint32_t pixel) { return (pixel >> 5) & 63; }
inline constexpr uint32_t Rgb565Blue(uint32_t pixel) { return pixel & 31; }

// Fields already in range into one pixel.
inline constexpr uint16_t Rgb565FromFields(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

// 8-bit channels into RGB565; bits above a channel's eight are dropped too.
inline constexpr uint16_t PackRgb565(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) & 31) << 11 | ((g >> 2) & 63) << 5 | ((b >> 3) & 31));
}

// The same for a 15-bit display: red in bits 14-10, green 9-5, blue 4-0.
inline constexpr uint16_t PackRgb555(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) & 31) << 10 | ((g >> 3) & 31) << 5 | ((b >> 3) & 31));
}

struct Rgb888 {
    uint8_t r, g, b;
};

// A pixel as 8-bit channels, each field widened by repeating its top bits, so
// that 0 stays 0 and a full field becomes 255.
inline constexpr Rgb888 UnpackRgb565(uint32_t pixel) {
    const uint32_t r = Rgb565Red(pixel), g = Rgb565Green(pixel), b = Rgb565Blue(pixel);
    return {static_cast<uint8_t>(r << 3 | r >> 2), static_cast<uint8_t>(g << 2 | g >> 4),
            static_cast<uint8_t>(b << 3 | b >> 2)};
}

static_assert(PackRgb565(255, 255, 255) == 0xFFFF &&
              PackRgb565(8, 4, 8) == Rgb565FromFields(1, 1, 1));
static_assert(UnpackRgb565(0xFFFF).r == 255 && UnpackRgb565(0x07E0).g == 255 &&
              UnpackRgb565(0x07E0).b == 0);

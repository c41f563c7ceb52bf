/*
 * Converts a 16-bit 565 surface into a packed RGB buffer, row by row, and has libpng write it as a
 * PNG file.
 */
#include "capture/screenshot.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "display/rgb565.h"

bool SaveSurfacePng(const Surface& surface, const char* path) {
    if (surface.width <= 0 || surface.height <= 0 || !path) return false;
    const size_t width = static_cast<size_t>(surface.width);
    const size_t height = static_cast<size_t>(surface.height);
    // The pitch is in bytes and a pixel takes two. Stepping by the pitch, not the width, skips any
    // padding at the row ends.
    const size_t stride = static_cast<size_t>(surface.pitch / 2);
    std::vector<png_byte> rgb(width * height * 3);
    for (size_t y = 0; y < height; ++y) {
        const uint16_t* in = surface.pixels.data() + y * stride;
        png_byte* out = rgb.data() + y * width * 3;
        for (size_t x = 0; x < width; ++x) {
            const Rgb888 c = UnpackRgb565(in[x]);
            *out++ = c.r;
            *out++ = c.g;
            *out++ = c.b;
        }
    }
    png_image image;
    // libpng's simplified API requires a zeroed structure with its version set before the write
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path, 0, rgb.data(),
                                           static_cast<png_int_32>(width * 3), nullptr);
    png_image_free(&image);
    return ok != 0;
}

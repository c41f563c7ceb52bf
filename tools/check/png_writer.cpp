/*
 * Widens RGB565 pixels into a temporary buffer of three bytes per pixel and hands it to libpng's
 * simplified API, which writes the file in one call.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "display/rgb565.h"

bool WriteRgb565Png(const std::string& path, const uint16_t* pixels, int32_t width,
                    int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    // Both factors are widened to size_t before multiplying, so the product isn't computed in
    // 32-bit int on 64-bit builds.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const Rgb888 c = UnpackRgb565(pixels[i]);
        rgb[3 * i] = c.r;
        rgb[3 * i + 1] = c.g;
        rgb[3 * i + 2] = c.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr);
    png_image_free(&image);
    return ok != 0;
}

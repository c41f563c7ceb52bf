#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool WriteRgb565Png(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        const uint32_t p = pixels[i];
        const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
        rgb[3 * i] = static_cast<uint8_t>((r << 3) | (r >> 2));
        rgb[3 * i + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
        rgb[3 * i + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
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

#pragma once

#include <cstdint>
#include <string>

// Writes RGB565 pixels (top-down rows, no padding) as an 8-bit RGB PNG, each
// channel widened by repeating its top bits (31 -> 255, 63 -> 255).
bool WriteRgb565Png(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height);

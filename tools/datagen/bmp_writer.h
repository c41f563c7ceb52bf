// Writes an Image as an uncompressed 24-bit Windows BMP (bottom-up rows,
// blue-green-red, each row padded to a multiple of four bytes).
#pragma once

#include <string>

#include "image.h"

namespace datagen {

bool WriteBmp(const std::string& path, const Image& image);

}  // namespace datagen

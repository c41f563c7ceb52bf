// The procedural textures: square, power-of-two, 24-bit images painted from
// noise, gradients and patterns. Images that cover tiling or wrapping
// geometry repeat seamlessly across their edges.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace datagen {

struct Texture {
    std::string file;  // under data/texture/
    Image image;
};

std::vector<Texture> BuildTextures();

bool WriteTextures(const std::string& data_dir, const std::vector<Texture>& textures);

}  // namespace datagen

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
// The skies and the ground once more at twice the size, painted from the
// same functions, for the largest pictures (data/texture-large/).
std::vector<Texture> BuildLargerTextures();

bool WriteTextures(const std::string& data_dir, const std::vector<Texture>& textures,
                   const char* folder = "texture");

}  // namespace datagen

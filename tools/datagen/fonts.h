// The font sheets: data/2d/font-48.bmp and data/2d/font-48-16px.bmp, and the
// same two at smaller sizes (font-48-x050.bmp, font-48-16px-x050.bmp and so on).
#pragma once

#include <string>

bool WriteFonts(const std::string& data_dir);

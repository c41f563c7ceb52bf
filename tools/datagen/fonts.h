// The two font sheets: data/2d/font-48.bmp and data/2d/font-48-16px.bmp.
#pragma once

#include <string>

bool WriteFonts(const std::string& data_dir);

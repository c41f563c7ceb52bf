// The soundtrack: data/sfx/soundtrack.mp3.
#pragma once

#include <string>

// Writes the soundtrack under data_dir; false (with a message on standard
// error) when it could not be written.
bool WriteSoundtrack(const std::string& data_dir);

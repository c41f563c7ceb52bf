// MP3 encoding of a stereo master through libmp3lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace music {

// Encodes 44.1 kHz stereo floats (full scale 1.0) as constant-bit-rate MP3
// without an information tag, so the same samples give the same bytes.
// Empty on failure, with a message on standard error.
std::vector<uint8_t> EncodeMp3(const std::vector<float>& left, const std::vector<float>& right);

}  // namespace music

// The playing time of an MP3 file, from its frame headers (no decoding). The
// recorder uses it to estimate how long a whole run will take.
#pragma once

#include <cstddef>
#include <cstdint>

// Seconds of audio in the MPEG audio frames of `data`, after an optional
// ID3v2 tag; 0 when no frame is found.
double Mp3DurationSeconds(const uint8_t* data, size_t size);
// The same for a file; a negative value when it cannot be read.
double Mp3FileDurationSeconds(const char* path);

#pragma once

#include "display/display.h"

// Writes the surface as an 8-bit RGB PNG; each 565 channel is widened by bit
// replication (31 -> 255, 63 -> 255). False when the file cannot be written.
bool SaveSurfacePng(const Surface& surface, const char* path);

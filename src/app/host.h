// What the program's host supplies to the shell: the native program (the SDL
// back end or the headless one, and PNG files for -shot) or the browser page
// (its own back end, and frames handed to the page). Each program links one
// definition of these.
#pragma once

#include "display/display.h"

class Platform;
struct RunOptions;

// The back end the options choose.
Platform* HostPlatform(const RunOptions& options);
// Keeps frame `frame` of a -shot request; false when it cannot be kept.
bool SaveFrameShot(const Surface& surface, int frame, const char* path);

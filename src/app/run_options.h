// Reading the options beyond the demo's own four (RunOptions) from the command
// line, and where the data is looked up by default.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"

// The help text printed by --help: the demo's help and these options.
extern const char* const kExtraHelpText;

// False with a one-line reason for a malformed option.
bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error);

struct DesktopArea;

// The picture size of -size=desktop: in full screen the desktop's own size,
// in a window the largest size of the desktop's shape that fits its window
// area; either way no larger than -size= allows (then the largest of that
// shape inside it) and no smaller.
void DesktopPictureSize(const DesktopArea& desktop, bool windowed, int32_t* width, int32_t* height);

// ./data when it exists in the working directory, else the data directory
// beside the executable when that exists, else ./data.
std::string DefaultDataDir();

// Reading the options beyond the demo's own four (RunOptions) from the command
// line, and where the data is looked up by default.
#pragma once

#include <string>

#include "core/settings.h"

// The help text printed by --help: the demo's help and these options.
extern const char* const kExtraHelpText;

// False with a one-line reason for a malformed option.
bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error);

// ./data when it exists in the working directory, else the data directory
// beside the executable when that exists, else ./data.
std::string DefaultDataDir();

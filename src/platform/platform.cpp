/*
 * Holds the current platform pointer, null until set and never deleted.
 */
#include "platform/platform.h"

namespace {
Platform* current_platform = nullptr;
}

Platform* CurrentPlatform() { return current_platform; }
void SetCurrentPlatform(Platform* platform) { current_platform = platform; }

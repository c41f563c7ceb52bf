// The native program's host: SDL on the desktop, or no window with -headless;
// shots become PNG files.
#include "app/host.h"
#include "app/run_options.h"
#include "capture/screenshot.h"
#include "core/settings.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"

Platform* HostPlatform(const RunOptions& options) {
    static HeadlessPlatform headless;
    static SdlPlatform sdl;
    return options.headless ? static_cast<Platform*>(&headless) : static_cast<Platform*>(&sdl);
}

bool SaveFrameShot(const Surface& surface, int /*frame*/, const char* path) {
    return SaveSurfacePng(surface, path);
}

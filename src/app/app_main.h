// The shell: start-up from the command line, the message and frame loop, and
// the way out. AppMain runs all of it; the three steps are also callable one
// by one, so a host that must regain control after every pass (a browser) can
// drive the loop itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/app_messages.h"

class Platform;
struct RunOptions;

// The whole run; returns the process exit code.
int AppMain(const char* command_line);

inline constexpr int kAppKeepRunning = -1;

// Reads the command line, opens the output on `platform` (null: the back end
// the options choose) and runs the demo start-up. Returns kAppKeepRunning when
// the loop should run, else the exit code to return at once.
int AppStart(const char* command_line, Platform* platform);
// One pass: removes at most one message and handles it, then runs one frame.
// False, with no frame run, once the quit message has come or the frame limit
// is reached; then call AppFinish.
bool AppLoopPass();
// Shutdown after the loop; returns the exit code.
int AppFinish();

// The window procedure's part: destroy answers with the quit message (code 0);
// paint and the rest need nothing. Returns 0.
int32_t DemoWindowProc(AppMessage message, int32_t code);

// The picture size -size= asks for on `platform`, in a window or full screen
// (0 x 0 without -size=). 0, or the exit code with a one-line reason in
// `error` and 0 x 0: 1 when the desktop cannot be measured, 2 when the back
// end draws no picture that large (the browser's limit is lower).
int FreePictureSize(const RunOptions& options, Platform* platform, bool windowed, int32_t* width,
                    int32_t* height, std::string* error);

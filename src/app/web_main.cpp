// The browser's entry. The page calls KestrelWebStart when the user has
// chosen full screen or a window; from then on the browser drives the loop:
// each animation frame calls one pass, which runs the demo frames the
// scheduler says are due on the page's run clock (none while paused or
// hidden), shows the last of them and never waits. The query string arrives
// as the command line (the page turns ?ns&frames=200 into "-ns -frames=200").
#include <emscripten/emscripten.h>
#include <spawn.h>

#include <cerrno>
#include <string>

#include "app/app_main.h"
#include "app/command_line.h"
#include "app/host.h"
#include "app/run_options.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/messages.h"
#include "demo/text_layout.h"
#include "platform/web/frame_scheduler.h"
#include "platform/web/web_platform.h"

namespace {

WebPlatform web_platform;
FrameScheduler scheduler;
bool running = false;

void EndRun() {
    emscripten_cancel_main_loop();
    running = false;
    WebPlatform::ReportEnd(AppFinish());
}

void BrowserLoopPass() {
    if (!running) return;
    // Without pacing (-bench) a frame runs on every animation frame.
    const bool paced = debug_options.frame_pacing == 1;
    const int32_t frames =
        paced ? FramesToRun(scheduler, WebPlatform::RunClockMs(), FRAME_PACING_MS) : 1;
    for (int32_t i = 0; i < frames; ++i) {
        web_platform.SetPresenting(i + 1 == frames);
        const int32_t scene = scene_index;
        const double start = emscripten_get_now();
        const bool go_on = AppLoopPass();
        const double cost_ms = emscripten_get_now() - start;
        CountFrameRun(&scheduler, cost_ms);
        WebPlatform::ReportFrame(frame_stats.frames, scene, cost_ms);
        if (!go_on) {
            EndRun();
            return;
        }
    }
    if (paced && frames > 0) {
        const double back = ClockHoldBackMs(scheduler, WebPlatform::RunClockMs(), FRAME_PACING_MS);
        if (back > 0) WebPlatform::HoldRunClockBack(back);
    }
}

}  // namespace

Platform* HostPlatform(const RunOptions& /*options*/) { return &web_platform; }

bool SaveFrameShot(const Surface& surface, int frame, const char* /*path*/) {
    WebPlatform::HandShotToPage(frame, surface.pixels.data(), surface.pitch, surface.width,
                                surface.height);
    return true;
}

// A page starts no processes: the C library declares this but has none, and
// only -record (which the page never passes) would call it.
extern "C" int posix_spawnp(pid_t* /*pid*/, const char* /*file*/,
                            const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const* /*argv*/,
                            char* const* /*envp*/) {
    return ENOSYS;
}

// The scroller's credit lines ("Name ..... what they did") as one line, for
// the page's end screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KestrelWebCredits() {
    static std::string credits;
    if (!credits.empty()) return credits.c_str();
    for (const char* row : MessageTable) {
        const std::string line = row;
        const size_t dots = line.find(" ..");
        if (dots == std::string::npos || dots == 0 || line[0] == ' ') continue;
        const size_t role = line.find_first_not_of(". ", dots);
        if (role == std::string::npos) continue;
        if (!credits.empty()) credits += " \xC2\xB7 ";  // a middle dot
        credits += line.substr(0, dots) + ": " + line.substr(role);
    }
    return credits.c_str();
}

// The font sheets a run of this command line draws with, in full screen or
// in a window, one path a line ("./data/2d/..."); none for a run that would
// refuse its size. The site keeps them apart from the data package, and the
// page fetches only these before the run starts. The picture's size and the
// text layout's mode are found as the run finds them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KestrelWebFontFiles(const char* command_line,
                                                                int full_screen) {
    static std::string files;
    files.clear();
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(command_line, &options, &error)) return files.c_str();
    web_platform.SetFullScreenChoice(full_screen != 0);
    int32_t width = 0;
    int32_t height = 0;
    if (FreePictureSize(options, &web_platform, full_screen == 0, &width, &height, &error) != 0) {
        return files.c_str();
    }
    const bool free_size = width > 0;
    if (!free_size) {
        const ResolutionOption* resolution = FindResolutionOption(command_line);
        const AppSettings defaults;
        width = resolution ? resolution->width : defaults.screen_width;
        height = resolution ? resolution->height : defaults.screen_height;
    }
    const FontSet& fonts =
        *ComputeTextLayout(width, height, TextLayoutModeFor(options.fixed_layout, free_size)).fonts;
    files = std::string(fonts.large_path) + "\n" + fonts.small_path;
    return files.c_str();
}

// Starts a run; the page calls it again to play once more after an end.
// Returns 1 when the run started, else 0 after reporting the end.
extern "C" EMSCRIPTEN_KEEPALIVE int KestrelWebStart(const char* command_line, int full_screen) {
    if (running) return 0;
    web_platform.SetFullScreenChoice(full_screen != 0);
    const int start = AppStart(command_line, &web_platform);
    if (start != kAppKeepRunning) {
        WebPlatform::ReportEnd(start);
        return 0;
    }
    scheduler = FrameScheduler{};
    web_platform.SetPresenting(true);
    running = true;
    emscripten_set_main_loop(BrowserLoopPass, 0, 0);
    return 1;
}

// The browser's entry. The page calls KestrelWebStart when the user has
// chosen full screen or a window; from then on the browser drives the loop:
// each animation frame calls one pass, which runs a demo frame when the
// scheduler says so and never waits. The query string arrives as the
// command line (the page turns ?ns&frames=200 into "-ns -frames=200").
#include <emscripten/emscripten.h>
#include <spawn.h>

#include <cerrno>

#include "app/app_main.h"
#include "app/host.h"
#include "core/frame_clock.h"
#include "core/settings.h"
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
    if (paced && !ScheduleFrame(&scheduler, emscripten_get_now(), FRAME_PACING_MS)) return;
    const int32_t scene = scene_index;
    const bool go_on = AppLoopPass();
    WebPlatform::ReportFrame(frame_stats.frames, scene);
    if (!go_on) EndRun();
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
    running = true;
    emscripten_set_main_loop(BrowserLoopPass, 0, 0);
    return 1;
}

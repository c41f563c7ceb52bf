/*
 * Runs single frames: each is stamped with its start tick, drawn, presented and then held until
 * FRAME_PACING_MS after that stamp. DemoFrame has to call StartFrameClock before WaitFrameClock,
 * since the wait is measured from frame_clock.frame_start_ticks. pacing_stats links neighbouring
 * frames: DemoFrame notes whether a frame finished early, and the next StartFrameClock uses that
 * note to judge its own start. PrintPacingReport turns the sums into one line.
 */
#include "app/frame_loop.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "core/app_messages.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/stage_timers.h"
#include "demo/demo.h"
#include "display/display.h"
#include "display/lines.h"
#include "platform/platform.h"

PacingStats pacing_stats;

namespace {

constexpr int64_t kPacingNs = int64_t{FRAME_PACING_MS} * 1000000;

// User plus system time in nanoseconds. With RUSAGE_THREAD it covers the calling thread, so the
// first frame and the report must run on the same thread for their difference to mean anything.
int64_t CpuNs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ns = [](const timeval& t) {
        return static_cast<int64_t>(t.tv_sec) * 1000000000 + static_cast<int64_t>(t.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// The first call only sets the baselines; first_start_ns == 0 marks that none exist yet. Later
// starts are judged only if the previous frame waited, so a slow frame does not count as a pacing
// error. With starts at 100 ms and 125.3 ms the error is 0.3 ms.
void CountFrameStart(PacingStats& p) {
    const int64_t now = MonotonicNs();
    if (p.first_start_ns == 0) {
        p.first_start_ns = now;
        p.thread_cpu_start_ns = CpuNs(RUSAGE_THREAD);
        p.process_cpu_start_ns = CpuNs(RUSAGE_SELF);
    } else if (p.previous_waited) {
        const int64_t error = std::llabs(now - p.previous_start_ns - kPacingNs);
        p.paced_starts += 1;
        p.total_error_ns += error;
        if (error > p.worst_error_ns) p.worst_error_ns = error;
    }
    p.previous_start_ns = now;
}

void DrawCrosshair() {
    const int32_t cx = app_settings.screen_width / 2;
    const int32_t cy = app_settings.screen_height / 2;
    // The lines are unclipped: skip them where the cross would leave the buffer.
    if (cx - 4 < clip_rect.min_clip_x || cx + 4 >= clip_rect.max_clip_x ||
        cy - 4 < clip_rect.min_clip_y || cy + 4 >= clip_rect.max_clip_y) {
        return;
    }
    uint16_t* pixels = frame_buffer.pixels;
    const int32_t pitch = frame_buffer.pitch;
    DrawLine(cx - 4, cy, cx + 4, cy, 0, pixels, pitch);
    DrawLine(cx, cy - 4, cx, cy + 4, 0, pixels, pitch);
    DrawLine(cx - 2, cy, cx + 2, cy, 0xFFFF, pixels, pitch);
    DrawLine(cx, cy - 1, cx, cy + 2, 0xFFFF, pixels, pitch);
}

}  // namespace

void StartFrameClock() {
    Platform* platform = CurrentPlatform();
    frame_clock.frame_start_ticks = platform ? platform->TickCount() : 0;
    if (pacing_stats.on) CountFrameStart(pacing_stats);
}

uint32_t WaitFrameClock(uint32_t ms) {
    Platform* platform = CurrentPlatform();
    if (!platform) return frame_clock.frame_start_ticks;
    const uint32_t target = frame_clock.frame_start_ticks + ms;  // may wrap; so may now
    for (;;) {
        const uint32_t now = platform->TickCount();
        // Subtract first, then compare, or a wrap breaks the test: from start 0xFFFFFFF0 with ms
        // 25, now = 5 gives 21 and waits, now = 9 gives 25 and returns. Testing again after each
        // WaitTick also covers one that returns too soon.
        if (now - frame_clock.frame_start_ticks >= ms) return now;
        platform->WaitTick(target);
    }
}

int DemoFrame() {
    // Indexes 2 to 6 are kept but draw no scene; such a frame is still presented and paced.
    if (scene_index > 6) scene_index = 6;
    if (scene_index < 0) scene_index = 0;

    StartFrameClock();

    frame_stats.frames += 1;
    // One branch runs per frame, so a scene_index changed inside RunSceneA takes effect on the
    // next frame.
    if (scene_index == 0) {
        frame_stats.scene_a_frames += 1;
        RunSceneA();
    } else if (scene_index == 1) {
        frame_stats.scene_b_frames += 1;
        RunSceneB();
    }

    LockBackBuffer();
    if (debug_options.crosshair == 1 && frame_buffer.pixels) DrawCrosshair();
    UnlockBackBuffer();
    PresentFrame();

    if (debug_options.frame_pacing == 1) {
        if (pacing_stats.on) {
            Platform* platform = CurrentPlatform();
            // Measured before the wait; afterwards every frame would seem to have reached its
            // mark. Exactly 25 ms counts as a long frame.
            const uint32_t elapsed =
                platform ? platform->TickCount() - frame_clock.frame_start_ticks : 0;
            const bool early = elapsed < FRAME_PACING_MS;
            pacing_stats.previous_waited = early;
            pacing_stats.long_frames += early ? 0 : 1;
        }
        WaitFrameClock(FRAME_PACING_MS);
    }
    frame_clock.frame_counter += 1;

    Platform* platform = CurrentPlatform();
    // This only queues the message; the frame itself is already presented and counted.
    if (platform && platform->IsEscapeDown()) PostAppMessage(AppMessage::kDestroy);
    return 1;
}

void PrintPacingReport() {
    const PacingStats& p = pacing_stats;
    if (p.first_start_ns == 0) return;
    const double wall_ns = static_cast<double>(MonotonicNs() - p.first_start_ns);
    // Share of one core's time, so the process figure can pass 100%: 3 s of CPU in 2 s of wall
    // time prints as 150%.
    const auto share = [wall_ns](int64_t cpu_ns) {
        return wall_ns > 0 ? 100.0 * static_cast<double>(cpu_ns) / wall_ns : 0.0;
    };
    const double mean_ms =
        p.paced_starts > 0 ? static_cast<double>(p.total_error_ns) / p.paced_starts * 1e-6 : 0.0;
    std::printf(
        "pacing: %d frame starts after a wait, %.3f ms from the mark on average, %.3f ms "
        "at worst; %d frames ran past the mark; CPU over %.1f s: loop thread %.1f%%, "
        "process %.1f%%\n",
        p.paced_starts, mean_ms, static_cast<double>(p.worst_error_ns) * 1e-6, p.long_frames,
        wall_ns * 1e-9, share(CpuNs(RUSAGE_THREAD) - p.thread_cpu_start_ns),
        share(CpuNs(RUSAGE_SELF) - p.process_cpu_start_ns));
}

int DemoShutdown() {
    ReleaseDisplay();
    if (Platform* platform = CurrentPlatform()) platform->EnableScreenSaver(true);
    if (!app_settings.no_sound) StopSoundtrack();
    return 1;
}

#include "app/frame_loop.h"

#include "core/app_messages.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "display/display.h"
#include "pipeline/lines.h"
#include "platform/platform.h"

namespace {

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
}

uint32_t WaitFrameClock(uint32_t ms) {
    Platform* platform = CurrentPlatform();
    if (!platform) return frame_clock.frame_start_ticks;
    const uint32_t target = frame_clock.frame_start_ticks + ms;  // may wrap; so may now
    for (;;) {
        const uint32_t now = platform->TickCount();
        if (now - frame_clock.frame_start_ticks >= ms) return now;
        platform->WaitTick(target);
    }
}

int DemoFrame() {
    if (scene_index > 6) scene_index = 6;
    if (scene_index < 0) scene_index = 0;

    StartFrameClock();

    frame_stats.frames += 1;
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

    if (debug_options.frame_pacing == 1) WaitFrameClock(FRAME_PACING_MS);
    frame_clock.frame_counter += 1;

    Platform* platform = CurrentPlatform();
    if (platform && platform->IsEscapeDown()) PostAppMessage(AppMessage::kDestroy);
    return 1;
}

int DemoShutdown() {
    ReleaseDisplay();
    if (Platform* platform = CurrentPlatform()) platform->EnableScreenSaver(true);
    if (!app_settings.no_sound) StopSoundtrack();
    return 1;
}

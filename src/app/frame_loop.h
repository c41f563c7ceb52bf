// One frame of the loop, its clock and pacing, and the shutdown after the loop.
#pragma once

#include <cstdint>

// Counted by DemoFrame for the end-of-run report; not read by the demo.
struct FrameStats {
    int32_t frames = 0;          // DemoFrame calls
    int32_t scene_a_frames = 0;  // of which scene A ran
    int32_t scene_b_frames = 0;  // of which scene B ran
};

extern FrameStats frame_stats;

// frame_start_ticks = the platform's tick count now.
void StartFrameClock();
// Spins until (now - frame_start_ticks) >= ms in unsigned 32-bit arithmetic,
// so a counter that wraps past 2^32 during the frame neither ends the wait
// early nor stalls it. Returns the last tick count read.
uint32_t WaitFrameClock(uint32_t ms);

// Runs, presents and paces one frame; posts destroy when Escape is down.
// Always 1.
int DemoFrame();
// Releases the display, switches the screen saver back on and stops the
// soundtrack unless the sound is off. Always 1.
int DemoShutdown();

// One frame of the loop, its clock and pacing, and the shutdown after the loop.
#pragma once

#include <cstdint>

#include "core/frame_clock.h"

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

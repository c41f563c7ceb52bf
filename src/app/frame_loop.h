// One frame of the loop, its clock and pacing, and the shutdown after the loop.
#pragma once

#include <cstdint>

#include "core/frame_clock.h"

// How closely frames start on their marks, FRAME_PACING_MS apart, and the CPU
// time the loop takes: gathered while `on` (-verbose), printed at the end.
struct PacingStats {
    bool on = false;
    int64_t first_start_ns = 0;
    int64_t previous_start_ns = 0;
    bool previous_waited = false;  // the previous frame ended before its mark
    int32_t paced_starts = 0;      // frame starts that followed a wait
    int64_t total_error_ns = 0;    // |start - mark| summed over those
    int64_t worst_error_ns = 0;
    int32_t long_frames = 0;  // frames that ran past their mark
    int64_t thread_cpu_start_ns = 0;
    int64_t process_cpu_start_ns = 0;
};

extern PacingStats pacing_stats;

// One line: the start error's mean and worst, and CPU use of the loop's
// thread and of the whole process since the first frame.
void PrintPacingReport();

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

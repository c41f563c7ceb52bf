// The browser's frame pacing. The page calls back once per animation frame
// (60, 120 or 144 times a second, or not at all while the tab is hidden) and
// the demo must run 40 frames a second of the run's time without ever
// waiting. The run's clock is the page's: it stands still while the demo is
// paused or the page hidden, so that picture and music stop and go on
// together. Demo frame n (from 0) is due at n x 25 ms on that clock.
//
// A device that keeps up runs one demo frame per 25 ms, at most one per
// animation frame. One that falls behind catches up: an animation frame runs
// the frames owed, within a time budget, and shows only the last (the others
// are drawn in full, since later frames build on their pixels). When even
// that leaves the picture too far behind, the clock is held back so that the
// music, which follows the clock, waits for the picture.
#pragma once

#include <cstdint>

struct FrameScheduler {
    int64_t frames_run = 0;    // demo frames run since the start
    double frame_cost_ms = 0;  // recent cost of one demo frame, a running mean
};

// Animation frames come at display-rate steps that do not add up to 25 ms
// exactly (3 x 8.333 at 120 Hz); this much short of the mark still counts.
inline constexpr double kFrameSchedulerSlackMs = 0.5;
// One animation frame spends at most about this long catching up, and runs at
// most this many demo frames, so that the page stays responsive.
inline constexpr double kCatchUpBudgetMs = 60.0;
inline constexpr int32_t kMaxCatchUpFrames = 8;
// The picture may trail the clock by this many frames (50 ms at 25 ms)
// before the clock is held back.
inline constexpr int32_t kMaxLagFrames = 2;

// Demo frames due by `run_ms` on the run's clock: frame 0 at once.
int64_t FramesDue(double run_ms, double period_ms);

// How many demo frames to run in this animation frame (0 when none is due);
// all but the last go unshown.
int32_t FramesToRun(const FrameScheduler& scheduler, double run_ms, double period_ms);

// Counts one demo frame run, which took `cost_ms`.
void CountFrameRun(FrameScheduler* scheduler, double cost_ms);

// After an animation frame's demo frames: how far to hold the run's clock
// back (ms, 0 for not at all) when the picture trails it by more than
// kMaxLagFrames, so that the next frame is due just now.
double ClockHoldBackMs(const FrameScheduler& scheduler, double run_ms, double period_ms);

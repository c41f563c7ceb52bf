// The browser's frame pacing. The page calls back once per animation frame
// (60, 120 or 144 times a second, or seldom while the tab is hidden) and the
// demo must run 40 frames a second of wall time without ever waiting: a demo
// frame runs when 25 ms have gathered, at most one per animation frame. A
// long gap (a hidden tab, a slow machine) is not paid back in a burst: at
// most one frame's worth is carried over, so the demo slows down instead.
#pragma once

struct FrameScheduler {
    double last_ms = 0;      // the previous animation frame's time
    double gathered_ms = 0;  // wall time gathered toward the next demo frame
    bool started = false;
};

// Animation frames come at display-rate steps that do not add up to 25 ms
// exactly (3 x 8.333 at 120 Hz); this much short of the period still counts.
inline constexpr double kFrameSchedulerSlackMs = 0.5;

// Called once per animation frame with the page's clock in milliseconds;
// true when a demo frame should run now. The first call always runs one.
bool ScheduleFrame(FrameScheduler* scheduler, double now_ms, double period_ms);

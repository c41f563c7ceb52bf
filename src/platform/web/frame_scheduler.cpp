#include "platform/web/frame_scheduler.h"

#include <algorithm>
#include <cmath>

int64_t FramesDue(double run_ms, double period_ms) {
    // A clock before the start (or one that stepped back) owes the first frame only.
    const double marks = std::floor((std::max(0.0, run_ms) + kFrameSchedulerSlackMs) / period_ms);
    return static_cast<int64_t>(marks) + 1;
}

int32_t FramesToRun(const FrameScheduler& scheduler, double run_ms, double period_ms) {
    const int64_t owed = FramesDue(run_ms, period_ms) - scheduler.frames_run;
    if (owed <= 0) return 0;
    // The first frame of a pass always runs; more only as the budget allows.
    const double cost = std::max(scheduler.frame_cost_ms, 1.0);
    const auto affordable =
        static_cast<int64_t>(std::max(1.0, std::floor(kCatchUpBudgetMs / cost)));
    return static_cast<int32_t>(std::min({owed, affordable, int64_t{kMaxCatchUpFrames}}));
}

void CountFrameRun(FrameScheduler* scheduler, double cost_ms) {
    scheduler->frames_run += 1;
    // A mean over about the last eight frames: a single slow frame moves it a little.
    scheduler->frame_cost_ms =
        scheduler->frame_cost_ms == 0
            ? cost_ms
            : scheduler->frame_cost_ms + (cost_ms - scheduler->frame_cost_ms) / 8;
}

double ClockHoldBackMs(const FrameScheduler& scheduler, double run_ms, double period_ms) {
    const int64_t lag = FramesDue(run_ms, period_ms) - scheduler.frames_run;
    if (lag <= kMaxLagFrames) return 0.0;
    // The next frame, number frames_run, is due at frames_run x period.
    return std::max(0.0, run_ms - static_cast<double>(scheduler.frames_run) * period_ms);
}

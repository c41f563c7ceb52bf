/*
 * Decides for each animation frame whether a demo frame is due, keeping all its state in the
 * caller's FrameScheduler.
 */
#include "platform/web/frame_scheduler.h"

#include <algorithm>

bool ScheduleFrame(FrameScheduler* scheduler, double now_ms, double period_ms) {
    if (!scheduler->started) {
        scheduler->started = true;
        scheduler->last_ms = now_ms;
        scheduler->gathered_ms = 0;
        return true;
    }
    // A clock that steps back gathers nothing.
    const double elapsed = std::max(0.0, now_ms - scheduler->last_ms);
    scheduler->last_ms = now_ms;
    scheduler->gathered_ms += elapsed;
    if (scheduler->gathered_ms + kFrameSchedulerSlackMs < period_ms) return false;
    // With a 25 ms period, 33 gathered leaves 8 and 500 leaves 25, not 475.
    scheduler->gathered_ms = std::min(scheduler->gathered_ms - period_ms, period_ms);
    return true;
}

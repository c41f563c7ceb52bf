#include "platform/web/frame_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPeriod = 25.0;

struct PacedRun {
    int64_t frames = 0;
    int32_t most_in_a_pass = 0;
    double worst_lag_ms = 0;  // how far the shown frame's mark trailed the run's clock
    double held_back_ms = 0;  // what the clock (and so the music) was held back in all
};

// `seconds` of wall time on a display of `hz` whose demo frames cost
// `frame_ms` each: an animation frame comes at the first vsync after the
// previous one's work.
PacedRun Play(double hz, double frame_ms, double seconds) {
    FrameScheduler scheduler;
    PacedRun run;
    const double vsync = 1000.0 / hz;
    double wall = 1000.0;  // the page's clock; the run starts at 1 s
    const double start = wall;
    while (wall - start < seconds * 1000.0) {
        const double clock = wall - start - run.held_back_ms;
        const int32_t frames = FramesToRun(scheduler, clock, kPeriod);
        for (int32_t i = 0; i < frames; ++i) CountFrameRun(&scheduler, frame_ms);
        run.most_in_a_pass = std::max(run.most_in_a_pass, frames);
        wall += frames * frame_ms;
        const double after = wall - start - run.held_back_ms;
        const double back = ClockHoldBackMs(scheduler, after, kPeriod);
        run.held_back_ms += back;
        const double shown_mark = static_cast<double>(scheduler.frames_run - 1) * kPeriod;
        run.worst_lag_ms = std::max(run.worst_lag_ms, after - back - shown_mark);
        wall = (std::floor((wall - start) / vsync + 1e-9) + 1.0) * vsync + start;
    }
    run.frames = scheduler.frames_run;
    return run;
}

TEST(FrameScheduler, ADeviceThatKeepsUpRunsFortyFramesASecondOnePerAnimationFrame) {
    for (const double hz : {60.0, 75.0, 120.0, 144.0, 240.0}) {
        const PacedRun run = Play(hz, 3.0, 10.0);
        EXPECT_NEAR(static_cast<double>(run.frames), 400, 1) << hz << " Hz";
        EXPECT_EQ(run.most_in_a_pass, 1) << hz << " Hz";
        EXPECT_EQ(run.held_back_ms, 0.0) << hz << " Hz";
        EXPECT_LT(run.worst_lag_ms, kPeriod + 1000.0 / hz) << hz << " Hz";
    }
}

// A display slower than 40 Hz, or frames that cost more than an animation
// frame leaves, still keep the run's pace, running frames unshown where needed.
TEST(FrameScheduler, ASlowDeviceCatchesUpAndStaysInStep) {
    struct Case {
        double hz;
        double frame_ms;
    };
    for (const Case c : {Case{30, 3}, Case{60, 14}, Case{60, 22}, Case{144, 20}}) {
        const PacedRun run = Play(c.hz, c.frame_ms, 20.0);
        EXPECT_NEAR(static_cast<double>(run.frames), 800, 2)
            << c.hz << " Hz, " << c.frame_ms << " ms";
        EXPECT_EQ(run.held_back_ms, 0.0) << c.hz << " Hz, " << c.frame_ms << " ms";
        EXPECT_LT(run.worst_lag_ms, 100.0) << c.hz << " Hz, " << c.frame_ms << " ms";
    }
}

// Frames that cost more than 25 ms cannot keep the pace: the clock waits for
// the picture instead of letting it fall ever further behind.
TEST(FrameScheduler, ADeviceTooSlowForThePaceHoldsTheClockBack) {
    const PacedRun run = Play(60, 40.0, 20.0);
    EXPECT_LT(run.frames, 520);
    EXPECT_GT(run.held_back_ms, 5000.0);
    EXPECT_LT(run.worst_lag_ms, 100.0);
    EXPECT_EQ(run.most_in_a_pass, 1);
}

TEST(FrameScheduler, AClockThatStandsStillOrStepsBackRunsNothing) {
    FrameScheduler scheduler;
    EXPECT_EQ(FramesToRun(scheduler, 0.0, kPeriod), 1);  // the first frame at once
    CountFrameRun(&scheduler, 3.0);
    // Paused (or hidden) at 10 ms for as long as it takes: nothing more.
    for (int pass = 0; pass < 100; ++pass) EXPECT_EQ(FramesToRun(scheduler, 10.0, kPeriod), 0);
    EXPECT_EQ(FramesToRun(scheduler, -500.0, kPeriod), 0);
    EXPECT_EQ(FramesToRun(scheduler, 24.6, kPeriod), 1);  // within the slack of the mark
    EXPECT_EQ(ClockHoldBackMs(scheduler, 10.0, kPeriod), 0.0);
}

TEST(FrameScheduler, CatchingUpIsBoundedByTheBudgetAndTheFrameCap) {
    FrameScheduler scheduler;
    CountFrameRun(&scheduler, 10.0);
    // 2 s owed: as many frames of 10 ms as the budget holds.
    EXPECT_EQ(FramesToRun(scheduler, 2000.0, kPeriod), static_cast<int32_t>(kCatchUpBudgetMs / 10));
    FrameScheduler cheap;
    CountFrameRun(&cheap, 0.5);
    EXPECT_EQ(FramesToRun(cheap, 2000.0, kPeriod), kMaxCatchUpFrames);
    // Owed far more than the lag allows: hold back to the next frame's mark.
    EXPECT_DOUBLE_EQ(ClockHoldBackMs(cheap, 2000.0, kPeriod), 2000.0 - 25.0);
}

}  // namespace

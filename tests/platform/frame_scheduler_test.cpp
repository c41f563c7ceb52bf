#include "platform/web/frame_scheduler.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod = 25.0;

// Demo frames run over `seconds` of animation frames every `step_ms`.
int FramesOver(FrameScheduler* scheduler, double* now, double step_ms, double seconds) {
    int frames = 0;
    for (const double end = *now + seconds * 1000.0; *now < end; *now += step_ms) {
        if (ScheduleFrame(scheduler, *now, kPeriod)) frames += 1;
    }
    return frames;
}

TEST(FrameScheduler, FortyFramesASecondAtEveryDisplayRateThatAllows) {
    struct Case {
        double hz;
        int expected;  // demo frames in 10 s
    };
    const Case cases[] = {{60, 400}, {75, 400}, {120, 400}, {144, 400}, {240, 400}, {30, 300}};
    for (const Case& c : cases) {
        FrameScheduler scheduler;
        double now = 1000.0;
        const int frames = FramesOver(&scheduler, &now, 1000.0 / c.hz, 10.0);
        EXPECT_NEAR(frames, c.expected, 1) << c.hz << " Hz";
    }
}

TEST(FrameScheduler, AtMostOneFramePerAnimationFrameAndNoBurstAfterAGap) {
    FrameScheduler scheduler;
    double now = 0.0;
    FramesOver(&scheduler, &now, 1000.0 / 60.0, 1.0);
    // The tab was hidden for 5 s: one call, one frame.
    now += 5000.0;
    EXPECT_TRUE(ScheduleFrame(&scheduler, now, kPeriod));
    // Then at most one more frame is owed; the next second runs at the usual rate.
    const int frames = FramesOver(&scheduler, &now, 1000.0 / 60.0, 1.0);
    EXPECT_LE(frames, 41);
    EXPECT_GE(frames, 39);
}

TEST(FrameScheduler, AClockThatStepsBackRunsNothingExtra) {
    FrameScheduler scheduler;
    EXPECT_TRUE(ScheduleFrame(&scheduler, 500.0, kPeriod));  // the first call runs one
    EXPECT_FALSE(ScheduleFrame(&scheduler, 100.0, kPeriod));
    EXPECT_FALSE(ScheduleFrame(&scheduler, 116.0, kPeriod));
    EXPECT_TRUE(ScheduleFrame(&scheduler, 126.0, kPeriod));
}

}  // namespace

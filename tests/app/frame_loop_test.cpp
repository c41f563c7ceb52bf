/*
 * Tests the frame clock and the shell's frame loop on virtual time. The FrameClock tests install
 * their own platform with SetCurrentPlatform and must take it out again before it is destroyed.
 * The FrameLoop tests start the shell first, put a hook into fake_demo as the scene's work, call
 * DemoFrame and then compare the clock, the counters and the pixels with their values before the
 * frame.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace {

// A clock that moves on by itself: each read returns the next millisecond, as
// a real counter seen by a spinning wait does. The wait does not jump it.
class SpinningClock : public HeadlessPlatform {
public:
    // Time passes only by being read: the value returned is the one before the step, and reads
    // counts how often the code under test looked.
    uint32_t TickCount() override {
        reads += 1;
        return now++;
    }
    // Does nothing, so WaitFrameClock has to reach the end of the frame by reading the counter
    // again and again.
    void WaitTick(uint32_t /*target*/) override {}
    uint32_t now = 0;
    int reads = 0;
};

TEST(FrameClock, WaitCoversTheFrameAcrossTheCounterWrap) {
    // From 0xFFFFFFE0 a 25 ms frame ends at 0xFFFFFFF9, just short of the wrap. From 0xFFFFFFF0 it
    // ends at 9, and from 0xFFFFFFFF at 24, so a plain comparison of end and current time would go
    // wrong.
    const uint32_t starts[] = {0u, 1000u, 0xFFFFFFE0u, 0xFFFFFFF0u, 0xFFFFFFFFu};
    for (uint32_t start : starts) {
        SpinningClock clock;
        SetCurrentPlatform(&clock);
        clock.now = start;
        StartFrameClock();
        EXPECT_EQ(frame_clock.frame_start_ticks, start);
        const uint32_t end = WaitFrameClock(25);
        EXPECT_EQ(end, start + 25u) << start;  // unsigned: wraps past 2^32
        // One read by StartFrameClock gives start; the 25 reads of the wait give start + 1 to
        // start + 25. One more would mean that the wait ran too long.
        EXPECT_EQ(clock.reads, 1 + 25) << start;
        // The clock dies at the end of this pass, so the current platform must not keep pointing
        // to it.
        SetCurrentPlatform(nullptr);
    }
}

// The end is the later of start + 25 and the time already reached: 100 + 10 waits until 125, but
// 100 + 30 stays at 130. Across the wrap, 0xFFFFFFF0 + 40 stays at 0x18.
TEST(FrameClock, HeadlessWaitJumpsToTheEndOfTheFrame) {
    HeadlessPlatform platform;
    SetCurrentPlatform(&platform);
    const struct {
        uint32_t start, elapsed, expected_end;
    } cases[] = {
        {0, 0, 25},          {100, 10, 125},       {100, 25, 125},          {100, 30, 130},
        {0xFFFFFFF0u, 0, 9}, {0xFFFFFFF0u, 20, 9}, {0xFFFFFFF0u, 40, 0x18},
    };
    for (const auto& c : cases) {
        platform.SetTicks(c.start);
        StartFrameClock();
        platform.SetTicks(c.start + c.elapsed);
        EXPECT_EQ(WaitFrameClock(25), c.expected_end) << c.start << "+" << c.elapsed;
        EXPECT_EQ(platform.TickCount(), c.expected_end);
    }
    SetCurrentPlatform(nullptr);
}

using FrameLoop = ShellTest;

// Scene work that takes `ms` on the virtual clock.
void TakeTime(HeadlessPlatform* platform, uint32_t ms) {
    platform->SetTicks(platform->TickCount() + ms);
}

TEST_F(FrameLoop, PacingMakesEveryFrameLastAtLeast25Ms) {
    // With pacing 1 a frame takes the render time or 25 ms, whichever is longer. With -1 or 0 it
    // takes just the render time.
    const struct {
        int32_t pacing;
        uint32_t render_ms;
        uint32_t frame_ms;
    } cases[] = {{1, 0, 25}, {1, 10, 25}, {1, 30, 30}, {-1, 10, 10}, {0, 0, 0}};
    Start("-w -ns");
    for (const auto& c : cases) {
        debug_options.frame_pacing = c.pacing;
        fake_demo.scene_a = [&] { TakeTime(&platform_, c.render_ms); };
        for (int i = 0; i < 3; ++i) {
            const uint32_t before = platform_.TickCount();
            DemoFrame();
            EXPECT_EQ(platform_.TickCount() - before, c.frame_ms)
                << "pacing " << c.pacing << ", render " << c.render_ms;
        }
    }
}

// The index is clamped to 0 to 6 and the clamped value is written back to scene_index. From 2 to 6
// neither scene runs, but the frame still counts.
TEST_F(FrameLoop, SceneIndexIsClampedAndOnlyZeroAndOneRunAScene) {
    const struct {
        int32_t set;
        int32_t clamped;
        int a_calls, b_calls;
    } cases[] = {{-1, 0, 1, 0}, {0, 0, 1, 0}, {1, 1, 0, 1},         {2, 2, 0, 0},
                 {6, 6, 0, 0},  {7, 6, 0, 0}, {INT32_MIN, 0, 1, 0}, {INT32_MAX, 6, 0, 0}};
    Start("-w -ns");
    for (const auto& c : cases) {
        fake_demo.scene_a_calls = fake_demo.scene_b_calls = 0;
        // These counters run on from row to row, so each row checks the difference over its own
        // frame.
        const int32_t counter = frame_clock.frame_counter;
        const int32_t presented = platform_.presented_frames();
        const uint32_t ticks = platform_.TickCount();
        scene_index = c.set;
        EXPECT_EQ(DemoFrame(), 1);
        EXPECT_EQ(scene_index, c.clamped) << c.set;
        EXPECT_EQ(fake_demo.scene_a_calls, c.a_calls) << c.set;
        EXPECT_EQ(fake_demo.scene_b_calls, c.b_calls) << c.set;
        // Every index still presents, paces and counts.
        EXPECT_EQ(platform_.presented_frames(), presented + 1) << c.set;
        EXPECT_EQ(platform_.TickCount() - ticks, 25u) << c.set;
        EXPECT_EQ(frame_clock.frame_counter, counter + 1) << c.set;
    }
}

TEST_F(FrameLoop, AFrameEndsUnlockedAndPresentedEvenIfTheSceneLeftTheLock) {
    Start("-w -ns");
    fake_demo.scene_a = [] {
        LockBackBuffer();
        frame_buffer.pixels[0] = 0x4321;
    };
    DemoFrame();
    EXPECT_EQ(frame_buffer.pixels, nullptr);
    // A count of exactly 1 also shows that Start presents no frame itself.
    EXPECT_EQ(platform_.presented_frames(), 1);
    EXPECT_EQ(display_state.back_surface->pixels[0], 0x4321);
}

// The scene fills the picture and draws "text" over the centre after
// unlocking; the crosshair must still be on top of both.
TEST_F(FrameLoop, CrosshairIsDrawnLastOverSceneAndText) {
    Start("-w -ns -resolution=320x240");
    // The 40 x 40 block drawn at (140, 100) covers x 140 to 179 and y 100 to 139. The area checked
    // around (160, 120) lies wholly inside it, so each pixel there without crosshair must be
    // 0x5555.
    Surface* text = CreateOffscreenSurface(40, 40, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    FillSurface(text, 0x5555, nullptr);
    fake_demo.scene_a = [text] {
        LockBackBuffer();
        for (int32_t i = 0; i < 320 * 240; ++i) frame_buffer.pixels[i] = 0x1234;
        UnlockBackBuffer();
        BlitSurfaceKeyed(display_state.back_surface, 140, 100, text);
    };
    for (const int32_t crosshair : {1, -1, 0}) {
        debug_options.crosshair = crosshair;
        DemoFrame();
        Surface* back = display_state.back_surface;
        const int32_t cx = 160, cy = 120;
        // The longest arm is 4 pixels, so checking 6 on each side also catches a crosshair drawn
        // too large.
        for (int32_t y = cy - 6; y <= cy + 6; ++y) {
            for (int32_t x = cx - 6; x <= cx + 6; ++x) {
                uint16_t expected = 0x5555;
                if (crosshair == 1) {
                    const bool black = (y == cy && x >= cx - 4 && x <= cx + 4) ||
                                       (x == cx && y >= cy - 4 && y <= cy + 4);
                    // The white part is not symmetric: upwards it reaches 1 pixel, downwards 2. So
                    // (160, 118) is black but (160, 122) is white. White is tested last because it
                    // overlies black.
                    const bool white = (y == cy && x >= cx - 2 && x <= cx + 2) ||
                                       (x == cx && y >= cy - 1 && y <= cy + 2);
                    if (black) expected = 0x0000;
                    if (white) expected = 0xFFFF;
                }
                ASSERT_EQ(SurfacePixel(back, x, y), expected)
                    << "crosshair " << crosshair << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(SurfacePixel(back, 0, 0), 0x1234);
    }
    ReleaseSurface(text);
}

TEST_F(FrameLoop, ShutdownReleasesTheDisplayAndStopsTheSoundUnlessOff) {
    for (const bool no_sound : {false, true}) {
        Start(no_sound ? "-w -ns" : "-w");
        // Switched off first, so that finding it on afterwards proves DemoShutdown did it.
        platform_.EnableScreenSaver(false);
        fake_demo.stop_calls = 0;
        EXPECT_EQ(DemoShutdown(), 1);
        // DemoShutdown was called directly here, so the test itself has to mark the run as over.
        running_ = false;
        EXPECT_EQ(display_state.back_surface, nullptr);
        EXPECT_TRUE(platform_.screen_saver_on());
        EXPECT_EQ(fake_demo.stop_calls, no_sound ? 0 : 1);
    }
}

}  // namespace

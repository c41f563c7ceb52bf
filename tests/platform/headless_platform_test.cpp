/*
 * Checks the headless platform, whose clock, events, Escape key, cursor and screen saver are plain
 * state that a test sets and reads back. Each test builds its own HeadlessPlatform, so nothing
 * carries over between tests. Within a test the order of calls matters, because an expectation
 * reads what the calls before it left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"

namespace {

TEST(HeadlessPlatform, ClockStandsStillUntilTheWaitMovesIt) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.TickCount(), 0u);
    EXPECT_EQ(platform.TickCount(), 0u);
    platform.WaitTick(25);
    EXPECT_EQ(platform.TickCount(), 25u);
    platform.SetTicks(0xFFFFFFF0u);
    // The clock stands 16 ticks short of 2^32, so 25 more end at 9. The target is then numerically
    // smaller than the counter, and a plain "target greater than now" test would leave the clock
    // where it was.
    platform.WaitTick(0xFFFFFFF0u + 25u);  // the target wraps past 2^32
    EXPECT_EQ(platform.TickCount(), 9u);
}

TEST(HeadlessPlatform, MessageBoxesPrintTheirTextAndTakeTheDefaultAnswer) {
    HeadlessPlatform platform;
    // Capturing has to start before the first box, since the text goes to stderr at the moment of
    // the call.
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform.ShowMessageBox("Full screen?", "Title", MessageBoxKind::kYesNo),
              MessageBoxAnswer::kNo);
    EXPECT_EQ(platform.ShowMessageBox("Help.", "Title", MessageBoxKind::kOk),
              MessageBoxAnswer::kOk);
    EXPECT_EQ(platform.ShowMessageBox("Bad.", "Title", MessageBoxKind::kOkError),
              MessageBoxAnswer::kOk);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[Title] Full screen?"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[Title] Help."), std::string::npos) << printed;
    EXPECT_NE(printed.find("[Title] Bad."), std::string::npos) << printed;
    // An assertion that ends the test here, because the lines below index the vector and would
    // read past its end if a box had not been recorded.
    ASSERT_EQ(platform.message_boxes().size(), 3u);
    EXPECT_EQ(platform.message_boxes()[0].kind, MessageBoxKind::kYesNo);
    EXPECT_EQ(platform.message_boxes()[1].caption, "Title");
}

TEST(HeadlessPlatform, PresentNeedsAnOpenOutput) {
    HeadlessPlatform platform;
    // Two 16-bit pixels make a row of 4 bytes, which is the pitch passed below.
    const uint16_t pixels[4] = {};
    EXPECT_FALSE(platform.Present(pixels, 4, 2, 2));
    ASSERT_TRUE(platform.OpenWindow("t", 2, 2, true));
    EXPECT_TRUE(platform.Present(pixels, 4, 2, 2));
    EXPECT_FALSE(platform.Present(nullptr, 4, 2, 2));
    // The count covers successful calls alone: the one before the window opened and the one with
    // null pixels add nothing.
    EXPECT_EQ(platform.presented_frames(), 1);
    const OutputGeometry g = platform.Geometry();
    EXPECT_EQ(g.desktop_width, 2);
    EXPECT_EQ(g.client_offset_x, 0);
    platform.CloseWindow();
    EXPECT_FALSE(platform.Present(pixels, 4, 2, 2));
}

TEST(HeadlessPlatform, EventsCursorScreenSaverAndSilentSound) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.PollEvent(), PlatformEvent::kNone);
    platform.PostQuitEvent();
    EXPECT_EQ(platform.PollEvent(), PlatformEvent::kQuit);
    // The quit event is handed out once; after that the queue is empty again.
    EXPECT_EQ(platform.PollEvent(), PlatformEvent::kNone);

    EXPECT_FALSE(platform.IsEscapeDown());
    platform.SetEscapeDown(true);
    EXPECT_TRUE(platform.IsEscapeDown());

    platform.ShowCursor(false);
    platform.ShowCursor(false);
    platform.ShowCursor(true);
    EXPECT_EQ(platform.cursor_count(), -1);  // hidden twice, shown once: still hidden
    platform.WarpCursor(320, 240);
    EXPECT_EQ(platform.cursor_x(), 320);
    EXPECT_EQ(platform.cursor_y(), 240);

    platform.EnableScreenSaver(false);
    EXPECT_FALSE(platform.screen_saver_on());
    platform.EnableScreenSaver(true);
    EXPECT_TRUE(platform.screen_saver_on());

    EXPECT_TRUE(platform.OpenAudio(44100));
    EXPECT_TRUE(platform.OpenSilentAudio(44100));
    // Succeeds without a file at that path, unlike the SDL platform, which reports failure for a
    // missing file.
    EXPECT_TRUE(platform.PlayMusicFile("/nonexistent.mp3"));
    platform.StopMusic();
    platform.CloseAudio();
}

}  // namespace

// Starts the shell on a headless platform with the scripted demo and cleans
// the process-wide state up afterwards.
#pragma once

#include <gtest/gtest.h>

#include "app/app_main.h"
#include "app/frame_loop.h"
#include "core/app_messages.h"
#include "core/settings.h"
#include "display/display.h"
#include "fake_demo.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_demo = FakeDemo{};
        debug_options = DebugOptions{};
        platform_.SetEchoMessageBoxes(false);
    }
    void TearDown() override {
        if (running_) AppFinish();
        ReleaseDisplay();
        SetCurrentPlatform(nullptr);
        ClearAppMessages();
        debug_options = DebugOptions{};
        fake_demo = FakeDemo{};
    }

    // AppStart on platform_; expects the loop to be wanted.
    void Start(const char* command_line) {
        ASSERT_EQ(AppStart(command_line, &platform_), kAppKeepRunning);
        running_ = true;
    }
    // Runs passes until the loop ends (at most `limit`); returns the passes run.
    int RunToEnd(int limit = 1000) {
        int passes = 0;
        while (passes < limit && AppLoopPass()) ++passes;
        return passes;
    }
    int Finish() {
        running_ = false;
        return AppFinish();
    }

    HeadlessPlatform platform_;
    bool running_ = false;
};

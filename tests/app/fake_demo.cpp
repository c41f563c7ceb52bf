/*
 * Works through the global fake_demo, which tests read and change; only DemoInit does more,
 * opening the display from app_settings.
 */
#include "fake_demo.h"

#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "display/display.h"

FakeDemo fake_demo;

int DemoInit() {
    fake_demo.init_calls += 1;
    InitDisplay(app_settings.screen_width, app_settings.screen_height, 16, app_settings.windowed);
    scene_index = 0;
    return 1;
}

void RunSceneA() {
    fake_demo.scene_a_calls += 1;
    // Calling an empty std::function throws, so a scene without a hook is only counted.
    if (fake_demo.scene_a) fake_demo.scene_a();
}

void RunSceneB() {
    fake_demo.scene_b_calls += 1;
    if (fake_demo.scene_b) fake_demo.scene_b();
}

void StopSoundtrack() { fake_demo.stop_calls += 1; }

std::string DescribeMissingData() { return fake_demo.missing_data; }

DemoLength CountDemoFrames() { return fake_demo.length; }

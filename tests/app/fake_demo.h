// A scripted demo for the shell's tests: counts its calls and runs whatever a
// test asks for inside the scenes.
#pragma once

#include <functional>
#include <string>

#include "demo/demo.h"

struct FakeDemo {
    int init_calls = 0;
    int scene_a_calls = 0;
    int scene_b_calls = 0;
    int stop_calls = 0;
    std::function<void()> scene_a;
    std::function<void()> scene_b;
    std::string missing_data;    // what DescribeMissingData says
    DemoLength length{100, 50};  // what CountDemoFrames says
};

extern FakeDemo fake_demo;

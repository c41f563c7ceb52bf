// A scratch data directory and the demo's process-wide state, set up for one
// test and put back afterwards (the float mode included: DemoInit changes it).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_messages.h"
#include "core/data_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo_state.h"
#include "demo/float_mode.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"

// Records the audio calls of the soundtrack; the device can be made to fail.
class AudioRecorder : public HeadlessPlatform {
public:
    bool OpenAudio(int frequency) override {
        // Recorded before the result is known, so a failed attempt shows up too. With device_works
        // false, a start-up that falls back to silence leaves "open 44100" followed by "silent
        // 44100".
        calls.push_back("open " + std::to_string(frequency));
        return device_works;
    }
    bool OpenSilentAudio(int frequency) override {
        calls.push_back("silent " + std::to_string(frequency));
        // Succeeds regardless of device_works, which governs the real device alone.
        return true;
    }
    bool PlayMusicFile(const char* path) override {
        calls.push_back(std::string("play ") + path);
        return true;
    }
    void StopMusic() override { calls.push_back("stop"); }
    void CloseAudio() override { calls.push_back("close"); }

    bool device_works = true;
    // In call order. Starts empty for each test, because the test framework builds a new fixture
    // object, and with it a new recorder, every time.
    std::vector<std::string> calls;
};

// One triangle in the model format, untextured, matte.
inline constexpr char kTriangleModel[] =
    "PolH V0.06 Id 1 Parent 0 Size 00000100\n"
    "Name Tri,1\n"
    "center 0 0 0\n"
    "x axis 1 0 0\n"
    "y axis 0 1 0\n"
    "z axis 0 0 1\n"
    "Transform\n"
    "1 0 0 0\n"
    "0 1 0 0\n"
    "0 0 1 0\n"
    "0 0 0 1\n"
    "World Vertices 3\n"
    "0 0 0\n"
    "10 0 0\n"
    "0 10 0\n"
    "Texture Vertices 1\n"
    "0 0\n"
    "Faces 1\n"
    "Face verts 3 flags 0 mat 0\n"
    "<0,0> <1,0> <2,0>\n"
    "Mat1 V0.06 Id 1 Parent 0 Size 00000094\n"
    "mat# 0\n"
    "shader: phong  facet: auto40\n"
    "rgb 0.5,0.25,1\n"
    "alpha 1  ka 0.1  ks 0.1  exp 0  ior 1\n"
    "Shader class: color\n"
    "Shader name: \"plain color\" (plain)\n"
    "Shader class: transparency\n"
    "Shader name: \"none\" (none)\n"
    "Shader class: reflectance\n"
    "Shader name: \"matte\" (matte)\n"
    "END  V1.00 Id 0 Parent 0 Size        0\n";

// Lets a test change the globals freely: SetUp saves the caller's values before replacing them,
// and TearDown puts them back. Tests add files and adjust app_settings after SetUp and before they
// call the demo.
class DemoFixture : public testing::Test {
protected:
    void SetUp() override {
        // All the saving comes before the first change below; a value saved later would restore
        // the test's own setting.
        saved_mode_ = GetFloatMode();
        saved_platform_ = CurrentPlatform();
        saved_data_dir_ = data_dir;
        saved_settings_ = app_settings;
        saved_debug_ = debug_options;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run in parallel processes out
        // of each other's directory.
        data_ = testing::TempDir() + "kestrel_demo_data_" + std::to_string(getpid()) + "_" +
                info->test_suite_name() + "_" + info->name();
        // An earlier run that was killed may have left files under the same name, and tests of
        // missing data depend on an empty folder.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ + "/3d");
        std::filesystem::create_directories(data_ + "/cam");
        data_dir = data_;
        platform_.SetEchoMessageBoxes(false);
        // The global now points into this fixture, so TearDown has to put the old platform back
        // before the object is destroyed.
        SetCurrentPlatform(&platform_);
        app_settings = AppSettings{};
        app_settings.screen_width = 320;
        app_settings.screen_height = 240;
        app_settings.windowed = 1;
        // Sound is off unless a test asks for it, so the recorder normally stays empty.
        app_settings.no_sound = true;
        debug_options = DebugOptions{};
        // The scene index and the clock are not saved; they are set to their defaults here and
        // again in TearDown.
        scene_index = 0;
        frame_clock = FrameClock{};
        ClearAppMessages();
        ResetDemoState();
    }
    void TearDown() override {
        // Without this, later tests in the same process would go on with the truncating
        // conversions that DemoInit switches on.
        SetFloatMode(saved_mode_);
        SetCurrentPlatform(saved_platform_);
        data_dir = saved_data_dir_;
        app_settings = saved_settings_;
        debug_options = saved_debug_;
        scene_index = 0;
        frame_clock = FrameClock{};
        ClearAppMessages();
        ResetDemoState();
        std::filesystem::remove_all(data_);
    }

    // Writes a file under the scratch data directory (name relative to it).
    void WriteData(const std::string& name, const std::string& text) {
        // Binary mode keeps image bytes and line ends as given. The folder has to exist already:
        // SetUp makes 3d and cam, so a test that needs 2d or sfx creates it first.
        std::FILE* file = std::fopen((data_ + "/" + name).c_str(), "wb");
        // A fatal failure leaves only this helper; the calling test carries on.
        ASSERT_NE(file, nullptr) << name;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    // A track of count keys, all at one place, with the given speed.
    static std::string StillTrack(int count, float x, float y, float z, float speed) {
        std::string text;
        char line[200];
        for (int k = 0; k < count; ++k) {
            // The position never changes, so count and speed alone set the running time: at speed
            // 0.5 each segment lasts two frames, and key 32 is first used on frame 32 x 2 + 1 =
            // 65.
            std::snprintf(line, sizeof line, "0, 0, 0;\t%g, %g, %g;\t0, 0, 0;\t146.5;\t%g;\n", x, y,
                          z, speed);
            text += line;
        }
        return text;
    }

    AudioRecorder platform_;
    std::string data_;

private:
    uint32_t saved_mode_ = 0;
    Platform* saved_platform_ = nullptr;
    std::string saved_data_dir_;
    AppSettings saved_settings_;
    DebugOptions saved_debug_;
};

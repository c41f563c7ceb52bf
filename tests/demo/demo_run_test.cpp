// The whole demo, headless, on the generated data: it ends by itself with exit
// status 0 after the frame counts its timelines give, and plays the same
// pictures on every run.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "core/data_path.h"
#include "demo/demo.h"
#include "demo_frames.h"

namespace {

const std::string kProgram = KESTREL_BINARY_DIR "/bin/kestrel";
const std::string kData = KESTREL_BINARY_DIR "/bin/data";

// The program with its options, followed by the generated data's folder.
ProgramResult RunDemo(std::vector<std::string> options) {
    options.insert(options.begin(), kProgram);
    options.push_back("-data=" + kData);
    return RunProgram(options);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoRunTest, WholeDemoEndsByItselfAndRepeatsItsPictures) {
    if (!PathExists(kProgram) || !PathExists(kData + "/cam/scene1.trk")) {
        GTEST_SKIP() << "needs " << kProgram << " and the generated data in " << kData;
    }
    // The count ahead of the run (the recorder's progress bar) must be the run's.
    data_dir = kData;
    const DemoLength length = CountDemoFrames();
    const int scene_a = length.scene_a_frames;
    ASSERT_GT(scene_a, 0) << "the scene A track never passes key 31";
    EXPECT_EQ(length.scene_b_frames, kSceneBFrames);

    // Pictures in scene A and in scene B; a second, shorter run must repeat them.
    const int shots[] = {scene_a / 2, scene_a + 300};
    // Named by process, so that runs of this test in other build trees don't collide.
    const std::string dir = testing::TempDir() + "kestrel_demo_" + std::to_string(getpid()) + "_";
    auto shot_option = [&](const std::string& tag, int frame) {
        const std::string number = std::to_string(frame);
        return "-shot=" + number + ":" + dir + "kestrel_demo_" + tag + "_" + number + ".png";
    };
    auto shot_options = [&](const std::string& tag) {
        std::vector<std::string> options = {"-headless", "-w"};
        for (int frame : shots) options.push_back(shot_option(tag, frame));
        return options;
    };

    for (int frame : shots) {  // no pictures left over from an earlier run
        for (const char* tag : {"full", "again"}) {
            std::remove(
                (dir + "kestrel_demo_" + tag + "_" + std::to_string(frame) + ".png").c_str());
        }
    }
    // Both runs side by side.
    std::future<ProgramResult> full_run =
        std::async(std::launch::async, [&] { return RunDemo(shot_options("full")); });
    std::vector<std::string> short_options = shot_options("again");
    short_options.push_back("-frames=" + std::to_string(scene_a + 300));
    const ProgramResult again = RunDemo(short_options);
    const ProgramResult full = full_run.get();

    EXPECT_EQ(full.status, 0) << full.output;
    const std::string expected = "frames: " + std::to_string(scene_a + kSceneBFrames) +
                                 " (scene A: " + std::to_string(scene_a) +
                                 ", scene B: " + std::to_string(kSceneBFrames) + ")";
    EXPECT_NE(full.output.find(expected), std::string::npos) << "expected " << expected << "\n"
                                                             << full.output;
    EXPECT_EQ(again.status, 0) << again.output;
    for (int frame : shots) {
        const std::string a = ReadFile(dir + "kestrel_demo_full_" + std::to_string(frame) + ".png");
        const std::string b =
            ReadFile(dir + "kestrel_demo_again_" + std::to_string(frame) + ".png");
        EXPECT_FALSE(a.empty()) << frame;
        EXPECT_TRUE(a == b) << "frame " << frame << " differs between two runs";
        for (const char* tag : {"full", "again"}) {
            std::remove(
                (dir + "kestrel_demo_" + tag + "_" + std::to_string(frame) + ".png").c_str());
        }
    }
}

}  // namespace

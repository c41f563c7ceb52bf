// The whole program on the scalar reference engine (-scalar) and on the fast
// paths draws the same frames: both scenes, two resolutions, a picture every
// 50 frames through the first 2300 (scene A's whole track and the start of
// scene B), compared byte for byte.
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/program_runner.h"

namespace {

// Runs the program four times side by side, once per engine at each of two resolutions, then
// compares the PNG shots the runs leave on disk. The run list holds scalar and fast neighbours,
// and the comparison walks it in steps of two, so the order in which it is filled matters. No shot
// is read until every run has exited with status 0 and its frame counts have been checked.
const std::string kProgram = KESTREL_BINARY_DIR "/bin/kestrel";
const std::string kData = KESTREL_BINARY_DIR "/bin/data";
// Shots start at frame 1, so they fall on 1, 51, 101 and so on up to 2251: 46 pictures per run.
constexpr int kFrames = 2300, kEvery = 50;

// A file that cannot be opened yields an empty string, not an error, so callers have to test for
// emptiness.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EnginePaths, ScalarAndFastPathsDrawTheSameFrames) {
    if (!PathExists(kProgram) || !PathExists(kData + "/cam/scene1.trk")) {
        GTEST_SKIP() << "needs " << kProgram << " and the data in " << kData;
    }
    // This is a prefix for file names, not a directory to create. The process id keeps test
    // processes running at the same time off each other's shots.
    const std::string dir = testing::TempDir() + "kestrel_paths_" + std::to_string(getpid()) + "_";
    const auto shot = [&](const std::string& tag, int frame) {
        return dir + tag + "_" + std::to_string(frame) + ".png";
    };
    struct Run {
        std::string resolution;
        bool scalar;
        std::string Tag() const { return resolution + (scalar ? "_scalar" : "_fast"); }
    };
    std::vector<Run> runs;
    // Gives 320x240 scalar, 320x240 fast, 640x480 scalar, 640x480 fast: an even index is the
    // scalar run and the next one is its fast partner.
    for (const char* resolution : {"320x240", "640x480"}) {
        for (bool scalar : {true, false}) runs.push_back(Run{resolution, scalar});
    }
    std::vector<std::future<ProgramResult>> results;
    for (const Run& run : runs) {
        std::vector<std::string> args = {kProgram,
                                         "-headless",
                                         "-w",
                                         "-ns",
                                         "-resolution=" + run.resolution,
                                         "-frames=" + std::to_string(kFrames),
                                         "-data=" + kData};
        if (run.scalar) args.push_back("-scalar");
        for (int frame = 1; frame <= kFrames; frame += kEvery) {
            args.push_back("-shot=" + std::to_string(frame) + ":" + shot(run.Tag(), frame));
        }
        // The lambda copies args because the vector dies at the end of this iteration while the
        // thread may still be using it.
        results.push_back(std::async(std::launch::async, [args] { return RunProgram(args); }));
    }
    // If an ASSERT returns early here, the futures left over still wait for their runs as they are
    // destroyed.
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProgramResult result = results[i].get();
        ASSERT_EQ(result.status, 0) << runs[i].Tag() << "\n" << result.output;
        int total = 0, scene_a = 0, scene_b = 0;
        const size_t at = result.output.find("frames: ");
        ASSERT_NE(at, std::string::npos) << result.output;
        ASSERT_EQ(std::sscanf(result.output.c_str() + at, "frames: %d (scene A: %d, scene B: %d)",
                              &total, &scene_a, &scene_b),
                  3);
        EXPECT_GE(scene_b, 200) << "the frames reach too little of scene B";
    }
    for (size_t i = 0; i < runs.size(); i += 2) {
        for (int frame = 1; frame <= kFrames; frame += kEvery) {
            const std::string scalar = ReadFile(shot(runs[i].Tag(), frame)),
                              fast = ReadFile(shot(runs[i + 1].Tag(), frame));
            // Two missing shots would both read as empty and compare equal, so emptiness is
            // checked separately.
            EXPECT_FALSE(scalar.empty()) << runs[i].Tag() << " frame " << frame;
            EXPECT_TRUE(scalar == fast)
                << runs[i].resolution << " frame " << frame << " differs between the paths";
            std::remove(shot(runs[i].Tag(), frame).c_str());
            std::remove(shot(runs[i + 1].Tag(), frame).c_str());
        }
    }
}

}  // namespace

// After start-up the demo takes no heap memory: every frame of both scenes
// runs on tables, buffers and lists sized before the first frame. The only
// frames allowed to allocate are the first of each scene, which read that
// scene's camera track from its file.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "app/app_main.h"
#include "app/frame_loop.h"
#include "core/frame_clock.h"
#include "platform/headless/headless_platform.h"

namespace {

// Far more frames than the whole demo takes; the demo ends itself before.
constexpr int kMaxFrames = 12000;
// Under the sanitizers a frame costs ten times as much, and the suite plays
// the whole demo elsewhere: there each scene runs this many frames (scene B
// entered by the same step scene A takes at its end).
constexpr int kSanitizerFramesPerScene = 300;

struct FrameAllocations {
    int frame;       // counting from 1
    bool scene_b;    // which scene ran it
    uint64_t count;  // allocations made during it
    size_t first_size;
};

void* volatile sink = nullptr;

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The instrument first: each way of taking heap memory is counted once it is
// armed, and nothing is counted while it is not.
TEST(NoAllocationPerFrame, CounterSeesEveryWayOfTakingMemory) {
    struct Way {
        const char* name;
        void (*take)();
    };
    // Through a volatile pointer: a new/delete or malloc/free pair whose
    // result is not used may be left out by the compiler.
    static const Way ways[] = {
        {"new",
         [] {
             sink = new int(1);
             delete static_cast<int*>(sink);
         }},
        {"new[]",
         [] {
             sink = new char[100];
             delete[] static_cast<char*>(sink);
         }},
        {"aligned new",
         [] {
             sink = new (std::align_val_t{64}) char;
             ::operator delete (sink, std::align_val_t{64});
         }},
        {"malloc",
         [] {
             sink = std::malloc(24);
             std::free(sink);
         }},
        {"calloc",
         [] {
             sink = std::calloc(3, 8);
             std::free(sink);
         }},
        {"realloc",
         [] {
             sink = std::realloc(nullptr, 40);
             std::free(sink);
         }},
        {"std::string",
         [] {
             std::string s(200, 'x');
             sink = s.data();
         }},
        {"fopen",
         [] {
             if (std::FILE* f = std::fopen(KESTREL_SOURCE_DIR "/CMakeLists.txt", "r"))
                 std::fclose(f);
         }},
    };
    for (const Way& way : ways) {
        alloc_test::ResetAllocationCounter();
        way.take();
        EXPECT_EQ(alloc_test::CountedAllocations(), 0u) << way.name << " counted while disarmed";
        alloc_test::ArmAllocationCounter(false);
        way.take();
        alloc_test::DisarmAllocationCounter();
        EXPECT_GE(alloc_test::CountedAllocations(), 1u) << way.name << " not counted";
    }
}

TEST(NoAllocationPerFrame, NoFrameOfEitherSceneAllocatesAfterStartUp) {
    const std::string data = KESTREL_BINARY_DIR "/bin/data";
    if (!DirectoryExists(data + "/3d") || !DirectoryExists(data + "/cam")) {
        GTEST_SKIP() << "no generated data in " << data << " (build with KESTREL_DATA=ON)";
    }

    HeadlessPlatform platform;
    platform.SetEchoMessageBoxes(false);
    const std::string command_line = "-headless -w -ns -resolution=320x240 -data=" + data;
    ASSERT_EQ(AppStart(command_line.c_str(), &platform), kAppKeepRunning);

    // Offending frames are kept in a fixed table: the test itself must not
    // allocate while the counter is armed.
    static FrameAllocations offenders[64];
    int num_offenders = 0;
    int frames = 0;
    bool finished = false;
    const bool short_run = alloc_test::CountingThroughSanitizer();
    while (frames < kMaxFrames) {
        if (short_run && scene_index == 0 &&
            frame_stats.scene_a_frames == kSanitizerFramesPerScene) {
            scene_index = 1;
        }
        if (short_run && frame_stats.scene_b_frames == kSanitizerFramesPerScene) break;
        const int32_t scene_a_before = frame_stats.scene_a_frames;
        const int32_t scene_b_before = frame_stats.scene_b_frames;
        // A scene reads its track on its first frame.
        const bool may_load = scene_a_before == 0 || (scene_index == 1 && scene_b_before == 0);
        alloc_test::ResetAllocationCounter();
        alloc_test::ArmAllocationCounter(!may_load);
        const bool ran = AppLoopPass();
        alloc_test::DisarmAllocationCounter();
        if (!ran) {
            finished = true;
            break;
        }
        ++frames;
        const bool scene_b = frame_stats.scene_b_frames > scene_b_before;
        const bool scene_start =
            (!scene_b && scene_a_before == 0) || (scene_b && scene_b_before == 0);
        const uint64_t count = alloc_test::CountedAllocations();
        if (count != 0 && !scene_start && num_offenders < 64) {
            offenders[num_offenders++] = {frames, scene_b, count, alloc_test::FirstCountedSize()};
        }
    }
    const int32_t scene_a_frames = frame_stats.scene_a_frames;
    const int32_t scene_b_frames = frame_stats.scene_b_frames;
    AppFinish();

    if (!short_run) {
        EXPECT_TRUE(finished) << "the demo did not end within " << kMaxFrames << " frames";
    }
    EXPECT_GE(scene_a_frames, kSanitizerFramesPerScene);
    EXPECT_GE(scene_b_frames, kSanitizerFramesPerScene);
    for (int k = 0; k < num_offenders; ++k) {
        const FrameAllocations& f = offenders[k];
        ADD_FAILURE() << "frame " << f.frame << " (scene " << (f.scene_b ? 'B' : 'A') << ") made "
                      << f.count << " allocation(s), the first of " << f.first_size
                      << " bytes; rerun with KESTREL_ALLOC_ABORT=1 under a debugger to see where";
    }
}

}  // namespace

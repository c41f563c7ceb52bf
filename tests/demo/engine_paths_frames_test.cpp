// The demo's own frames on the generated data, on the scalar engine path and
// on each fast path: every frame's render list (the drawable faces as drawing
// reads them) and every whole frame must come out the same, in both scenes,
// in scene B's points view and at two resolutions.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/engine_paths.h"
#include "demo/demo.h"
#include "demo/scene_common.h"
#include "demo_fixture.h"
#include "display/display.h"
#include "pipeline/render_list.h"

namespace {

const std::string kData = KESTREL_BINARY_DIR "/bin/data";

constexpr int kSceneAFrames = 160;
constexpr int kSceneBFrames = 120;
constexpr int kPointsFrames = 60;

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
};

// What drawing reads of the list: the drawable faces in order, their records
// and corners bit for bit; the Gouraud corners' colours only where faces are
// drawn solid (the points and wireframe views read the first colour only).
// Texture pointers differ from one start-up to the next; the frames show them.
uint64_t RenderListDigest(const RenderList& list, bool all_colours) {
    Digest d;
    for (int32_t i = 0; i < list.num_polys; ++i) {
        const PolyFace* face = list.poly_ptrs[i];
        if (!face || !IsFaceDrawable(face)) continue;
        d.AddValue(face->state);
        d.AddValue(face->attr);
        d.AddValue(face->color);
        d.AddValue(face->lit_color[0]);
        if (all_colours) {
            d.AddValue(face->lit_color[1]);
            d.AddValue(face->lit_color[2]);
        }
        d.AddValue(face->normal_length);
        for (const Vertex& v : face->vertices) {
            d.AddValue(v.position);
            d.AddValue(v.normal);
            d.AddValue(v.u);
            d.AddValue(v.v);
            d.AddValue(v.attr);
        }
    }
    return d.h;
}

uint64_t FrameDigest(const Surface& surface) {
    Digest d;
    d.Add(surface.pixels.data(), surface.pixels.size() * sizeof(uint16_t));
    return d.h;
}

struct FrameRecord {
    uint64_t list, frame;
    int32_t blended_faces;  // drawable faces with POLY_ATTR_TRANSPARENT
};

int32_t BlendedFaces(const RenderList& list) {
    int32_t n = 0;
    for (int32_t i = 0; i < list.num_polys; ++i) {
        const PolyFace* face = list.poly_ptrs[i];
        n += face && IsFaceDrawable(face) && (face->attr & POLY_ATTR_TRANSPARENT);
    }
    return n;
}

// What a run plays and how.
struct RunPlan {
    int scene_a_skipped = 0;  // scene A frames played first without drawing faces
    int scene_a_frames = kSceneAFrames;
    int scene_b_frames = kSceneBFrames;
    int points_frames = kPointsFrames;
    std::vector<int32_t>
        thread_cycle;  // drawing threads frame by frame, in turn; empty: as started
};

class EnginePathFramesTest : public DemoFixture {
protected:
    // One run of the demo from its start-up: scene A, then scene B from its
    // first frame, then scene B's points view. Records every frame but the
    // skipped ones.
    std::vector<FrameRecord> Run(int32_t width, int32_t height, const RunPlan& plan = {}) {
        std::vector<FrameRecord> frames;
        // Start-up builds its tables before it switches the float mode; each
        // run starts from the process's own mode, as the program does.
        SetFloatMode(start_mode_);
        debug_options = DebugOptions{};
        scene_index = 0;
        frame_clock = FrameClock{};
        ClearAppMessages();
        ResetDemoState();
        data_dir = kData;
        app_settings.screen_width = width;
        app_settings.screen_height = height;
        if (DemoInit() != 1 || !display_state.back_surface) {
            ADD_FAILURE() << "start-up failed";
            return frames;
        }
        size_t played = 0;
        auto frame = [&](void (*scene)()) {
            if (!plan.thread_cycle.empty()) {
                StartThreadPool(&demo_threads,
                                plan.thread_cycle[played++ % plan.thread_cycle.size()]);
                SetUpInsertionThreads();
            }
            scene();
            LockBackBuffer();
            UnlockBackBuffer();
            const bool solid = debug_options.draw_faces != 0 && debug_options.solid_mode == 1;
            frames.push_back({RenderListDigest(demo_render_list, solid),
                              FrameDigest(*display_state.back_surface),
                              BlendedFaces(demo_render_list)});
            frame_clock.frame_counter += 1;
        };
        // Skipped frames move the camera, lights and models as drawn ones do.
        debug_options.solid_mode = 2;
        for (int f = 0; f < plan.scene_a_skipped; ++f) {
            RunSceneA();
            frame_clock.frame_counter += 1;
        }
        debug_options.solid_mode = DebugOptions{}.solid_mode;
        for (int f = 0; f < plan.scene_a_frames; ++f) frame(RunSceneA);
        scene_index = 1;
        for (int f = 0; f < plan.scene_b_frames; ++f) frame(RunSceneB);
        // On to the points view: scene B counts its frames from its first one.
        scene_b_state.scene_b_start_frame = frame_clock.frame_counter - kCornerPointsAfter;
        for (int f = 0; f < plan.points_frames; ++f) frame(RunSceneB);
        ReleaseDisplay();
        return frames;
    }

    uint32_t start_mode_ = GetFloatMode();
};

TEST_F(EnginePathFramesTest, EveryPathGivesTheScalarFramesAndRenderLists) {
    struct stat info {};
    if (stat((kData + "/cam/scene2.trk").c_str(), &info) != 0) {
        GTEST_SKIP() << "needs the generated data in " << kData;
    }
    RestoreEngineChoice restore;
    const int32_t sizes[][2] = {{320, 240}, {640, 480}};
    for (const auto& size : sizes) {
        std::vector<std::vector<FrameRecord>> runs;
        std::vector<EngineChoice> paths = AvailableEnginePaths();
        // At the larger size only the scalar path and the best fast path.
        if (size[0] > 320) paths = {paths.front(), paths.back()};
        for (const EngineChoice& choice : paths) {
            engine_choice = choice;
            runs.push_back(Run(size[0], size[1]));
        }
        const std::vector<FrameRecord>& reference = runs[0];
        ASSERT_EQ(reference.size(), size_t{kSceneAFrames + kSceneBFrames + kPointsFrames});
        for (size_t p = 1; p < runs.size(); ++p) {
            ASSERT_EQ(runs[p].size(), reference.size());
            int list_mismatches = 0, frame_mismatches = 0;
            size_t first = reference.size();
            for (size_t f = 0; f < reference.size(); ++f) {
                const bool list_differs = runs[p][f].list != reference[f].list;
                const bool frame_differs = runs[p][f].frame != reference[f].frame;
                list_mismatches += list_differs;
                frame_mismatches += frame_differs;
                if ((list_differs || frame_differs) && first == reference.size()) first = f;
            }
            EXPECT_EQ(list_mismatches, 0)
                << size[0] << " x " << size[1] << ", path " << p << " (isa "
                << static_cast<int>(paths[p].isa) << "), first at frame " << first + 1;
            EXPECT_EQ(frame_mismatches, 0)
                << size[0] << " x " << size[1] << ", path " << p << " (isa "
                << static_cast<int>(paths[p].isa) << "), first at frame " << first + 1;
        }
    }
}

// The fast path draws in tiles on several threads: every thread count gives
// the frames of one thread, in both scenes (opaque and blended faces) and in
// scene B's points view. One run changes the count from frame to frame
// (1, 2, 3, 8, in turn) beside a run on one thread.
TEST_F(EnginePathFramesTest, EveryThreadCountGivesTheFramesOfOneThread) {
    struct stat info {};
    if (stat((kData + "/cam/scene2.trk").c_str(), &info) != 0) {
        GTEST_SKIP() << "needs the generated data in " << kData;
    }
    RestoreEngineChoice restore;
    engine_choice = AvailableEnginePaths().back();
    RunPlan plan;
    plan.scene_a_skipped = 840;  // on to the fields, where blended faces show
    plan.scene_a_frames = 80;
    plan.scene_b_frames = 60;
    plan.points_frames = 20;
    const std::vector<FrameRecord> reference = Run(640, 480, plan);
    plan.thread_cycle = {1, 2, 3, 8};
    const std::vector<FrameRecord> cycled = Run(640, 480, plan);
    StartThreadPool(&demo_threads, 1);

    ASSERT_EQ(reference.size(),
              size_t(plan.scene_a_frames + plan.scene_b_frames + plan.points_frames));
    ASSERT_EQ(cycled.size(), reference.size());
    int32_t blended_a = 0, blended_b = 0;
    for (size_t f = 0; f < reference.size(); ++f) {
        (f < size_t(plan.scene_a_frames) ? blended_a : blended_b) += reference[f].blended_faces;
    }
    EXPECT_GT(blended_a, 0);
    EXPECT_GT(blended_b, 0);
    int mismatches = 0;
    size_t first = reference.size();
    for (size_t f = 0; f < reference.size(); ++f) {
        const bool differs = cycled[f].frame != reference[f].frame;
        mismatches += differs;
        if (differs && first == reference.size()) first = f;
    }
    EXPECT_EQ(mismatches, 0) << "first at recorded frame " << first + 1 << " ("
                             << plan.thread_cycle[first % plan.thread_cycle.size()] << " threads)";
}

}  // namespace

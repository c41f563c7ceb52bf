// kestrel_replay_bench: the rasterizers alone on the demo's own triangles.
//
// Runs the demo headless once, keeps the render lists of every Nth frame of
// both scenes (the faces as drawing reads them), then draws those lists again
// and again on the reference path and the fast path. A round draws every list
// of a scene once on each path, the two paths taking turns list by list (which
// goes first alternates from list to list and from round to round), so that
// both see the same machine noise and the same cache state; the figures are
// per-round times and the median of the rounds' ratios. Every round also
// checks that both paths drew the same pixels and depth.
//
// With -tiles=N the two compared are the fast path drawing each list whole
// and the fast path drawing it in tiles on a pool of N threads.
//
//   kestrel_replay_bench [-resolution=WxH] [-every=N] [-frames=N] [-rounds=R] [-tiles=N]
//                        [-data=DIR]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/thread_pool.h"
#include "demo/demo.h"
#include "demo/demo_state.h"
#include "demo/scene_common.h"
#include "display/display.h"
#include "pipeline/render_list.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "raster/tiled_draw.h"
#include "raster/zbuffer.h"

namespace {

struct Options {
    int32_t width = 640, height = 480;
    int every = 16;
    int rounds = 7;
    int32_t frames = 0;  // 0: the whole demo
    int32_t tiles = 0;   // threads of the tiled draw; 0: scalar against fast instead
    std::string data;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::sscanf(arg, "-resolution=%dx%d", &options->width, &options->height) == 2) continue;
        if (std::sscanf(arg, "-every=%d", &options->every) == 1 && options->every > 0) continue;
        if (std::sscanf(arg, "-rounds=%d", &options->rounds) == 1 && options->rounds > 0) continue;
        if (std::sscanf(arg, "-frames=%d", &options->frames) == 1 && options->frames > 0) continue;
        if (std::sscanf(arg, "-tiles=%d", &options->tiles) == 1 && options->tiles > 0) continue;
        if (std::strncmp(arg, "-data=", 6) == 0) {
            options->data = arg + 6;
            continue;
        }
        std::fprintf(stderr,
                     "usage: %s [-resolution=WxH] [-every=N] [-frames=N] [-rounds=R] [-tiles=N] "
                     "[-data=DIR]\n"
                     "unknown or bad option: %s\n",
                     argv[0], arg);
        return false;
    }
    if (options->data.empty()) {
        options->data =
            (std::filesystem::canonical("/proc/self/exe").parent_path() / "data").string();
    }
    return true;
}

// The drawable faces of one frame, copied out of the demo's render list.
struct Frame {
    std::vector<PolyFace> faces;
};

struct Scene {
    const char* name;
    std::vector<Frame> frames;
    int64_t faces = 0;
};

void Capture(Scene* scene) {
    Frame frame;
    const RenderList& list = demo_render_list;
    frame.faces.reserve(static_cast<size_t>(list.num_polys));
    for (int32_t i = 0; i < list.num_polys; ++i) {
        const PolyFace* face = list.poly_ptrs[i];
        if (face != nullptr && IsFaceDrawable(face)) frame.faces.push_back(*face);
    }
    scene->faces += static_cast<int64_t>(frame.faces.size());
    scene->frames.push_back(std::move(frame));
}

// Runs the demo as the program does, without pacing, and keeps every Nth
// frame of each scene while faces are drawn solid.
void RunDemo(int every, int32_t frames, Scene* a, Scene* b) {
    const DemoLength length = CountDemoFrames();
    int32_t scene_frame = 0;
    int32_t last_scene = 0;
    int32_t total = length.scene_a_frames + length.scene_b_frames;
    if (frames > 0) total = std::min(total, frames);
    for (int32_t f = 0; f < total; ++f) {
        const int32_t scene = scene_index;
        if (scene != last_scene) scene_frame = 0, last_scene = scene;
        if (scene == 0) {
            RunSceneA();
        } else {
            RunSceneB();
        }
        const bool solid = debug_options.draw_faces != 0 && debug_options.solid_mode == 1;
        if (solid && scene_frame % every == 0) Capture(scene == 0 ? a : b);
        frame_clock.frame_counter += 1;
        ++scene_frame;
    }
}

// The pixels and depth entries of one drawn frame, folded into a running hash.
uint64_t HashFrame(uint64_t h, const uint16_t* pixels, const uint32_t* depth, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        h = (h ^ pixels[i]) * 1099511628211ull;
        h = (h ^ depth[i]) * 1099511628211ull;
    }
    return h;
}

// One of the two ways compared: an engine path, and the pool that draws in
// tiles (null: the list drawn whole).
struct Way {
    EngineChoice choice;
    ThreadPool* tiles;
};

// Draws one frame's list the current way; returns seconds.
double DrawFrame(const Frame& frame, ThreadPool* tiles, RenderList* list, uint16_t* pixels,
                 int32_t pitch, size_t pixel_count) {
    list->num_polys = static_cast<int32_t>(frame.faces.size());
    for (size_t i = 0; i < frame.faces.size(); ++i) {
        list->poly_ptrs[i] = const_cast<PolyFace*>(&frame.faces[i]);
    }
    std::memset(pixels, 0, pixel_count * sizeof(uint16_t));
    const auto start = std::chrono::steady_clock::now();
    const RenderContext context = SceneRenderContext(list, pixels, pitch);
    if (tiles != nullptr) {
        DrawRenderListTiled(&context, &demo_tiles, tiles, true);
    } else {
        ClearZBuffer(&demo_zbuffer, 0);
        DrawRenderList(&context);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round over a scene: every frame drawn once each of the two ways, in
// turns. Adds each way's seconds to seconds[] and its frames' hash to
// checksums[].
void DrawRound(const Scene& scene, int round, const Way ways[2], RenderList* list, uint16_t* pixels,
               int32_t pitch, double seconds[2], uint64_t checksums[2]) {
    const size_t pixel_count = static_cast<size_t>(app_settings.screen_width) *
                               static_cast<size_t>(app_settings.screen_height);
    const auto* depth = reinterpret_cast<const uint32_t*>(demo_zbuffer.zbuffer);
    for (size_t f = 0; f < scene.frames.size(); ++f) {
        const size_t first = (f + static_cast<size_t>(round)) % 2;
        for (size_t turn = 0; turn < 2; ++turn) {
            const size_t p = (first + turn) % 2;
            engine_choice = ways[p].choice;
            seconds[p] +=
                DrawFrame(scene.frames[f], ways[p].tiles, list, pixels, pitch, pixel_count);
            checksums[p] = HashFrame(checksums[p], pixels, depth, pixel_count);
        }
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) return 2;

    HeadlessPlatform platform;
    platform.SetEchoMessageBoxes(false);
    SetCurrentPlatform(&platform);
    data_dir = options.data;
    app_settings.screen_width = options.width;
    app_settings.screen_height = options.height;
    app_settings.windowed = 1;
    app_settings.no_sound = true;
    ChooseEnginePath(false);
    if (DemoInit() != 1) {
        std::fprintf(stderr, "start-up failed (data in %s?)\n", options.data.c_str());
        return 1;
    }
    Scene scenes[2] = {{"scene_A", {}, 0}, {"scene_B", {}, 0}};
    RunDemo(options.every, options.frames, &scenes[0], &scenes[1]);

    static RenderList list;  // large: kept out of the stack
    std::vector<uint16_t> pixels(static_cast<size_t>(options.width) *
                                 static_cast<size_t>(options.height));
    const int32_t pitch = options.width * 2;
    const EngineChoice fast = engine_choice;
    EngineChoice scalar = fast;
    scalar.path = EnginePath::kScalar;

    ThreadPool pool;
    Way ways[2] = {{scalar, nullptr}, {fast, nullptr}};
    const char* names[2] = {"scalar", "fast"};
    char tiled_name[32];
    if (options.tiles > 0) {
        StartThreadPool(&pool, options.tiles);
        ways[0] = {fast, nullptr};
        ways[1] = {fast, &pool};
        std::snprintf(tiled_name, sizeof tiled_name, "tiles x%d", pool.threads);
        names[0] = "whole";
        names[1] = tiled_name;
    }
    std::printf(
        "replay: %dx%d, every %d frames, %d rounds, one list of each scene each way a round\n",
        options.width, options.height, options.every, options.rounds);
    // Each way's column: its name, then ms a frame, min / median / max.
    char heads[2][64];
    for (int w = 0; w < 2; ++w) {
        std::snprintf(heads[w], sizeof heads[w], "%s ms/frame min/med/max", names[w]);
    }
    std::printf("%-8s %7s %9s %30s %30s %7s\n", "scene", "frames", "faces/fr", heads[0], heads[1],
                "ratio");
    bool same = true;
    for (const Scene& scene : scenes) {
        if (scene.frames.empty()) continue;
        const auto frames = static_cast<double>(scene.frames.size());
        std::vector<double> times[2], ratios;
        for (int r = 0; r < options.rounds; ++r) {
            double seconds[2] = {};
            uint64_t sums[2] = {1469598103934665603ull, 1469598103934665603ull};
            DrawRound(scene, r, ways, &list, pixels.data(), pitch, seconds, sums);
            for (int p = 0; p < 2; ++p) times[p].push_back(seconds[p] * 1e3 / frames);
            ratios.push_back(seconds[0] / seconds[1]);
            same = same && sums[0] == sums[1];
        }
        const auto [min0, max0] = std::minmax_element(times[0].begin(), times[0].end());
        const auto [min1, max1] = std::minmax_element(times[1].begin(), times[1].end());
        std::printf("%-8s %7zu %9lld %12.3f %8.3f %8.3f %12.3f %8.3f %8.3f %6.3fx\n", scene.name,
                    scene.frames.size(),
                    static_cast<long long>(scene.faces / static_cast<int64_t>(scene.frames.size())),
                    *min0, Median(times[0]), *max0, *min1, Median(times[1]), *max1, Median(ratios));
    }
    engine_choice = fast;
    std::printf("pixels and depth: %s\n",
                same ? "the same both ways" : "DIFFER between the two ways");
    return same ? 0 : 1;
}

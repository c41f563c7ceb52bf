// Fill rate of the rasterizer families on the fill scene (3000 textured,
// depth-tested triangles covering the screen three times), in millions of
// pixels per second (Mpix_per_s), beside the machine's own memory-write rate
// measured in the same run (fill_Mpix_per_s: a plain 16-bit fill of the same
// frame buffer); vs_fill is the family's rate over the fill's.
// KESTREL_ENGINE=scalar measures the scalar reference loops. The Tiled/
// benchmarks draw the scene as one render list in tiles on KESTREL_FILL_THREADS
// threads (default 1), binning included, through the same members.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/bitmap_image.h"
#include "core/engine_path.h"
#include "core/thread_pool.h"
#include "display/display.h"
#include "pipeline/poly_face.h"
#include "raster/alpha_tables.h"
#include "raster/raster_context.h"
#include "raster/rasterizers.h"
#include "raster/render_context.h"
#include "raster/tiled_draw.h"
#include "raster/zbuffer.h"

namespace {

// Both rate formulas count pixels by this nominal coverage, not by what was drawn: one pass at
// 640x480 counts as 3 * 307200 = 921600 pixels, those rejected by the depth test included. It must
// follow the scene file if its triangles change.
constexpr double kScreensCovered = 3.0;  // the scene's header: areas add up to 3.00 screens

// The engine path from the environment, before any benchmark runs.
const bool engine_path_chosen = [] {
    // Run for its side effect during static initialization; the bool only gives the call a place
    // to happen.
    ChooseEnginePath(false);
    return true;
}();

// Positions are fractions of the screen and u, v fractions of the texture, so one scene serves
// every resolution: x = 0.5 becomes 320 at width 640 and 640 at width 1280. z is used unscaled.
struct SceneCorner {
    float x, y, z, u, v;
    int r, g, b;
};
// One line of the scene file: the alpha level, then eight numbers for each corner, 25 in all.
struct SceneTriangle {
    uint32_t alpha;
    SceneCorner c[3];
};

// Parsed on the first call and kept for the run. Target builds its faces in this same order, and
// the draw loops rely on it when they pair faces[i] with scene[i].alpha.
const std::vector<SceneTriangle>& Scene() {
    static const std::vector<SceneTriangle> scene = [] {
        std::vector<SceneTriangle> tris;
        std::ifstream in(std::string(KESTREL_BENCH_DIR) + "/fill-scene.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            SceneTriangle t{};
            fields >> t.alpha;
            for (SceneCorner& c : t.c)
                fields >> c.x >> c.y >> c.z >> c.u >> c.v >> c.r >> c.g >> c.b;
            // A line with too few or unreadable fields leaves the stream failed and is dropped
            // whole.
            if (fields) tris.push_back(t);
        }
        // A file that could not be opened just yields no lines, so this one test covers both a
        // missing file and one without a usable triangle.
        if (tris.empty()) {
            std::fprintf(stderr, "fill scene not found under %s\n", KESTREL_BENCH_DIR);
            std::exit(1);
        }
        return tris;
    }();
    return scene;
}

// texel (x, y) = RGB565 of (x ^ y, 230 on odd 16 x 16 checks else 60, y).
struct SceneTexture {
    // image.buffer points into this vector's storage, so the texels must not be resized, and a
    // copy of the struct would still point at the original's texels.
    std::vector<uint16_t> texels = std::vector<uint16_t>(256 * 256);
    BitmapImage image{};
    SceneTexture() {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // For example, texel (20, 5) has x ^ y = 17 and checks 1 + 0, which is odd, so it
                // packs (17, 230, 5).
                texels[y * 256 + x] = PackRgb565(x ^ y, ((x >> 4) + (y >> 4)) % 2 ? 230 : 60, y);
            }
        }
        image.state = 1;
        image.attr = BITMAP_ATTR_LOADED;
        image.width = image.height = 256;
        image.bpp = 16;
        image.num_bytes = 256 * 256 * 2;
        image.buffer = reinterpret_cast<uint8_t*>(texels.data());
    }
};

// The buffers and scaled faces of one resolution. The faces keep a plain pointer to the texture,
// which therefore has to outlive the Target.
struct Target {
    int width, height;
    std::vector<uint16_t> video;
    ZBuffer zbuffer{};
    std::vector<PolyFace> faces;

    Target(int w, int h, const BitmapImage* texture)
        : width(w), height(h), video(static_cast<size_t>(w) * h) {
        // 32-bit entries match the uint32_t view and the width * 4 pitch that the drawing contexts
        // use.
        CreateZBuffer(&zbuffer, w, h, ZBUFFER_ATTR_32BIT);
        for (const SceneTriangle& t : Scene()) {
            PolyFace f{};
            f.state = POLY_STATE_ACTIVE;
            f.texture = const_cast<BitmapImage*>(texture);
            for (int i = 0; i < 3; ++i) {
                const SceneCorner& c = t.c[i];
                f.vertices[i].position =
                    Vector4{c.x * static_cast<float>(w), c.y * static_cast<float>(h), c.z, 1};
                // Scaled by 255, not 256, so that u = 1 lands on the last texel column instead of
                // one past it.
                f.vertices[i].u = c.u * 255.0f;
                f.vertices[i].v = c.v * 255.0f;
                f.lit_color[i] = PackRgb565(c.r, c.g, c.b);
            }
            faces.push_back(f);
        }
    }
};

// Pixels the Gouraud-textured members rasterize in one pass with the depth
// test left out: each face alone drawn by the untextured member that snaps
// its corners the same way, counted in its bounding box.
int64_t RasterizedPixels(const Target& t) {
    // Blank before each face: the count loop below zeroes what a face drew, so any nonzero pixel
    // belongs to the face just drawn.
    std::vector<uint16_t> scratch(static_cast<size_t>(t.width) * t.height, 0);
    int64_t pixels = 0;
    for (const PolyFace& original : t.faces) {
        PolyFace face = original;
        // White at all corners, because a covered pixel that came out black could not be told from
        // a blank one.
        for (uint32_t& c : face.lit_color) c = 0xFFFF;
        const RasterContext raster{scratch.data(),
                                   t.width * 2,
                                   nullptr,
                                   0,
                                   ClipRect{0, 0, t.width, t.height},
                                   nullptr,
                                   RasterKernelsFor(engine_choice)};
        DrawGouraudTriangle(&face, raster);
        float lo_x = 1e9f, hi_x = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
        for (const Vertex& v : original.vertices) {
            lo_x = std::min(lo_x, v.position.x), hi_x = std::max(hi_x, v.position.x);
            lo_y = std::min(lo_y, v.position.y), hi_y = std::max(hi_y, v.position.y);
        }
        // The box is widened to allow for corner snapping, then clamped to the screen. With lo_x =
        // 10.6 and hi_x = 20.3 the loop visits columns 9 to 21.
        const int x0 = std::max(0, static_cast<int>(lo_x) - 1),
                  x1 = std::min(t.width, static_cast<int>(hi_x) + 2);
        const int y0 = std::max(0, static_cast<int>(lo_y) - 1),
                  y1 = std::min(t.height, static_cast<int>(hi_y) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                uint16_t& p = scratch[static_cast<size_t>(y) * t.width + x];
                // Counts and clears in one visit. A pixel covered by several faces counts once for
                // each of them.
                pixels += p != 0;
                p = 0;
            }
        }
    }
    return pixels;
}

// Builds a resolution's Target on first use and then shares it between benchmarks, so buffer
// contents carry over from one to the next and each must reset what it depends on.
Target& TargetFor(int width, int height) {
    static SceneTexture texture;
    static std::map<int, Target*> targets;
    // 640x480 gives key 6400480; keys stay distinct while heights are below 10000. A new key
    // starts as a null pointer, which triggers the build.
    Target*& t = targets[width * 10000 + height];
    if (t == nullptr) t = new Target(width, height, &texture.image);  // lives for the run
    return *t;
}

using DepthRasterizer = void (*)(PolyFace*, const RasterContext&);
using BlendedRasterizer = void (*)(PolyFace*, const RasterContext&, uint32_t);

// Callers fetch the tables while setting up their context, which keeps the build out of the timed
// spans.
const AlphaTables& BenchAlphaTables() {
    static const AlphaTables* const tables = [] {
        auto* built = new AlphaTables;  // lives for the run
        BuildAlphaTableSet(built);
        return built;
    }();
    return *tables;
}

// Runs two stopwatches per iteration, one for the plain fills and one for the triangles. Only the
// triangle time is handed to the benchmark library; the fill time serves the counters alone.
template <typename Draw>
void RunScene(benchmark::State& state, Draw draw) {
    Target& t = TargetFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<SceneTriangle>& scene = Scene();
    // Pitches are in bytes: 1280 for the pixels and 2560 for the depth at width 640.
    const RasterContext raster{t.video.data(),
                               t.width * 2,
                               reinterpret_cast<uint32_t*>(t.zbuffer.zbuffer),
                               t.width * 4,
                               ClipRect{0, 0, t.width, t.height},
                               &BenchAlphaTables(),
                               RasterKernelsFor(engine_choice)};
    using Clock = std::chrono::steady_clock;
    // Each iteration also times plain fills of the same frame buffer, so that
    // both rates see the same machine load.
    constexpr int kFillsPerIteration = 3;
    double seconds = 0, fill_seconds = 0;
    uint16_t fill_value = 0;
    for (auto _ : state) {
        const auto fill_start = Clock::now();
        for (int i = 0; i < kFillsPerIteration; ++i) {
            std::fill(t.video.begin(), t.video.end(), fill_value++);
            // Makes the compiler assume the memory is read, so that it cannot drop a fill that the
            // next one overwrites.
            benchmark::ClobberMemory();
        }
        fill_seconds += std::chrono::duration<double>(Clock::now() - fill_start).count();
        // Outside both timed spans. Depth is stored as inverse z, where 0 is the farthest value;
        // without the reset, later iterations would be tested against the depth left by earlier
        // ones and measure different work.
        ClearZBuffer(&t.zbuffer, 0);
        const auto start = Clock::now();
        for (size_t i = 0; i < t.faces.size(); ++i) {
            // Draws from a copy, since the members take a non-const face and the stored one must
            // start every iteration unchanged. The copy is part of the measured time.
            PolyFace face = t.faces[i];
            draw(&face, raster, scene[i].alpha);
        }
        benchmark::ClobberMemory();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    const double iterations = static_cast<double>(state.iterations());
    // For example, 10 iterations at 640x480 in 0.09216 s give 9216000 / 0.09216 = 100 million
    // pixels per second.
    const double rate = kScreensCovered * t.width * t.height * iterations / seconds;
    const double fill_rate =
        static_cast<double>(t.video.size()) * kFillsPerIteration * iterations / fill_seconds;
    state.counters["Mpix_per_s"] = rate * 1e-6;
    state.counters["fill_Mpix_per_s"] = fill_rate * 1e-6;
    // 0.25 means the family needs four times as long per pixel as the plain fill.
    state.counters["vs_fill"] = rate / fill_rate;
    // Counted after the loop, so it costs no measured time.
    state.counters["pixels"] = static_cast<double>(RasterizedPixels(t));
    state.SetLabel(std::to_string(t.width) + "x" + std::to_string(t.height));
}

template <DepthRasterizer Fn>
void Opaque(benchmark::State& state) {
    // The member is a template argument, so the call target is fixed at compile time; the alpha is
    // dropped here.
    RunScene(state, [](PolyFace* f, const RasterContext& c, uint32_t) { Fn(f, c); });
}

template <BlendedRasterizer Fn>
void Blended(benchmark::State& state) {
    RunScene(state, [](PolyFace* f, const RasterContext& c, uint32_t a) { Fn(f, c, a); });
}

// The plain 16-bit fill of the frame buffer that the families are compared with.
void MemoryWrite(benchmark::State& state) {
    Target& t = TargetFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    uint16_t value = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
        std::fill(t.video.begin(), t.video.end(), value++);
        benchmark::DoNotOptimize(t.video.data());
        benchmark::ClobberMemory();
    }
    // The library multiplies this per-iteration amount, 0.3072 at 640x480, by the iterations and
    // divides by the time.
    state.counters["Mpix_per_s"] = benchmark::Counter(static_cast<double>(t.video.size()) * 1e-6,
                                                      benchmark::Counter::kIsIterationInvariantRate,
                                                      benchmark::Counter::kIs1000);
    state.SetLabel(std::to_string(t.width) + "x" + std::to_string(t.height));
}

// The scene as one render list of Gouraud-textured faces (transparent ones at
// their alpha level when blended), drawn in tiles on the pool.
void Tiled(benchmark::State& state, bool blended) {
    // Shared by all the Tiled benchmarks, so a pool of several threads is started only once.
    static ThreadPool pool;
    if (pool.threads == 1) {
        const char* env = std::getenv("KESTREL_FILL_THREADS");
        StartThreadPool(&pool, env != nullptr ? std::atoi(env) : 1);
    }
    Target& t = TargetFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<SceneTriangle>& scene = Scene();
    static auto* list = new RenderList;  // lives for the run
    list->num_polys = 0;
    for (size_t i = 0; i < t.faces.size(); ++i) {
        PolyFace& face = list->poly_data[i];
        // Overwrites the whole face before setting flags, so nothing remains from an earlier
        // benchmark that used the same list, such as its transparent flag.
        face = t.faces[i];
        face.attr = POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_GOURAUD;
        if (blended) {
            face.attr |= POLY_ATTR_TRANSPARENT;
            // The tiled path gets no alpha argument, so the level travels in the face's color
            // above kPolyAlphaShift.
            face.color = scene[i].alpha << kPolyAlphaShift;
        }
        list->poly_ptrs[i] = &face;
        ++list->num_polys;
    }
    TileGrid grid;
    SetUpTileGrid(&grid, t.width, t.height);
    RenderContext context{};
    // Blending is asked for twice, here for the context and above in each face's attributes.
    context.attr =
        RENDER_ATTR_INV_ZBUFFER | RENDER_ATTR_TEX_AFFINE | (blended ? RENDER_ATTR_ALPHA : 0u);
    context.render_list = list;
    context.video_buffer = t.video.data();
    context.video_pitch = t.width * 2;
    context.zbuffer = reinterpret_cast<uint32_t*>(t.zbuffer.zbuffer);
    context.zpitch = t.width * 4;
    context.alpha_override = -1;
    context.texture_distance = 1000;
    context.clip = ClipRect{0, 0, t.width, t.height};
    context.alpha_tables = &BenchAlphaTables();
    context.kernels = RasterKernelsFor(engine_choice);
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
        // Cleared before the clock starts, as in RunScene, and the draw call is passed false; the
        // replay bench, which does no clear of its own for tiles, passes true.
        ClearZBuffer(&t.zbuffer, 0);
        const auto start = Clock::now();
        DrawRenderListTiled(&context, &grid, &pool, false);
        benchmark::ClobberMemory();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    const double iterations = static_cast<double>(state.iterations());
    // Same nominal pixel count as in RunScene, so the tiled and untiled rates compare directly.
    state.counters["Mpix_per_s"] =
        kScreensCovered * t.width * t.height * iterations / seconds * 1e-6;
    state.counters["pixels"] = static_cast<double>(RasterizedPixels(t));
    state.counters["threads"] = pool.threads;
    state.SetLabel(std::to_string(t.width) + "x" + std::to_string(t.height));
}

// Width comes first: the benchmarks read it as range(0) and the height as range(1).
void Resolutions(benchmark::internal::Benchmark* b) { b->Args({640, 480})->Args({1280, 800}); }

}  // namespace

BENCHMARK(MemoryWrite)->Apply(Resolutions);
// UseManualTime makes the library use the time given to SetIterationTime; otherwise the fills and
// the depth clear would count too. MemoryWrite goes without it because its whole loop body is the
// work measured.
BENCHMARK(Opaque<DrawSolidTriangleInvZ>)
    ->Name("OneColour/DrawSolidTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawGouraudTriangleInvZ>)
    ->Name("Gouraud/DrawGouraudTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawTexturedTriangleInvZ>)
    ->Name("Affine/DrawTexturedTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawFlatTexturedTriangleInvZ>)
    ->Name("Affine/DrawFlatTexturedTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawGouraudTexturedTriangleInvZ>)
    ->Name("Affine/DrawGouraudTexturedTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Blended<DrawTexturedTriangleAlphaInvZ>)
    ->Name("Affine/DrawTexturedTriangleAlphaInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Blended<DrawGouraudTexturedTriangleAlphaInvZ>)
    ->Name("Affine/DrawGouraudTexturedTriangleAlphaInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawTexturedTriangleCorrectInvZ>)
    ->Name("Perspective/DrawTexturedTriangleCorrectInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawTexturedTrianglePiecewiseInvZ>)
    ->Name("Perspective/DrawTexturedTrianglePiecewiseInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK(Opaque<DrawTexturedTriangleBilinearInvZ>)
    ->Name("Bilinear/DrawTexturedTriangleBilinearInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
// The second argument only labels the case; the third is passed to Tiled as blended.
BENCHMARK_CAPTURE(Tiled, DrawGouraudTexturedTriangleInvZ, false)
    ->Name("Tiled/DrawGouraudTexturedTriangleInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();
BENCHMARK_CAPTURE(Tiled, DrawGouraudTexturedTriangleAlphaInvZ, true)
    ->Name("Tiled/DrawGouraudTexturedTriangleAlphaInvZ")
    ->Apply(Resolutions)
    ->UseManualTime();

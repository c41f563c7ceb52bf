// Two raster contexts drawn at once: each thread draws its own render list
// into its own buffers, and gets the bytes that drawing the lists one after
// the other gives; one list drawn in tiles on several threads gets the bytes
// that drawing it whole gives. Also built with ThreadSanitizer (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "../raster/raster_test_support.h"
#include "core/thread_pool.h"
#include "raster/tiled_draw.h"

namespace {

using namespace raster_test;

constexpr int kWidth = 160, kHeight = 120;
constexpr int kRounds = 3;  // each list drawn this many times over itself

// A list of faces of every shading kind, opaque and blended, textured
// faces with small and large spans (the lane spans among them).
std::unique_ptr<RenderList> MakeList(uint32_t seed, const BitmapImage* texture) {
    auto list = std::make_unique<RenderList>();
    list->num_polys = 0;
    std::mt19937 random(seed);
    const auto word = [&] { return static_cast<uint32_t>(random()); };
    std::uniform_real_distribution<float> x(-20.0f, kWidth + 20.0f), y(-20.0f, kHeight + 20.0f);
    std::uniform_real_distribution<float> z(2.0f, 400.0f), uv(0.0f, 63.0f);
    const uint32_t kinds[] = {
        POLY_ATTR_SHADE_FLAT, POLY_ATTR_SHADE_GOURAUD, POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_CONSTANT,
        POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_FLAT, POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_GOURAUD};
    for (int n = 0; n < 400; ++n) {
        std::array<CornerSpec, 3> corners;
        for (CornerSpec& c : corners)
            c = CornerSpec{x(random), y(random), z(random), uv(random), uv(random)};
        const std::array<uint32_t, 3> lit = {word() & 0xFFFF, word() & 0xFFFF, word() & 0xFFFF};
        PolyFace face = MakeFace(corners, lit, texture);
        face.attr = kinds[n % 5];
        face.color = lit[0];
        if (n % 3 == 0) {
            face.attr |= POLY_ATTR_TRANSPARENT;
            face.color |= (word() % 8) << kPolyAlphaShift;
        }
        list->poly_data[n] = face;
        list->poly_ptrs[n] = &list->poly_data[n];
        ++list->num_polys;
    }
    return list;
}

// Fills a 64 x 64 texture without runs of equal texels.
void FillPattern(TestTexture* texture) {
    for (int v = 0; v < 64; ++v) {
        for (int u = 0; u < 64; ++u) {
            texture->at(u, v) = static_cast<uint16_t>((u * 977 + v * 3181) ^ (u << 11));
        }
    }
}

// Draws the list kRounds times, each time from a fresh copy of its faces
// (the rasterizers write the snapped corners into their own copy only).
void DrawRounds(const RenderContext& context, const RasterContext& raster) {
    for (int r = 0; r < kRounds; ++r) DrawRenderListWith(context, raster);
}

TEST(RasterContext, ConcurrentContextsDrawWhatOneAfterTheOtherDraws) {
    TestTexture texture(64, 64);
    FillPattern(&texture);
    // The scene's request (1/z, alpha, affine) and the plain z-buffer one with
    // bilinear filtering: between them opaque and blended members of every family.
    constexpr uint32_t kInvZAttr =
        RENDER_ATTR_INV_ZBUFFER | RENDER_ATTR_ALPHA | RENDER_ATTR_TEX_AFFINE;
    constexpr uint32_t kZAttr =
        RENDER_ATTR_ZBUFFER | RENDER_ATTR_ALPHA | RENDER_ATTR_TEX_AFFINE | RENDER_ATTR_BILINEAR;
    const std::unique_ptr<RenderList> lists[2] = {MakeList(1, &texture.image),
                                                  MakeList(2, &texture.image)};
    const uint32_t attrs[2] = {kInvZAttr, kZAttr};
    const uint32_t clear_depth[2] = {0, 0xFFFFFFFFu};

    // Every path against itself, and the scalar reference beside the best fast path.
    const std::vector<EngineChoice> paths = AvailableEnginePaths();
    std::vector<std::pair<EngineChoice, EngineChoice>> pairs;
    pairs.reserve(paths.size() + 1);
    for (const EngineChoice& p : paths) pairs.emplace_back(p, p);
    pairs.emplace_back(paths.front(), paths.back());

    for (const auto& [first, second] : pairs) {
        const EngineChoice choice[2] = {first, second};
        std::vector<std::unique_ptr<Canvas>> alone, together;
        RenderContext contexts[2];
        for (int i = 0; i < 2; ++i) {
            alone.push_back(std::make_unique<Canvas>(kWidth, kHeight, 0x0841, clear_depth[i]));
            together.push_back(std::make_unique<Canvas>(kWidth, kHeight, 0x0841, clear_depth[i]));
            contexts[i] = alone[i]->Context(lists[i].get(), attrs[i]);
        }
        for (int i = 0; i < 2; ++i) {
            DrawRounds(contexts[i], alone[i]->Raster(RasterKernelsFor(choice[i])));
        }
        std::latch start(2);
        std::vector<std::thread> threads;
        threads.reserve(2);
        for (int i = 0; i < 2; ++i) {
            const RasterContext raster = together[i]->Raster(RasterKernelsFor(choice[i]));
            threads.emplace_back([&, i, raster] {
                start.arrive_and_wait();
                DrawRounds(contexts[i], raster);
            });
        }
        for (std::thread& t : threads) t.join();
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(together[i]->SameAs(*alone[i]))
                << "list " << i << " on paths " << static_cast<int>(first.path) << "/"
                << static_cast<int>(first.isa) << " and " << static_cast<int>(second.path) << "/"
                << static_cast<int>(second.isa);
            EXPECT_TRUE(together[i]->GuardsIntact());
            const std::vector<bool> changed = alone[i]->Changed(0x0841);
            EXPECT_GT(std::count(changed.begin(), changed.end(), true), kWidth * kHeight / 2);
        }
    }
}

// A list drawn in tiles on pools of several sizes gets, pixel for pixel and
// entry for entry, what DrawRenderList draws: small tiles, so that most faces
// cross tile edges, faces reaching far beyond the screen, and a depth buffer
// that the tiles clear themselves. A clip rectangle inside the screen takes
// the untiled way and draws the same.
TEST(TiledDrawing, EveryThreadCountDrawsWhatTheListDraws) {
    TestTexture texture(64, 64);
    FillPattern(&texture);
    std::unique_ptr<RenderList> list = MakeList(3, &texture.image);
    // A one-colour face whose corners lie just short of a tile's right and
    // bottom edges: the inclusive member (in the z-buffer mode) draws its
    // rounded last column and row in the next tiles. Nearer than every other face.
    {
        PolyFace face =
            MakeFace({CornerSpec{10.0f, 5.0f, 1, 0, 0}, CornerSpec{31.6f, 5.0f, 1, 0, 0},
                      CornerSpec{10.0f, 15.6f, 1, 0, 0}},
                     {0xFFE0, 0xFFE0, 0xFFE0}, nullptr);
        face.attr = POLY_ATTR_SHADE_FLAT;
        face.color = 0xFFE0;
        list->poly_data[list->num_polys] = face;
        list->poly_ptrs[list->num_polys] = &list->poly_data[list->num_polys];
        ++list->num_polys;
    }
    // Two faces far off screen on both sides, cut to the guard band when drawn.
    for (int n = 0; n < 2; ++n) {
        const float far = n == 0 ? 1.0e7f : -1.0e7f;
        PolyFace face = MakeFace({CornerSpec{far, 10, 50, 0, 0}, CornerSpec{30, far, 60, 63, 0},
                                  CornerSpec{90, 100, 70, 0, 63}},
                                 {0xF800, 0x07E0, 0x001F}, &texture.image);
        face.attr = POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_GOURAUD;
        list->poly_data[list->num_polys] = face;
        list->poly_ptrs[list->num_polys] = &list->poly_data[list->num_polys];
        ++list->num_polys;
    }
    // The scene's request, with the depth cleared by the tiles over a buffer
    // of garbage; and the z-buffer one with bilinear filtering (the member
    // that draws its last row and column among those it selects).
    struct Request {
        uint32_t attr;
        bool tiles_clear;
        uint32_t depth_before;  // of the tiled canvas
    };
    const Request requests[] = {
        {RENDER_ATTR_INV_ZBUFFER | RENDER_ATTR_ALPHA | RENDER_ATTR_TEX_AFFINE, true, 0x12345678},
        {RENDER_ATTR_ZBUFFER | RENDER_ATTR_ALPHA | RENDER_ATTR_TEX_AFFINE | RENDER_ATTR_BILINEAR,
         false, 0xFFFFFFFF},
    };
    TileGrid grid;
    SetUpTileGrid(&grid, kWidth, kHeight, 32, 16);
    const ClipRect inner{5, 7, kWidth - 9, kHeight - 3};

    for (const EngineChoice& path : AvailableEnginePaths()) {
        for (const Request& request : requests) {
            for (const ClipRect& clip : {ClipRect{0, 0, kWidth, kHeight}, inner}) {
                Canvas reference(kWidth, kHeight, 0x0841, request.tiles_clear ? 0 : 0xFFFFFFFF);
                reference.set_clip(clip);
                RenderContext context = reference.Context(list.get(), request.attr);
                context.kernels = RasterKernelsFor(path);
                DrawRenderList(&context);
                for (const int32_t threads : {1, 2, 3, 8}) {
                    ThreadPool pool;
                    StartThreadPool(&pool, threads);
                    Canvas tiled(kWidth, kHeight, 0x0841, request.depth_before);
                    tiled.set_clip(clip);
                    RenderContext tiled_context = tiled.Context(list.get(), request.attr);
                    tiled_context.kernels = RasterKernelsFor(path);
                    DrawRenderListTiled(&tiled_context, &grid, &pool, request.tiles_clear);
                    EXPECT_TRUE(tiled.SameAs(reference))
                        << threads << " threads, path " << static_cast<int>(path.path) << "/"
                        << static_cast<int>(path.isa) << ", attr " << request.attr << ", clip "
                        << clip.min_clip_x;
                    EXPECT_TRUE(tiled.GuardsIntact());
                }
            }
        }
    }
}

}  // namespace

// Two raster contexts drawn at once: each thread draws its own render list
// into its own buffers, and gets the bytes that drawing the lists one after
// the other gives; one list drawn in tiles on several threads gets the bytes
// that drawing it whole gives. Also built with ThreadSanitizer (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// Appends face to the list.
void AddFace(RenderList* list, const PolyFace& face) {
    list->poly_data[list->num_polys] = face;
    list->poly_ptrs[list->num_polys] = &list->poly_data[list->num_polys];
    ++list->num_polys;
}

// A list drawn in tiles on pools of several sizes gets, pixel for pixel and
// entry for entry, what DrawRenderList draws, for requests that between them
// select every one of the 45 members: small tiles, so that most faces cross
// tile edges and corners, faces reaching far beyond the screen, and a depth
// buffer that the tiles clear themselves. A clip rectangle inside the screen
// draws the same as well.
TEST(TiledDrawing, EveryThreadCountDrawsWhatTheListDraws) {
    TestTexture texture(64, 64);
    FillPattern(&texture);
    std::unique_ptr<RenderList> list = MakeList(3, &texture.image);
    const auto one_colour = [](std::array<CornerSpec, 3> corners, uint16_t colour) {
        PolyFace face = MakeFace(corners, {colour, colour, colour}, nullptr);
        face.attr = POLY_ATTR_SHADE_FLAT;
        face.color = colour;
        return face;
    };
    // A one-colour face whose corners lie just short of a tile's right and
    // bottom edges: the inclusive member (in the z-buffer mode) draws its
    // rounded last column and row in the next tiles. Nearer than every other face.
    AddFace(list.get(),
            one_colour({CornerSpec{10.0f, 5.0f, 1, 0, 0}, CornerSpec{31.6f, 5.0f, 1, 0, 0},
                        CornerSpec{10.0f, 15.6f, 1, 0, 0}},
                       0xFFE0));
    // Four Gouraud faces meeting at a tile corner (64, 32), their corners
    // half a pixel either side of the tiles' edges.
    const CornerSpec centre{64.0f, 32.0f, 1.5f, 0, 0};
    const CornerSpec around[4] = {{63.5f, 15.5f, 1.5f, 0, 0},
                                  {96.5f, 31.5f, 1.5f, 0, 0},
                                  {64.5f, 48.5f, 1.5f, 0, 0},
                                  {31.5f, 32.5f, 1.5f, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        PolyFace face = MakeFace({centre, around[i], around[(i + 1) % 4]},
                                 {0xF800, 0x07E0, static_cast<uint32_t>(0x001F << i)}, nullptr);
        face.attr = POLY_ATTR_SHADE_GOURAUD;
        AddFace(list.get(), face);
    }
    // A sliver from far above the screen whose middle corner lies in the
    // first row of tiles: below it each tile continues the walk of the whole
    // triangle, whose sides were chosen at the middle corner, rather than
    // choosing them again as a triangle whose short side starts above the
    // clip would.
    AddFace(list.get(), one_colour({CornerSpec{42, -308, 1.2f, 0, 0}, CornerSpec{38, 4, 1.2f, 0, 0},
                                    CornerSpec{13, 1934, 1.2f, 0, 0}},
                                   0x07FF));
    // Two faces far off screen on both sides, cut to the guard band when drawn.
    for (int n = 0; n < 2; ++n) {
        const float far = n == 0 ? 1.0e7f : -1.0e7f;
        PolyFace face = MakeFace({CornerSpec{far, 10, 50, 0, 0}, CornerSpec{30, far, 60, 63, 0},
                                  CornerSpec{90, 100, 70, 0, 63}},
                                 {0xF800, 0x07E0, 0x001F}, &texture.image);
        face.attr = POLY_ATTR_TEXTURE | POLY_ATTR_SHADE_GOURAUD;
        AddFace(list.get(), face);
    }
    // Each depth mode with each mapping request that selects other members,
    // with and without bilinear filtering; the scene's request with the depth
    // cleared by the tiles over a buffer of garbage.
    struct Request {
        uint32_t attr;
        bool tiles_clear;
    };
    constexpr uint32_t kAlpha = RENDER_ATTR_ALPHA;
    const Request requests[] = {
        {RENDER_ATTR_INV_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE, true},
        {RENDER_ATTR_INV_ZBUFFER | kAlpha | RENDER_ATTR_TEX_CORRECT, true},
        {RENDER_ATTR_INV_ZBUFFER | kAlpha | RENDER_ATTR_TEX_PIECEWISE, true},
        {RENDER_ATTR_INV_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE | RENDER_ATTR_BILINEAR, true},
        {RENDER_ATTR_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE, false},
        {RENDER_ATTR_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE | RENDER_ATTR_BILINEAR, false},
        {RENDER_ATTR_ZBUFFER_OVERWRITE | kAlpha | RENDER_ATTR_TEX_AFFINE, false},
        {RENDER_ATTR_ZBUFFER_OVERWRITE | kAlpha | RENDER_ATTR_TEX_CORRECT, false},
        {RENDER_ATTR_NO_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE, false},
        {RENDER_ATTR_NO_ZBUFFER | kAlpha | RENDER_ATTR_TEX_AFFINE | RENDER_ATTR_BILINEAR, false},
    };
    std::array<bool, kNumRasterizers> selected{};
    for (const Request& request : requests) {
        Canvas canvas(kWidth, kHeight);
        const RenderContext context = canvas.Context(list.get(), request.attr);
        for (int32_t k = 0; k < list->num_polys; ++k) {
            FaceSelection selection;
            if (SelectRasterizer(context, *list->poly_ptrs[k], &selection))
                selected[static_cast<size_t>(selection.rasterizer)] = true;
        }
    }
    EXPECT_EQ(std::count(selected.begin(), selected.end(), true), kNumRasterizers);

    TileGrid grid;
    SetUpTileGrid(&grid, kWidth, kHeight, 32, 16);
    const ClipRect inner{5, 7, kWidth - 9, kHeight - 3};
    const int32_t thread_counts[] = {1, 2, 3, 8};
    std::vector<std::unique_ptr<ThreadPool>> pools;
    for (const int32_t threads : thread_counts) {
        pools.push_back(std::make_unique<ThreadPool>());
        StartThreadPool(pools.back().get(), threads);
    }

    for (const EngineChoice& path : AvailableEnginePaths()) {
        for (const Request& request : requests) {
            const uint32_t cleared = request.attr & RENDER_ATTR_INV_ZBUFFER ? 0 : 0xFFFFFFFF;
            for (const ClipRect& clip : {ClipRect{0, 0, kWidth, kHeight}, inner}) {
                Canvas reference(kWidth, kHeight, 0x0841, cleared);
                reference.set_clip(clip);
                RenderContext context = reference.Context(list.get(), request.attr);
                context.kernels = RasterKernelsFor(path);
                DrawRenderList(&context);
                for (const std::unique_ptr<ThreadPool>& pool : pools) {
                    Canvas tiled(kWidth, kHeight, 0x0841,
                                 request.tiles_clear ? 0x12345678 : cleared);
                    tiled.set_clip(clip);
                    RenderContext tiled_context = tiled.Context(list.get(), request.attr);
                    tiled_context.kernels = RasterKernelsFor(path);
                    DrawRenderListTiled(&tiled_context, &grid, pool.get(), request.tiles_clear);
                    EXPECT_TRUE(tiled.SameAs(reference))
                        << pool->threads << " threads, path " << static_cast<int>(path.path) << "/"
                        << static_cast<int>(path.isa) << ", attr " << request.attr << ", clip "
                        << clip.min_clip_x;
                    EXPECT_TRUE(tiled.GuardsIntact());
                }
            }
        }
    }
}

}  // namespace

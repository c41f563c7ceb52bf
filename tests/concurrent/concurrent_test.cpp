// Two raster contexts drawn at once: each thread draws its own render list
// into its own buffers, and gets the bytes that drawing the lists one after
// the other gives. Also built with ThreadSanitizer (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "../raster/raster_test_support.h"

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

// Draws the list kRounds times, each time from a fresh copy of its faces
// (the rasterizers write the snapped corners into their own copy only).
void DrawRounds(const RenderContext& context, const RasterContext& raster) {
    for (int r = 0; r < kRounds; ++r) DrawRenderListWith(context, raster);
}

TEST(RasterContext, ConcurrentContextsDrawWhatOneAfterTheOtherDraws) {
    TestTexture texture(64, 64);
    for (int v = 0; v < 64; ++v)
        for (int u = 0; u < 64; ++u)
            texture.at(u, v) = static_cast<uint16_t>((u * 977 + v * 3181) ^ (u << 11));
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

}  // namespace

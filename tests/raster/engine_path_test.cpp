// The fast paths against the scalar reference: every member, random
// triangles (on screen, clipped on every side, slivers, far off screen),
// random textures with black texels, every alpha level, depth buffers half
// full: the same pixels and depth entries, bit for bit. The whole suite also
// runs once on each path (KESTREL_ENGINE, read here at start).
#include <gtest/gtest.h>

#include <random>

#include "core/engine_path.h"
#include "raster_test_support.h"

namespace {

using namespace raster_test;

class EnginePathEnvironment : public testing::Environment {
public:
    void SetUp() override { ChooseEnginePath(false); }
};
[[maybe_unused]] testing::Environment* const kEnginePath = testing::AddGlobalTestEnvironment(new EnginePathEnvironment);

// Draws with the given path and puts the process-wide choice back.
void DrawOn(EnginePath path, const RasterizerEntry& entry, const PolyFace& face, Canvas& canvas, uint32_t alpha) {
    const EngineChoice saved = engine_choice;
    engine_choice.path = path;
    Draw(entry, face, canvas, alpha);
    engine_choice = saved;
}

TEST(EnginePaths, FastPathsDrawWhatTheScalarReferenceDraws) {
    EnsureAlphaTables();
    std::mt19937 random(4321);
    TestTexture small(16, 16), large(256, 256), tall(8, 32);
    for (TestTexture* t : {&small, &large, &tall}) {
        for (uint16_t& texel : t->texels) texel = random() % 5 == 0 ? 0 : static_cast<uint16_t>(random());
    }
    TestTexture* textures[] = {&small, &large, &tall};
    std::uniform_real_distribution<float> near(-30.0f, 130.0f), far(-5000.0f, 5000.0f), depth(1.0f, 3000.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kWidth = 96, kHeight = 72;
    for (const RasterizerEntry& entry : kRasterizers) {
        for (int n = 0; n < 250; ++n) {
            const TestTexture& texture = *textures[n % 3];
            std::array<CornerSpec, 3> corners;
            for (CornerSpec& c : corners) {
                const bool wide = n % 17 == 0;
                c.x = wide ? far(random) : near(random);
                c.y = wide ? far(random) : near(random);
                c.z = depth(random);
                c.u = unit(random) * static_cast<float>(texture.image.width - 1);
                c.v = unit(random) * static_cast<float>(texture.image.height - 1);
            }
            if (n % 4 == 1) corners[1].y = corners[0].y;
            if (n % 6 == 2) corners[2].y = corners[1].y;
            if (n % 9 == 3) corners[2] = CornerSpec{corners[0].x + 0.7f, corners[0].y + 40.0f, corners[0].z, 1, 1};
            const std::array<uint32_t, 3> lit = {static_cast<uint32_t>(random() & 0xFFFF),
                                                 static_cast<uint32_t>(random() & 0xFFFF),
                                                 static_cast<uint32_t>(random() & 0xFFFF)};
            const PolyFace face = MakeFace(corners, lit, &texture.image);
            const uint32_t alpha = static_cast<uint32_t>(n % 8);
            Canvas scalar(kWidth, kHeight, 0x39E7, EmptyDepth(entry)), fast(kWidth, kHeight, 0x39E7, EmptyDepth(entry));
            // A face drawn first leaves a depth buffer that hides part of the next.
            const PolyFace under = MakeFace({{{-10, -10, 300, 0, 0}, {110, 20, 300, 3, 0}, {20, 90, 300, 0, 3}}}, lit, &texture.image);
            for (Canvas* canvas : {&scalar, &fast}) DrawOn(EnginePath::kScalar, entry, under, *canvas, alpha);
            // Twice: the second time every depth test is a tie.
            for (int pass = 0; pass < 2; ++pass) {
                DrawOn(EnginePath::kScalar, entry, face, scalar, alpha);
                DrawOn(EnginePath::kFast, entry, face, fast, alpha);
            }
            ASSERT_TRUE(fast.SameAs(scalar)) << entry.name << " triangle " << n;
            ASSERT_TRUE(fast.GuardsIntact()) << entry.name << " triangle " << n;
        }
    }
}

}  // namespace

// The affine 1/z members run their spans four or eight pixels at a time on
// the fast path, and walk their edges with the interpolants in lanes. Over a
// depth buffer that lets some pixels of every group through and stops others,
// and a texture with every colour channel at work (black texels too), each
// such member must leave exactly the pixels and depth entries of the scalar
// loop and walk (Draw compares the paths).
#include <gtest/gtest.h>

#include <random>

#include "raster_test_support.h"

namespace {

using namespace raster_test;

TEST(LaneSpans, AffineInvZMembersDrawAsTheScalarLoopOverMixedDepth) {
    EnsureAlphaTables();
    TestTexture texture(64, 32);
    std::mt19937 random(7);
    for (uint16_t& texel : texture.texels)
        texel = random() % 5 == 0 ? 0 : static_cast<uint16_t>(random());

    // Long and short spans, spans of exactly four, corners off the left and
    // right edges (clipped spans), u and v running backwards; tops above the
    // clip (edges advanced to the first row): flat-topped, flat-bottomed, a
    // general one turning above the clip and one far beyond every edge.
    const std::array<CornerSpec, 3> triangles[] = {
        {{{2, 1, 40, 0, 0}, {117, 30, 900, 63, 5}, {20, 75, 15, 9, 31}}},
        {{{-40, 3, 25, 63, 31}, {150, 20, 60, 0, 0}, {60, 79, 200, 31, 12}}},
        {{{10, 10, 30, 5, 5}, {14, 10, 30, 20, 5}, {10, 50, 30, 5, 25}}},
        {{{100, 0, 3000, 60, 2}, {5, 40, 2, 1, 30}, {90, 79, 80, 40, 20}}},
        {{{5, -30, 50, 0, 31}, {113, -30, 70, 63, 31}, {60, 70, 20, 30, 0}}},
        {{{60, -45, 90, 10, 0}, {-7, 66, 30, 0, 31}, {125, 66, 400, 63, 31}}},
        {{{30, -60, 10, 0, 0}, {110, -4, 700, 63, 10}, {45, 77, 40, 20, 31}}},
        {{{-5000, -3000, 60, 0, 0}, {7000, 35, 30, 63, 0}, {40, 9000, 90, 30, 31}}},
    };
    const std::array<uint32_t, 3> lit = {0xF800 | 0x07E0, 0x1234, 0x07FF};

    int members = 0;
    for (const RasterizerEntry& entry : kRasterizers) {
        const raster::RasterPolicy policy = entry.policy;
        if (policy.depth != raster::DepthMode::kInvZ ||
            policy.mapping != raster::TextureMapping::kAffine)
            continue;
        ++members;
        Canvas canvas(120, 80, 0x4208);
        // Depth entries that scatter pass and fail within each group of four.
        std::mt19937 depth_random(11);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                canvas.z(x, y) = static_cast<uint32_t>(
                    depth_random() % 3 == 0 ? 0xFFFFFFFFu : depth_random() % 20000000u);
        for (const auto& corners : triangles) {
            Draw(entry, MakeFace(corners, lit, &texture.image), canvas, 3);
        }
        EXPECT_TRUE(canvas.GuardsIntact()) << entry.name;
    }
    EXPECT_GT(members, 0);
}

}  // namespace

// One-colour and Gouraud members, and the depth modes they share with the
// textured families.
#include <gtest/gtest.h>

#include <cstdlib>

#include "raster_test_support.h"

namespace {

using namespace raster_test;

// Only the colour source is tested, so members of each depth mode and blending kind with plain
// Gouraud colour are included.
bool IsGouraudUntextured(const RasterizerEntry& entry) {
    return entry.policy.colour == raster::ColourSource::kGouraud;
}

TEST(GouraudRasterizers, WhiteCornersDrawWhiteAndPrimaryCornersMixToAThird) {
    EnsureAlphaTables();
    int members = 0;
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!IsGouraudUntextured(entry)) continue;
        ++members;
        Canvas white(40, 40, 0, EmptyDepth(entry));
        Draw(entry, MakeFace({{{0, 0}, {40, 0}, {0, 40}}}), white, 7);
        // The slanted side runs along x + y = 40. Checking only x + y < 39 stays clear of it, so
        // the result does not hang on the rule for edge pixels.
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39 - y; ++x) ASSERT_EQ(white.at(x, y), 0xFFFF) << entry.name;

        Canvas mixed(64, 64, 0, EmptyDepth(entry));
        Draw(entry, MakeFace({{{0, 0}, {63, 0}, {0, 63}}}, {0xF800, 0x07E0, 0x001F}), mixed, 7);
        // Pixel (21, 21) is the centroid of these corners, where each weighs a third: about 10 of
        // 31 for red and blue and 21 of 63 for green. The tolerances allow for rounding in the
        // steps and in blending.
        const uint16_t centre = mixed.at(21, 21);
        EXPECT_NEAR(centre >> 11, 31 / 3, 2) << entry.name;
        EXPECT_NEAR((centre >> 5) & 63, 63 / 3, 3) << entry.name;
        EXPECT_NEAR(centre & 31, 31 / 3, 2) << entry.name;
    }
    // The exact count catches a filter that silently matches too few members; it has to change
    // when such a member is added to or removed from the table.
    EXPECT_EQ(members, 7);
}

TEST(DepthModes, EntriesHoldZInSixteenSixteenOrTheInverseDepth) {
    struct Case {
        RasterizerId id;
        uint32_t expected;
    };
    // Depth 99.6 has to round to 100 first. The z members then hold 6553600 + 32768 = 6586368 and
    // the 1/z members 268435456 / 100 = 2684354.
    const Case cases[] = {
        {RasterizerId::DrawSolidTriangleZ, (100u << 16) + 32768u},  // spans start half a unit up
        {RasterizerId::DrawGouraudTriangleZWrite, (100u << 16) + 32768u},
        {RasterizerId::DrawSolidTriangleInvZ, (1u << 28) / 100u},
        {RasterizerId::DrawGouraudTriangleAlphaInvZ, (1u << 28) / 100u},
    };
    EnsureAlphaTables();
    for (const Case& c : cases) {
        Canvas canvas(32, 32, 0, EmptyDepth(Rasterizer(c.id)));
        // Equal depth at all corners makes the gradients zero, so the entry at (5, 5) is exactly
        // the starting value of its span.
        Draw(c.id, MakeFace({{{0, 0, 99.6f}, {30, 0, 99.6f}, {0, 30, 99.6f}}}), canvas, 3);
        EXPECT_EQ(canvas.z(5, 5), c.expected) << Rasterizer(c.id).name;
    }
}

// Over an empty 1/z buffer the first face shows; a later one farther away, or
// at exactly the same depth, is hidden; a nearer one shows. The z members the
// same with smaller meaning nearer.
TEST(DepthModes, TestsAreStrict) {
    EnsureAlphaTables();
    TestTexture first(8, 8, 0x1111), second(8, 8, 0x2222);
    for (const RasterizerEntry& entry : kRasterizers) {
        const std::string name = entry.name;
        // Members without depth hide nothing, and kZWrite members write without comparing, so
        // neither can meet these expectations.
        if (!entry.depth || entry.policy.depth == raster::DepthMode::kZWrite) continue;
        // Lit colour and texture are both parameters, so a second face looks different from the
        // first whether a member takes its colour from one or the other.
        const auto face = [&](float z, const TestTexture& t, uint32_t lit) {
            return MakeFace({{{1, 1, z, 0, 0}, {30, 2, z, 7, 0}, {3, 30, z, 0, 7}}},
                            {lit, lit, lit}, &t.image);
        };
        Canvas canvas(32, 32, 0, EmptyDepth(entry));
        Draw(entry, face(100, first, 0xFFFF), canvas, 7);
        const std::vector<bool> drawn = canvas.Changed(0);
        ASSERT_TRUE(drawn[5 * 32 + 5]) << name;
        // Canvas cannot be copied, so the visible pixels and entries are copied by hand. The guard
        // bands already match, and the equal size leaves the clip unchanged while both exist.
        Canvas before(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                before.at(x, y) = canvas.at(x, y);
                before.z(x, y) = canvas.z(x, y);
            }
        // These two calls come before any nearer face, so one comparison covers both: a change by
        // the farther face or by the equal one breaks it.
        Draw(entry, face(200, second, 0x8410), canvas, 7);
        Draw(entry, face(100, second, 0x8410), canvas, 7);
        ASSERT_TRUE(canvas.SameAs(before)) << name << ": farther or equal faces are hidden";
        Draw(entry, face(50, second, 0x8410), canvas, 7);
        EXPECT_NE(canvas.at(5, 5), before.at(5, 5)) << name << ": a nearer face shows";
    }
}

TEST(DepthModes, ZWriteMembersOverwriteNearerFaces) {
    TestTexture texture(8, 8, 0x4321);
    const RasterizerId members[] = {RasterizerId::DrawGouraudTriangleZWrite,
                                    RasterizerId::DrawTexturedTriangleKeyZWrite,
                                    RasterizerId::DrawFlatTexturedTriangleKeyZWrite};
    for (RasterizerId id : members) {
        // The buffer starts at the farthest value so that the near face, drawn by a member that
        // does compare, is sure to show.
        Canvas canvas(32, 32, 0, 0xFFFFFFFF);
        Draw(RasterizerId::DrawGouraudTriangleZ,
             MakeFace({{{0, 0, 10}, {32, 0, 10}, {0, 32, 10}}}, {0x0841, 0x0841, 0x0841}), canvas);
        const uint16_t near_pixel = canvas.at(4, 4);
        // At depth 500 over an entry for depth 10, a comparing member would leave the pixel alone.
        // A changed pixel and the entry (500 << 16) + 32768 together show that both buffers were
        // overwritten.
        Draw(id,
             MakeFace({{{0, 0, 500, 1, 1}, {32, 0, 500, 6, 1}, {0, 32, 500, 1, 6}}},
                      {0xFFFF, 0xFFFF, 0xFFFF}, &texture.image),
             canvas);
        EXPECT_NE(canvas.at(4, 4), near_pixel) << Rasterizer(id).name;
        EXPECT_EQ(canvas.z(4, 4), (500u << 16) + 32768u) << Rasterizer(id).name;
    }
}

// Level 0 leaves the frame as it was but still writes the depth entries.
TEST(Blending, LevelZeroLeavesPixelsButWritesDepth) {
    EnsureAlphaTables();
    TestTexture texture(8, 8, 0xFFFF);
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!entry.blended) continue;
        Canvas canvas(32, 32, 0x5AA5, EmptyDepth(entry));
        Draw(entry,
             MakeFace({{{0, 0, 40, 0, 0}, {32, 0, 40, 7, 0}, {0, 32, 40, 0, 7}}},
                      {0xFFFF, 0xFFFF, 0xFFFF}, &texture.image),
             canvas, 0);
        // The mask is stored row by row, so 4 * 32 + 4 is pixel (4, 4), well inside the face.
        EXPECT_EQ(canvas.Changed(0x5AA5)[4 * 32 + 4], false) << entry.name;
        // A changed entry proves that the face was really drawn; the unchanged pixel alone would
        // also fit a member that did nothing. Members without depth cannot be checked this way.
        if (entry.depth) {
            EXPECT_NE(canvas.z(4, 4), EmptyDepth(entry)) << entry.name;
        }
    }
}

TEST(Blending, LevelsAboveSevenDrawAsSeven) {
    EnsureAlphaTables();
    // Both canvases start from the same nonzero background, so a different blend level would give
    // a different mix and not just a different face colour.
    Canvas seven(16, 16, 0x1234), beyond(16, 16, 0x1234);
    const PolyFace face = MakeFace({{{0, 0}, {16, 0}, {0, 16}}}, {0x8888, 0x8888, 0x8888});
    Draw(RasterizerId::DrawSolidTriangleAlpha, face, seven, 7);
    Draw(RasterizerId::DrawSolidTriangleAlpha, face, beyond, 200);
    EXPECT_TRUE(beyond.SameAs(seven));
}

// The inclusive bottom row and right column of DrawSolidTriangleZ stop at the
// last row and column of the buffers.
TEST(SolidTriangleZ, InclusiveEdgesStayInsideBothBuffers) {
    // Corners at 32, or at 31.6 which rounds to 32, put an inclusive edge on the first row or
    // column outside a 32 x 32 buffer. The last face also reaches past both sides, so its spans
    // are clipped as well.
    const std::array<CornerSpec, 3> cases[] = {
        {{{0, 0}, {32, 0}, {32, 32}}},
        {{{31.6f, 10}, {31.6f, 32}, {5, 32}}},
        {{{-10, 32}, {40, 32}, {10, 5}}},
    };
    for (const auto& corners : cases) {
        Canvas canvas(32, 32, 0, 0xFFFFFFFF);
        Draw(RasterizerId::DrawSolidTriangleZ, MakeFace(corners), canvas);
        EXPECT_TRUE(canvas.GuardsIntact());
        // The background is 0 and the default lit colour is white, so a nonzero value means the
        // pixel was drawn. Together with the guard check this pins the limit from both sides:
        // neither one pixel too far nor one too short.
        EXPECT_NE(canvas.at(31, 31), 0) << "the last pixel is drawn";
    }
}

}  // namespace

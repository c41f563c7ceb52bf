// Affine, perspective and bilinear textured members: addressing, lighting,
// colour key, filtering, and texture coordinates outside the image.
#include <gtest/gtest.h>

#include <cmath>

#include "raster_test_support.h"

namespace {

using namespace raster_test;

// Corner u of 3.9 addresses column 3; along a span from U = 3 to U = 4 the
// column switches halfway, because spans start half a texel up.
TEST(AffineTextures, TruncatedCornersAndTheHalfTexelStart) {
    TestTexture texture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture.at(x, y) = static_cast<uint16_t>(0x100 + x);
    for (RasterizerId id :
         {RasterizerId::DrawTexturedTriangle, RasterizerId::DrawTexturedTriangleInvZ,
          RasterizerId::DrawTexturedTriangleKeyZ}) {
        Canvas canvas(32, 32, 0, EmptyDepth(Rasterizer(id)));
        Draw(id,
             MakeFace({{{10, 10, 10, 3, 0}, {18, 10, 10, 4, 0}, {10, 18, 10, 3, 0}}}, {},
                      &texture.image),
             canvas);
        for (int x = 10; x < 18; ++x)
            EXPECT_EQ(canvas.at(x, 10), x < 14 ? 0x103 : 0x104)
                << Rasterizer(id).name << " x " << x;

        Canvas truncated(32, 32, 0, EmptyDepth(Rasterizer(id)));
        Draw(id,
             MakeFace(
                 {{{10, 10, 10, 3.9f, 0.9f}, {18, 10, 10, 3.9f, 0.9f}, {10, 18, 10, 3.9f, 0.9f}}},
                 {}, &texture.image),
             truncated);
        EXPECT_EQ(truncated.at(12, 12), 0x103);
    }
}

bool IsFlatLit(const RasterizerEntry& entry) {
    return IsTextured(entry) && entry.policy.lighting == raster::Lighting::kFlat;
}
bool IsKeyed(const RasterizerEntry& entry) { return entry.policy.key; }

// White light leaves each channel at 31/32 or 63/64, rounded down; no light
// turns every texel black, which the keyed members still draw.
TEST(TextureLighting, FlatLightScalesEachChannel) {
    EnsureAlphaTables();
    TestTexture white(8, 8, 0xFFFF);
    int members = 0;
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!IsFlatLit(entry)) continue;
        ++members;
        const auto face = [&](uint32_t light) {
            return MakeFace({{{0, 0, 20, 0, 0}, {24, 0, 20, 7, 0}, {0, 24, 20, 0, 7}}},
                            {light, 0, 0}, &white.image);
        };
        Canvas lit(24, 24, 0x1234, EmptyDepth(entry));
        Draw(entry, face(0xFFFF), lit, 7);
        EXPECT_EQ(lit.at(3, 3), Rgb(30, 62, 30)) << entry.name;
        Canvas dark(24, 24, 0x1234, EmptyDepth(entry));
        Draw(entry, face(0x0000), dark, 7);
        EXPECT_EQ(dark.at(3, 3), 0) << entry.name;
        if (entry.depth) {
            EXPECT_NE(dark.z(3, 3), EmptyDepth(entry)) << entry.name;
        }
    }
    EXPECT_EQ(members, 11);

    // Gouraud light of white at every corner does the same.
    Canvas gouraud(24, 24, 0, 0);
    Draw(RasterizerId::DrawGouraudTexturedTriangleInvZ,
         MakeFace({{{0, 0, 20, 0, 0}, {24, 0, 20, 7, 0}, {0, 24, 20, 0, 7}}},
                  {0xFFFF, 0xFFFF, 0xFFFF}, &white.image),
         gouraud);
    EXPECT_EQ(gouraud.at(3, 3), Rgb(30, 62, 30));
}

// Keyed members leave frame and depth untouched where the texel is black.
TEST(ColourKey, BlackTexelsAreSkipped) {
    EnsureAlphaTables();
    TestTexture texture(16, 16, 0xFFFF);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) texture.at(x, y) = 0;
    int members = 0;
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!IsKeyed(entry)) continue;
        ++members;
        Canvas canvas(32, 32, 0x1234, EmptyDepth(entry));
        // u = x / 2 on screen: texel column 7 ends before x = 16.
        Draw(entry,
             MakeFace({{{0, 0, 30, 0, 0}, {32, 0, 30, 16, 0}, {0, 32, 30, 0, 15}}},
                      {0xFFFF, 0xFFFF, 0xFFFF}, &texture.image),
             canvas, 7);
        for (int x = 0; x < 14; ++x) {
            EXPECT_EQ(canvas.at(x, 2), 0x1234) << entry.name << " x " << x;
            EXPECT_EQ(canvas.z(x, 2), EmptyDepth(entry)) << entry.name;
        }
        EXPECT_NE(canvas.at(20, 2), 0x1234) << entry.name;
    }
    EXPECT_EQ(members, 5);
}

// Coordinates far outside the texture never read outside it: the image sits
// between runs of marker texels that would show if they were read.
TEST(TextureAddressing, CoordinatesOutsideTheImageStayInside) {
    EnsureAlphaTables();
    constexpr int kSize = 16, kRun = 4096;
    std::vector<uint16_t> block(kRun + kSize * kSize + kRun, 0xF81F);
    std::fill(block.begin() + kRun, block.begin() + kRun + kSize * kSize, uint16_t{0x07E0});
    BitmapImage image{};
    image.width = kSize;
    image.height = kSize;
    image.bpp = 16;
    image.buffer = reinterpret_cast<uint8_t*>(block.data() + kRun);
    TestTexture reference(kSize, kSize, 0x07E0);

    const std::array<CornerSpec, 3> wild = {
        {{1, 1, 30, -1e6f, 5e8f}, {60, 3, 3000, 1e7f, -3}, {4, 60, 1, 700, 1e30f}}};
    const std::array<CornerSpec, 3> tame = {
        {{1, 1, 30, 1, 1}, {60, 3, 30, 14, 1}, {4, 60, 30, 1, 14}}};
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!IsTextured(entry) || entry.policy.lighting == raster::Lighting::kGouraud) continue;
        Canvas expected(64, 64, 0x1234, EmptyDepth(entry));
        Draw(entry, MakeFace(tame, {0xFFFF, 0xFFFF, 0xFFFF}, &reference.image), expected, 7);
        const uint16_t value = expected.at(10, 10);
        Canvas canvas(64, 64, 0x1234, EmptyDepth(entry));
        Draw(entry, MakeFace(wild, {0xFFFF, 0xFFFF, 0xFFFF}, &image), canvas, 7);
        ASSERT_TRUE(canvas.GuardsIntact()) << entry.name;
        int drawn = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (canvas.at(x, y) == 0x1234) continue;
                ++drawn;
                ASSERT_EQ(canvas.at(x, y), value) << entry.name << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(drawn, 0) << entry.name;
    }
}

// At a corner with whole u and v the pixel mixes four texels half and half;
// at the last column and row the neighbour is the texel itself.
TEST(BilinearTextures, HalfAndHalfMixAndEdgeClamp) {
    TestTexture texture(4, 4, 0);
    texture.at(1, 1) = Rgb(16, 0, 0);
    texture.at(2, 1) = Rgb(8, 32, 0);
    texture.at(1, 2) = Rgb(4, 0, 16);
    texture.at(2, 2) = Rgb(0, 0, 0);
    TestTexture edged(4, 4, Rgb(0, 63, 0));
    for (int i = 0; i < 4; ++i) edged.at(3, i) = edged.at(i, 3) = Rgb(31, 0, 31);
    for (RasterizerId id :
         {RasterizerId::DrawTexturedTriangleBilinear, RasterizerId::DrawTexturedTriangleBilinearZ,
          RasterizerId::DrawTexturedTriangleBilinearInvZ}) {
        Canvas canvas(32, 32, 0x1234, EmptyDepth(Rasterizer(id)));
        Draw(id,
             MakeFace({{{5, 5, 10, 1, 1}, {25, 5, 10, 2, 1}, {5, 25, 10, 1, 2}}}, {},
                      &texture.image),
             canvas);
        EXPECT_EQ(canvas.at(5, 5), Rgb((16 + 8 + 4) / 4, 32 / 4, 16 / 4)) << Rasterizer(id).name;

        Canvas edge(32, 32, 0x1234, EmptyDepth(Rasterizer(id)));
        Draw(id,
             MakeFace({{{5, 5, 10, 3, 3}, {25, 5, 10, 3, 3}, {5, 25, 10, 3, 3}}}, {}, &edged.image),
             edge);
        EXPECT_EQ(edge.at(5, 5), Rgb(31, 0, 31)) << Rasterizer(id).name;
    }
}

// Texels coding their own column and row.
void FillCoordinates(TestTexture& t) {
    for (int y = 0; y < t.image.height; ++y)
        for (int x = 0; x < t.image.width; ++x) t.at(x, y) = static_cast<uint16_t>((y << 8) | x);
}

// A face parallel to the screen maps like the affine member to within a texel.
TEST(PerspectiveTextures, ConstantDepthStaysWithinATexelOfAffine) {
    TestTexture texture(256, 256);
    FillCoordinates(texture);
    const std::array<CornerSpec, 3> triangles[] = {
        {{{2, 3, 150, 0.2f, 3.7f}, {61, 9, 150, 200.4f, 10.1f}, {14, 62, 150, 30.6f, 250.2f}}},
        {{{-20, 3, 90, 255, 0}, {70, 30, 90, 0, 120}, {10, 70, 90, 128, 255}}},
    };
    for (RasterizerId id : {RasterizerId::DrawTexturedTriangleCorrectInvZ,
                            RasterizerId::DrawTexturedTrianglePiecewiseInvZ}) {
        for (const auto& corners : triangles) {
            Canvas affine(64, 64, 0, 0), perspective(64, 64, 0, 0);
            Draw(RasterizerId::DrawTexturedTriangleInvZ, MakeFace(corners, {}, &texture.image),
                 affine);
            Draw(id, MakeFace(corners, {}, &texture.image), perspective);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint16_t a = affine.at(x, y), p = perspective.at(x, y);
                    ASSERT_EQ(a == 0, p == 0) << "same coverage";
                    ASSERT_LE(std::abs((a & 255) - (p & 255)), 1)
                        << Rasterizer(id).name << " at " << x << ", " << y;
                    ASSERT_LE(std::abs((a >> 8) - (p >> 8)), 1) << Rasterizer(id).name;
                    ASSERT_EQ(affine.z(x, y), perspective.z(x, y));
                }
        }
    }
}

// On a face receding steeply, the correct member follows u/z over 1/z pixel
// by pixel; the piecewise one meets it at the two ends of each span and runs
// on a straight line in between.
TEST(PerspectiveTextures, CorrectFollowsPerspectivePiecewiseIsLinearBetweenSpanEnds) {
    TestTexture texture(256, 256);
    FillCoordinates(texture);
    // Flat-topped: row 0 runs from u 0 at depth 10 to u 250 at depth 400.
    const PolyFace face = MakeFace({{{0, 0, 10, 0, 0}, {60, 0, 400, 250, 0}, {0, 60, 10, 0, 250}}},
                                   {}, &texture.image);
    Canvas correct(64, 64, 0, 0), piecewise(64, 64, 0, 0);
    Draw(RasterizerId::DrawTexturedTriangleCorrectInvZ, face, correct);
    Draw(RasterizerId::DrawTexturedTrianglePiecewiseInvZ, face, piecewise);
    const double w0 = 1.0 / 10, w1 = 1.0 / 400;
    for (int x = 0; x < 60; ++x) {
        const double t = x / 60.0;
        const double u = (250 * w1 * t) / (w0 + (w1 - w0) * t);
        EXPECT_NEAR(correct.at(x, 0) & 255, u, 1.5) << "x " << x;
    }
    EXPECT_EQ(piecewise.at(0, 0) & 255, 0);
    const int last = piecewise.at(59, 0) & 255;
    EXPECT_NEAR(last, 250, 6);
    for (int x = 0; x < 60; ++x)
        EXPECT_NEAR(piecewise.at(x, 0) & 255, last * x / 59.0, 1.5) << "x " << x;
}

}  // namespace

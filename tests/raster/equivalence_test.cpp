// Members that must draw alike under conditions that make their differences
// vanish: equal Gouraud colours, blending at level 7, a colour key over a
// texture without black, a depth write over an empty buffer, a bilinear
// filter over a texture of one colour.
#include <gtest/gtest.h>

#include "raster_test_support.h"

namespace {

using namespace raster_test;
using Id = RasterizerId;

struct Pair {
    Id member, reference;
    bool snaps_alike = true;  // else corners left of or above 0 snap apart
};

const Pair kPairs[] = {
    // Three equal Gouraud colours draw what the one-colour member draws.
    {Id::DrawGouraudTriangle, Id::DrawSolidTriangle, false},
    {Id::DrawGouraudTriangleAlpha, Id::DrawSolidTriangleAlpha, false},
    {Id::DrawGouraudTriangleAlphaZ, Id::DrawSolidTriangleAlphaZ},
    {Id::DrawGouraudTriangleInvZ, Id::DrawSolidTriangleInvZ},
    {Id::DrawGouraudTriangleAlphaInvZ, Id::DrawSolidTriangleAlphaInvZ},
    // Blended at level 7 draws what the opaque member draws.
    {Id::DrawSolidTriangleAlpha, Id::DrawSolidTriangle},
    {Id::DrawGouraudTriangleAlpha, Id::DrawGouraudTriangle},
    {Id::DrawGouraudTriangleAlphaZ, Id::DrawGouraudTriangleZ},
    {Id::DrawSolidTriangleAlphaInvZ, Id::DrawSolidTriangleInvZ},
    {Id::DrawGouraudTriangleAlphaInvZ, Id::DrawGouraudTriangleInvZ},
    {Id::DrawFlatTexturedTriangleAlpha, Id::DrawFlatTexturedTriangle},
    {Id::DrawGouraudTexturedTriangleAlpha, Id::DrawGouraudTexturedTriangle},
    {Id::DrawFlatTexturedTriangleAlphaZ, Id::DrawFlatTexturedTriangleZ},
    {Id::DrawGouraudTexturedTriangleAlphaZ, Id::DrawGouraudTexturedTriangleZ},
    {Id::DrawTexturedTriangleAlphaInvZ, Id::DrawTexturedTriangleInvZ},
    {Id::DrawFlatTexturedTriangleAlphaInvZ, Id::DrawFlatTexturedTriangleInvZ},
    {Id::DrawGouraudTexturedTriangleAlphaInvZ, Id::DrawGouraudTexturedTriangleInvZ},
    {Id::DrawTexturedTriangleCorrectAlphaInvZ, Id::DrawTexturedTriangleCorrectInvZ},
    {Id::DrawFlatTexturedTriangleCorrectAlphaInvZ, Id::DrawFlatTexturedTriangleCorrectInvZ},
    {Id::DrawTexturedTrianglePiecewiseAlphaInvZ, Id::DrawTexturedTrianglePiecewiseInvZ},
    {Id::DrawFlatTexturedTrianglePiecewiseAlphaInvZ, Id::DrawFlatTexturedTrianglePiecewiseInvZ},
    // A colour key over a texture without black draws what the unkeyed one draws.
    {Id::DrawTexturedTriangleKeyAlpha, Id::DrawTexturedTriangle},
    {Id::DrawTexturedTriangleKeyZ, Id::DrawTexturedTriangleZ},
    {Id::DrawTexturedTriangleKeyAlphaZ, Id::DrawTexturedTriangleZ},
    // Over an empty depth buffer writing without a test is testing.
    {Id::DrawTexturedTriangleKeyZWrite, Id::DrawTexturedTriangleZ},
    {Id::DrawFlatTexturedTriangleKeyZWrite, Id::DrawFlatTexturedTriangleZ},
    {Id::DrawGouraudTriangleZWrite, Id::DrawGouraudTriangleZ},
};

// Corners on whole pixels, so that rounding and truncating members snap alike
// where they are not negative.
const std::array<CornerSpec, 3> kTriangles[] = {
    {{{3, 2, 40, 0, 0}, {60, 17, 80, 31, 4}, {12, 61, 20, 9, 31}}},
    {{{-30, -12, 30, 31, 0}, {50, 8, 90, 0, 20}, {20, 90, 60, 16, 31}}},
    {{{8, 5, 50, 2, 2}, {40, 5, 50, 29, 2}, {24, 50, 50, 16, 29}}},
    {{{70, 20, 10, 0, 31}, {-5, 40, 300, 31, 31}, {30, 63, 25, 10, 0}}},
};

TEST(Equivalences, MembersDrawAlikeWhereTheirDifferencesVanish) {
    EnsureAlphaTables();
    TestTexture texture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            texture.at(x, y) = Rgb(x, (x + y) & 63, 31 - y) | 0x0020;  // never black
    for (const Pair& pair : kPairs) {
        for (const auto& corners : kTriangles) {
            const bool negative =
                std::any_of(corners.begin(), corners.end(),
                            [](const CornerSpec& c) { return c.x < 0 || c.y < 0; });
            if (negative && !pair.snaps_alike) continue;
            for (uint32_t colour : {0xFFFFu, 0x8A51u, 0x07E0u}) {
                const PolyFace face = MakeFace(corners, {colour, colour, colour}, &texture.image);
                const RasterizerEntry& a = Rasterizer(pair.member);
                const RasterizerEntry& b = Rasterizer(pair.reference);
                Canvas ca(64, 64, 0x3186, EmptyDepth(b)), cb(64, 64, 0x3186, EmptyDepth(b));
                Draw(a, face, ca, 7);
                Draw(b, face, cb, 7);
                ASSERT_TRUE(ca.SameAs(cb)) << a.name << " vs " << b.name;
            }
        }
    }
}

TEST(Equivalences, BilinearOverOneColourIsAffine) {
    TestTexture texture(16, 16, 0x7BCF);
    const Pair pairs[] = {{Id::DrawTexturedTriangleBilinear, Id::DrawTexturedTriangle},
                          {Id::DrawTexturedTriangleBilinearZ, Id::DrawTexturedTriangleZ},
                          {Id::DrawTexturedTriangleBilinearInvZ, Id::DrawTexturedTriangleInvZ}};
    for (const Pair& pair : pairs) {
        for (const auto& corners : kTriangles) {
            std::array<CornerSpec, 3> scaled = corners;
            for (CornerSpec& c : scaled) {
                c.u /= 2;
                c.v /= 2;
            }
            const PolyFace face = MakeFace(scaled, {}, &texture.image);
            Canvas ca(64, 64, 0, EmptyDepth(Rasterizer(pair.reference))),
                cb(64, 64, 0, EmptyDepth(Rasterizer(pair.reference)));
            Draw(pair.member, face, ca);
            Draw(pair.reference, face, cb);
            ASSERT_TRUE(ca.SameAs(cb)) << Rasterizer(pair.member).name;
        }
    }
}

}  // namespace

// The conventions every rasterizer shares: coverage, snapping, rejection,
// clipping, shared edges, and safety far outside the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "raster_test_support.h"

namespace {

using namespace raster_test;

// Every member draws something visible (never 0) for these inputs: a white
// texture, white light, alpha level 7, an empty depth buffer.
struct MemberSetup {
    TestTexture texture{16, 16, 0xFFFF};
    PolyFace Face(const std::array<CornerSpec, 3>& corners) {
        return MakeFace(corners, {0xFFFF, 0xFFFF, 0xFFFF}, &texture.image);
    }
};

std::vector<bool> Coverage(const RasterizerEntry& entry, const PolyFace& face, int width = 40,
                           int height = 40) {
    EnsureAlphaTables();
    Canvas canvas(width, height, 0, EmptyDepth(entry));
    Draw(entry, face, canvas, 7);
    EXPECT_TRUE(canvas.GuardsIntact()) << entry.name;
    return canvas.Changed(0);
}

TEST(TriangleSetup, FlatToppedTriangleCoversRowsTenToNineteen) {
    MemberSetup setup;
    const PolyFace face = setup.Face({{{10, 10}, {20, 10}, {10, 20}}});
    for (const RasterizerEntry& entry : kRasterizers) {
        const std::vector<bool> drawn = Coverage(entry, face);
        // DrawSolidTriangleZ also draws the bottom row and the pixel at xe.
        const int extra = IsSolidZ(entry) ? 1 : 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = y >= 10 && y < 20 + extra && x >= 10 && x < 30 - y + extra;
                ASSERT_EQ(drawn[y * 40 + x], inside) << entry.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST(TriangleSetup, CornersSnapByRoundingOrTruncation) {
    struct Case {
        float x;
        int rounded, truncated;
    };
    const Case cases[] = {{0.49f, 0, 0}, {0.5f, 1, 0}, {0.99f, 1, 0}, {-0.7f, 0, 0}, {3.5f, 4, 3}};
    const RasterizerId members[] = {
        RasterizerId::DrawSolidTriangle, RasterizerId::DrawGouraudTriangleZ,
        RasterizerId::DrawGouraudTriangle, RasterizerId::DrawGouraudTexturedTriangleInvZ};
    MemberSetup setup;
    for (RasterizerId id : members) {
        const RasterizerEntry& entry = Rasterizer(id);
        const bool truncates = id == RasterizerId::DrawGouraudTriangle ||
                               id == RasterizerId::DrawGouraudTexturedTriangleInvZ;
        for (const Case& c : cases) {
            // Left edge vertical at the snapped x; row 5 starts there.
            PolyFace face = setup.Face({{{c.x, 5}, {c.x + 20, 5}, {c.x, 25}}});
            const std::vector<bool> drawn = Coverage(entry, face);
            const int expected = truncates ? c.truncated : c.rounded;
            int first = -1;
            for (int x = 0; x < 40 && first < 0; ++x)
                if (drawn[5 * 40 + x]) first = x;
            EXPECT_EQ(first, expected) << entry.name << " x = " << c.x;

            Canvas canvas(40, 40, 0, EmptyDepth(entry));
            entry.call(&face, canvas.Raster(RasterKernelsFor(engine_choice)), 7);
            EXPECT_EQ(face.vertices[0].position.x, static_cast<float>(expected))
                << "snapped corner stored back";
        }
    }
}

TEST(TriangleSetup, RejectsDegenerateAndOffClipTriangles) {
    const std::array<CornerSpec, 3> cases[] = {
        {{{10, 10.2f}, {20, 10.3f}, {30, 10.1f}}},  // three snapped y equal
        {{{5.1f, 5}, {5.2f, 15}, {5.3f, 25}}},      // three snapped x equal
        {{{10, 40}, {5, 50}, {20, 60}}},            // top corner on row max_clip_y
        {{{-10, 5}, {-3, 9}, {-8, 20}}},            // left of the clip
        {{{50, 5}, {41, 9}, {60, 20}}},             // right of the clip
    };
    MemberSetup setup;
    for (const RasterizerEntry& entry : kRasterizers) {
        for (const auto& corners : cases) {
            const std::vector<bool> drawn = Coverage(entry, setup.Face(corners));
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 0) << entry.name;
        }
    }
}

// A texture whose texels differ everywhere, so that clipped interpolants show.
void FillGradient(TestTexture& t) {
    for (int y = 0; y < t.image.height; ++y) {
        for (int x = 0; x < t.image.width; ++x)
            t.at(x, y) = Rgb(x & 31, (y * 2 + x) & 63, (y + 1) & 31);
    }
}

TEST(TriangleSetup, ClippedTrianglesShowTheValuesOfTheWholeTriangle) {
    EnsureAlphaTables();
    TestTexture texture(64, 64);
    FillGradient(texture);
    const std::array<CornerSpec, 3> triangles[] = {
        {{{2.3f, 1.2f, 20, 0, 0},
          {60.6f, 20.5f, 40, 63, 10},
          {20.2f, 58.7f, 30, 5, 63}}},  // middle below the clip top
        {{{30.4f, 0.6f, 25, 30, 0},
          {3.2f, 9.1f, 50, 0, 12},
          {50.5f, 55.5f, 30, 63, 63}}},  // middle above it
        {{{1.5f, 2.5f, 20, 0, 0},
          {61.5f, 2.5f, 30, 63, 0},
          {1.5f, 61.5f, 40, 0, 63}}},  // flat-topped
    };
    for (const RasterizerEntry& entry : kRasterizers) {
        for (const auto& corners : triangles) {
            const PolyFace face = MakeFace(corners, {0xF800, 0x07E0, 0x001F}, &texture.image);
            Canvas whole(64, 64, 0x1234, EmptyDepth(entry));
            Draw(entry, face, whole, 5);
            Canvas clipped(64, 64, 0x1234, EmptyDepth(entry));
            clipped.set_clip(ClipRect{13, 11, 50, 47});
            Draw(entry, face, clipped, 5);
            ASSERT_TRUE(clipped.GuardsIntact()) << entry.name;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const bool visible = x >= 13 && x < 50 && y >= 11 && y < 47;
                    ASSERT_EQ(clipped.at(x, y), visible ? whole.at(x, y) : uint16_t{0x1234})
                        << entry.name << " at " << x << ", " << y;
                    ASSERT_EQ(clipped.z(x, y), visible ? whole.z(x, y) : EmptyDepth(entry))
                        << entry.name;
                }
            }
        }
    }
}

// A convex hexagon cut into triangles two ways: either way the pieces cover
// the same pixels, each pixel once (twice along the shared edges for
// DrawSolidTriangleZ, which draws its bottom row and right end too).
TEST(TriangleSetup, SharedEdgesAreDrawnOnce) {
    MemberSetup setup;
    const CornerSpec hexagon[6] = {{20.3f, 2.2f},  {35.6f, 9.4f}, {37.1f, 27.8f},
                                   {19.5f, 37.3f}, {4.4f, 28.6f}, {3.7f, 10.1f}};
    for (const RasterizerEntry& entry : kRasterizers) {
        std::vector<int> count[2];
        for (int cut = 0; cut < 2; ++cut) {
            count[cut].assign(40 * 40, 0);
            const int apex = cut * 3;
            for (int i = 1; i < 5; ++i) {
                const PolyFace face = setup.Face(
                    {{hexagon[apex], hexagon[(apex + i) % 6], hexagon[(apex + i + 1) % 6]}});
                const std::vector<bool> drawn = Coverage(entry, face);
                for (size_t p = 0; p < drawn.size(); ++p) count[cut][p] += drawn[p] ? 1 : 0;
            }
        }
        int twice = 0;
        for (size_t p = 0; p < count[0].size(); ++p) {
            if (!IsSolidZ(entry)) {
                ASSERT_LE(count[0][p], 1) << entry.name << " pixel " << p;
                ASSERT_EQ(count[0][p], count[1][p]) << entry.name << " pixel " << p;
            }
            twice += count[0][p] > 1;
        }
        if (IsSolidZ(entry)) {
            EXPECT_GT(twice, 10) << "overlaps along the shared edges";
        }
    }
}

// The same through blending: pieces drawn at level 4 over black show a pixel
// drawn twice as brighter than its neighbours, a missed one as black.
TEST(TriangleSetup, SharedEdgesThroughBlendingAtLevelFour) {
    EnsureAlphaTables();
    MemberSetup setup;
    const CornerSpec square[4] = {{4.5f, 3.3f}, {36.2f, 5.1f}, {34.7f, 35.6f}, {3.1f, 33.9f}};
    const CornerSpec centre{19.6f, 18.2f};
    int blended_members = 0;
    for (const RasterizerEntry& entry : kRasterizers) {
        if (!entry.blended) continue;
        ++blended_members;
        Canvas canvas(40, 40, 0, EmptyDepth(entry));
        uint16_t once = 0;
        for (int i = 0; i < 4; ++i) {
            Draw(entry, setup.Face({{centre, square[i], square[(i + 1) % 4]}}), canvas, 4);
            canvas.FillDepth(EmptyDepth(entry));  // overlaps must show in the colour
            if (i == 0) once = canvas.at(19, 10);
        }
        ASSERT_NE(once, 0) << entry.name;
        for (int y = 8; y < 30; ++y) {
            for (int x = 8; x < 31; ++x)
                ASSERT_EQ(canvas.at(x, y), once) << entry.name << " at " << x << ", " << y;
        }
        ASSERT_TRUE(canvas.GuardsIntact());
    }
    EXPECT_EQ(blended_members, 19);
}

// Triangles that stress the setup, for every member: none may write outside
// the buffers, and whatever reaches the screen stays within the triangle.
TEST(TriangleSetup, HardTrianglesStayInsideTheBuffers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::array<CornerSpec, 3> corners;
        bool draws;
    };
    const Case cases[] = {
        {"sliver", {{{0.2f, 0.1f}, {39.6f, 3.4f}, {39.9f, 4.6f}}}, true},
        {"one pixel", {{{10, 10}, {11, 10}, {10, 11}}}, true},
        {"top-left clipped", {{{-25.3f, -30.2f}, {30.6f, 12.7f}, {-4.2f, 39.9f}}}, true},
        {"touches every edge", {{{-5, -5}, {80, 20}, {20, 80}}}, true},
        {"corner on the last row and column", {{{39.9f, 39.9f}, {0, 39.9f}, {39.9f, 0}}}, true},
        {"far beyond 32767", {{{-100000.5f, 20.5f}, {300000, 25.2f}, {15.5f, 200000}}}, true},
        {"tall beyond 32767", {{{2.5f, -80000}, {30.5f, 90000}, {37.5f, 100}}}, true},
        {"billions off screen", {{{-3e9f, 5.5f}, {4e12f, 30.5f}, {20.5f, -1e10f}}}, true},
        {"extreme floats", {{{-3e38f, -3e38f}, {3e38f, 10}, {15, 3e38f}}}, true},
        {"wholly off screen", {{{1e9f, 1e9f}, {2e9f, 1e9f}, {1e9f, 3e9f}}}, false},
        {"infinite corner", {{{inf, 10}, {30, 20}, {10, 30}}}, false},
        {"NaN corner", {{{nan, 10}, {30, 20}, {10, 30}}}, false},
        {"NaN depth", {{{5, 5, nan}, {30, 20, nan}, {10, 30, nan}}}, false},
    };
    MemberSetup setup;
    for (const RasterizerEntry& entry : kRasterizers) {
        for (const Case& c : cases) {
            const std::vector<bool> drawn = Coverage(entry, setup.Face(c.corners));
            const auto pixels = std::count(drawn.begin(), drawn.end(), true);
            const bool no_depth_read = !entry.depth;
            if (std::string(c.what) == "NaN depth" && no_depth_read)
                continue;  // depth unread: may draw
            EXPECT_EQ(pixels > 0, c.draws) << entry.name << ": " << c.what;
        }
    }
}

// A face reaching far off screen keeps its true edges on screen: each drawn
// row matches the geometry of the edges to within a pixel.
TEST(TriangleSetup, FarOffScreenFacesKeepTheirEdges) {
    struct Case {
        std::array<CornerSpec, 3> corners;
    };
    const Case cases[] = {
        {{{{-100000.0f, 3.0f}, {40000.0f, 5.0f}, {20.0f, 70.0f}}}},  // exact wide path
        {{{{-7e9f, 2.0f}, {9e9f, 4.0f}, {33.0f, 75.0f}}}},           // guard band
        {{{{-2e20f, -1e19f}, {2e20f, -1e19f}, {31.0f, 70.0f}}}},     // guard band, extreme
    };
    for (const Case& c : cases) {
        const PolyFace face = MakeFace(c.corners, {0xFFFF, 0xFFFF, 0xFFFF});
        const std::vector<bool> drawn =
            Coverage(Rasterizer(RasterizerId::DrawSolidTriangleInvZ), face, 64, 64);
        // x of the line through two corners at row y.
        const auto line_x = [](const CornerSpec& p, const CornerSpec& q, long double y) {
            using L = long double;
            return static_cast<double>(L{p.x} +
                                       (L{q.x} - L{p.x}) * (y - L{p.y}) / (L{q.y} - L{p.y}));
        };
        const CornerSpec& a = c.corners[0];
        const CornerSpec& b = c.corners[1];
        const CornerSpec& apex = c.corners[2];
        for (int y = 8; y < 60; ++y) {
            const double left = std::max(0.0, line_x(a, apex, y)),
                         right = std::min(64.0, line_x(b, apex, y));
            for (int x = 0; x < 64; ++x) {
                if (x < left - 1.5 || x > right + 0.5) {
                    ASSERT_FALSE(drawn[y * 64 + x])
                        << c.corners[0].x << " outside at " << x << ", " << y;
                } else if (x > left + 1.5 && x < right - 1.5) {
                    ASSERT_TRUE(drawn[y * 64 + x])
                        << c.corners[0].x << " inside at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace

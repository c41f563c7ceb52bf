/*
 * Checks line drawing, clipping and rectangle filling on small 16-bit pixel buffers, mostly by
 * comparing the set of non-zero pixels with one written out by hand. The line and pixel tests call
 * MakeBuffer, draw through Buffer and Pitch, then read the result back with Written. MakeBuffer
 * also sets the global clip_rect, which the fixture saves before each test and puts back
 * afterwards. The ClipLine test needs only that rectangle, and the FillRectangle test brings its
 * own surface.
 */
#include "display/lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "display/display.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;
// Has to be non-zero, because Written tells drawn pixels from the cleared background by that
// alone.
constexpr uint16_t kInk = 0xF81F;

// A buffer whose rows are wider than the clip window, so that a write past
// the window's right edge shows up in the padding.
class LinesTest : public ::testing::Test {
protected:
    static constexpr int kPad = 4;

    void SetUp() override { saved_clip = clip_rect; }
    void TearDown() override { clip_rect = saved_clip; }

    // Sizes, clears and clips in one step, so a second call within a test starts again from an
    // empty picture. An 8 x 6 window gets a stride of 12 and 7 rows, 84 pixels in all.
    void MakeBuffer(int width, int height) {
        w = width;
        h = height;
        stride = width + kPad;
        pixels.assign(static_cast<size_t>(stride) * static_cast<size_t>(height + 1), 0);
        clip_rect = ClipRect{0, 0, width, height};
    }
    uint16_t* Buffer() { return pixels.data(); }
    // In bytes, two per pixel: a stride of 12 gives 24.
    int32_t Pitch() const { return stride * 2; }

    // Every non-zero pixel of the buffer, padding and spare row included.
    PixelSet Written() const {
        PixelSet set;
        for (int y = 0; y <= h; ++y) {
            for (int x = 0; x < stride; ++x) {
                if (pixels[static_cast<size_t>(y) * stride + x]) set.insert({x, y});
            }
        }
        return set;
    }

    ClipRect saved_clip{};
    std::vector<uint16_t> pixels;
    int w = 0, h = 0, stride = 0;
};

TEST_F(LinesTest, DrawLineWritesTheBresenhamPixels) {
    struct Case {
        int x0, y0, x1, y1;
        PixelSet pixels;
    };
    // Rows two and four swap the end points of rows one and three and must give the same pixels.
    // In the last row y falls by 2 while x falls by 7: the ideal drop is 2/7 at x = 6, still y =
    // 5, and 4/7 at x = 5, which rounds to y = 4.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {2, 2, 0, 0, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {5, 5, 5, 5, {{5, 5}}},
        {7, 0, 7, 2, {{7, 0}, {7, 1}, {7, 2}}},
        {1, 4, 7, 4, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
        {7, 5, 0, 3, {{7, 5}, {6, 5}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 3}, {0, 3}}},
    };
    for (const Case& c : cases) {
        MakeBuffer(8, 6);
        EXPECT_EQ(DrawLine(c.x0, c.y0, c.x1, c.y1, kInk, Buffer(), Pitch()), 1);
        EXPECT_EQ(Written(), c.pixels) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
        // Written accepts any non-zero value, so the colour itself is checked here, at the start
        // point.
        EXPECT_EQ(pixels[static_cast<size_t>(c.y0 * stride + c.x0)], kInk);
    }
}

TEST_F(LinesTest, DrawPixelKeepsToTheClipRectangle) {
    struct Case {
        int x, y;
        bool drawn;
    };
    // The maxima are exclusive, so (7, 5) is the last pixel inside. Unclipped, (8, 0) would land
    // in the padding and (0, 6) in the spare row, where Written sees both.
    const Case cases[] = {{0, 0, true},  {7, 5, true},   {8, 0, false},
                          {0, 6, false}, {-1, 2, false}, {3, -1, false}};
    for (const Case& c : cases) {
        MakeBuffer(8, 6);
        // A rejected pixel returns 1 too, so the result does not tell whether anything was drawn.
        EXPECT_EQ(DrawPixel(c.x, c.y, kInk, Buffer(), Pitch()), 1);
        const PixelSet expected = c.drawn ? PixelSet{{c.x, c.y}} : PixelSet{};
        EXPECT_EQ(Written(), expected) << c.x << "," << c.y;
    }
    // An inner window with non-zero minima.
    MakeBuffer(8, 6);
    clip_rect = ClipRect{2, 1, 5, 4};
    DrawPixel(1, 2, kInk, Buffer(), Pitch());
    DrawPixel(5, 2, kInk, Buffer(), Pitch());
    DrawPixel(2, 1, kInk, Buffer(), Pitch());
    DrawPixel(4, 3, kInk, Buffer(), Pitch());
    EXPECT_EQ(Written(), (PixelSet{{2, 1}, {4, 3}}));
}

TEST_F(LinesTest, ClipLineOn640x480) {
    clip_rect = ClipRect{0, 0, 640, 480};
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        int result;
        int ex0, ey0, ex1, ey1;
    };
    // ClipLine moves the end points in place. In the rows with result 0 they must come back
    // unchanged, even where the line had to be followed to an edge before it was rejected.
    const Case cases[] = {
        {"both inside", 10, 20, 300, 400, 1, 10, 20, 300, 400},
        {"both left", -10, 5, -1, 300, 0, -10, 5, -1, 300},
        {"both below", 5, 480, 600, 900, 0, 5, 480, 600, 900},
        {"start left", -10, 10, 10, 10, 1, 0, 10, 10, 10},
        {"end right", 600, 100, 700, 100, 1, 600, 100, 639, 100},
        {"across", -10, 240, 700, 240, 1, 0, 240, 639, 240},
        // Above-left, passing left of the corner: onto the left edge.
        {"corner to left edge", -20, -10, 20, 30, 1, 0, 10, 20, 30},
        // Above-left, passing right of the corner: onto the top edge.
        {"corner to top edge", -10, -20, 30, 20, 1, 10, 0, 30, 20},
        // x = 110 + (-10 x -11) / -20: the division truncates towards zero.
        {"end below", 100, 470, 110, 490, 1, 100, 470, 105, 479},
        {"end top right", 630, 10, 650, -10, 1, 630, 10, 639, 1},
        // Codes share no bit but the line misses the window.
        {"misses the corner", -10, 5, 5, -10, 0, -10, 5, 5, -10},
        {"last pixel", 639, 479, 639, 479, 1, 639, 479, 639, 479},
    };
    for (const Case& c : cases) {
        int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        EXPECT_EQ(ClipLine(&x0, &y0, &x1, &y1), c.result) << c.name;
        EXPECT_EQ(x0, c.ex0) << c.name;
        EXPECT_EQ(y0, c.ey0) << c.name;
        EXPECT_EQ(x1, c.ex1) << c.name;
        EXPECT_EQ(y1, c.ey1) << c.name;
    }
}

TEST_F(LinesTest, ClippedLinesStayInsideTheWindow) {
    MakeBuffer(16, 8);
    DrawClippedLine(-5, 3, 20, 3, kInk, Buffer(), Pitch());
    PixelSet row;
    for (int x = 0; x < 16; ++x) row.insert({x, 3});
    EXPECT_EQ(Written(), row);

    // Far-off end points, as projected corners near the eye give, up to the
    // limits of the coordinate type.
    MakeBuffer(16, 8);
    // The x difference is 4,000,000,000 here, more than a 32-bit int can hold.
    DrawClippedLine(-2000000000, -1000000000, 2000000000, 1000000000, kInk, Buffer(), Pitch());
    DrawClippedLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk, Buffer(), Pitch());
    for (const auto& [x, y] : Written()) {
        EXPECT_LT(x, 16);
        EXPECT_LT(y, 8);
    }
    // The first ends at (0, 0) and (14, 7), the second is the main diagonal.
    EXPECT_TRUE(Written().count({0, 0}));
    EXPECT_TRUE(Written().count({14, 7}));
    // Only the diagonal reaches this pixel: the first line, with slope 1/2, is near y = 3.5 at x =
    // 7.
    EXPECT_TRUE(Written().count({7, 7}));
}

TEST_F(LinesTest, FillRectangleFillsAnUnlockedSurface) {
    Surface surface;
    surface.width = 8;
    surface.height = 6;
    surface.pitch = 16;
    surface.pixels.assign(48, 0);
    surface.clip = Rect{0, 0, 8, 6};
    // The right and bottom bounds are exclusive: columns 2 to 4 of rows 1 and 2, six pixels.
    EXPECT_EQ(FillRectangle(2, 1, 5, 3, kInk, &surface), 1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(surface.pixels[static_cast<size_t>(y * 8 + x)], inside ? kInk : 0)
                << x << "," << y;
        }
    }
}

}  // namespace

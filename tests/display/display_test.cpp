/*
 * Checks the display layer on a headless platform: its global state, the colour packers, the lock
 * and present cycle, and fills and keyed blits on 16-bit surfaces. The fixture brings up a 320 by
 * 240 display for the tests that need a back surface, while the surface tests create and release
 * their own. The display globals are shared by the whole program, so the test of their starting
 * values depends on running before InitDisplay. Drawing results are judged by reading pixels back,
 * since the return values don't tell whether anything was drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"

namespace {

// Runs first in this program (and alone under ctest): nothing has set the display up yet.
TEST(DisplayGlobals, UsableBeforeInitDisplay) {
    // The starting values describe a 640 by 480, 16-bit screen with no surface behind it, and
    // differ from the fixture's size, so an earlier InitDisplay would show up here.
    EXPECT_EQ(PackRgb, &PackRgb565);
    EXPECT_EQ(display_state.display_bpp, 16);
    EXPECT_EQ(display_state.pixel_bits, 16);
    EXPECT_EQ(clip_rect.min_clip_x, 0);
    EXPECT_EQ(clip_rect.min_clip_y, 0);
    EXPECT_EQ(clip_rect.max_clip_x, 640);
    EXPECT_EQ(clip_rect.max_clip_y, 480);
    EXPECT_EQ(frame_buffer.pixels, nullptr);
    EXPECT_EQ(frame_buffer.pitch, 0);
    EXPECT_EQ(display_state.back_surface, nullptr);
}

// One colour and its packed value in both layouts. For (8, 4, 8), 565 gives 1 << 11 | 1 << 5 | 1 =
// 0x0821. In 555 green keeps only five bits, so 4 >> 3 is 0 and the result is 1 << 10 | 1 =
// 0x0401.
struct PackCase {
    int32_t r, g, b;
    uint16_t rgb565, rgb555;
};

TEST(ColorPack, BothPackersKeepTheTopBitsOfEachChannel) {
    const PackCase cases[] = {
        {0, 0, 0, 0x0000, 0x0000},
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {255, 0, 0, 0xF800, 0x7C00},
        {0, 255, 0, 0x07E0, 0x03E0},
        {0, 0, 255, 0x001F, 0x001F},
        {7, 3, 7, 0x0000, 0x0000},
        {8, 4, 8, 0x0821, 0x0401},
        {8, 8, 8, 0x0841, 0x0421},
        {0x80, 0x40, 0x20, 0x8204, 0x4104},
        {256, 256, 256, 0x0000, 0x0000},  // masked: only 8-bit inputs are meaningful
    };
    for (const PackCase& c : cases) {
        EXPECT_EQ(PackRgb565(c.r, c.g, c.b), c.rgb565) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(PackRgb555(c.r, c.g, c.b), c.rgb555) << c.r << "," << c.g << "," << c.b;
    }
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_.SetEchoMessageBoxes(false);
        platform_.OpenWindow("test", kWidth, kHeight, true);
        // The window is opened and the platform made current before InitDisplay, which takes its
        // pixel bits from the current platform.
        SetCurrentPlatform(&platform_);
        ASSERT_EQ(InitDisplay(kWidth, kHeight, 16, 1), 1);
    }
    void TearDown() override {
        // The display is released while its platform is still current, and the pointer is cleared
        // before platform_ is destroyed. Tests that have already released the display rely on a
        // repeated release being harmless.
        ReleaseDisplay();
        SetCurrentPlatform(nullptr);
    }

    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;
    HeadlessPlatform platform_;
};

TEST_F(DisplayTest, InitDisplaySetsUpTheBackSurfaceAndClipRect) {
    const Surface* back = display_state.back_surface;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, kWidth);
    EXPECT_EQ(back->height, kHeight);
    EXPECT_GE(back->pitch, 2 * kWidth);
    // ASSERT stops at the first wrong pixel instead of reporting up to 76800 failures.
    for (uint16_t p : back->pixels) ASSERT_EQ(p, 0);
    EXPECT_EQ(display_state.width, kWidth);
    EXPECT_EQ(display_state.height, kHeight);
    EXPECT_EQ(display_state.windowed, 1);
    EXPECT_EQ(clip_rect.max_clip_x, kWidth);
    EXPECT_EQ(clip_rect.max_clip_y, kHeight);
    EXPECT_EQ(display_state.source_rect.right, kWidth);
    EXPECT_EQ(display_state.source_rect.bottom, kHeight);
}

TEST_F(DisplayTest, PixelBitsChooseThePacker) {
    const struct {
        int32_t bits;
        PackRgbFn packer;
    } cases[] = {{15, PackRgb555}, {16, PackRgb565}, {24, PackRgb565}, {32, PackRgb565}};
    for (const auto& c : cases) {
        platform_.SetPixelBits(c.bits);
        // The requested depth stays 16 throughout, so the packer can only follow the bits the
        // platform reports. Just 15 selects the 555 layout. InitDisplay is also called again here
        // with no release in between.
        InitDisplay(kWidth, kHeight, 16, 1);
        EXPECT_EQ(display_state.pixel_bits, c.bits);
        EXPECT_EQ(PackRgb, c.packer) << c.bits;
    }
}

TEST_F(DisplayTest, LockPublishesTheBackSurfaceAndUnlockWithdrawsIt) {
    LockBackBuffer();
    Surface* back = display_state.back_surface;
    EXPECT_EQ(frame_buffer.pixels, back->pixels.data());
    EXPECT_EQ(frame_buffer.pitch, back->pitch);
    EXPECT_TRUE(back->locked);
    // Locks don't nest: after two calls, the single unlock below is enough to withdraw the
    // pointer.
    LockBackBuffer();  // already locked: no change
    EXPECT_EQ(frame_buffer.pixels, back->pixels.data());

    EXPECT_EQ(UnlockBackBuffer(), 1);
    EXPECT_EQ(frame_buffer.pixels, nullptr);
    EXPECT_EQ(frame_buffer.pitch, 0);
    EXPECT_FALSE(back->locked);
}

TEST_F(DisplayTest, UnlockWithoutALockReturnsZeroAndChangesNothing) {
    Surface* back = display_state.back_surface;
    // A marker pixel, to show that the failed unlock leaves the picture alone as well as the lock
    // state.
    back->pixels[5] = 0x1234;
    EXPECT_EQ(UnlockBackBuffer(), 0);
    EXPECT_EQ(frame_buffer.pixels, nullptr);
    EXPECT_EQ(frame_buffer.pitch, 0);
    EXPECT_FALSE(back->locked);
    EXPECT_EQ(back->pixels[5], 0x1234);
    EXPECT_EQ(display_state.back_surface, back);
}

TEST_F(DisplayTest, PresentWhileLockedShowsNothingUntilUnlocked) {
    LockBackBuffer();
    // A refused present must not reach the platform either, hence the frame count beside the
    // return value.
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(platform_.presented_frames(), 0);
    UnlockBackBuffer();
    EXPECT_EQ(PresentFrame(), 1);
    EXPECT_EQ(platform_.presented_frames(), 1);
}

TEST_F(DisplayTest, PresentFailsWhenTheOutputIsGone) {
    platform_.CloseWindow();
    EXPECT_EQ(PresentFrame(), 0);
    // The second way to lose the output: no current platform at all, rather than one whose window
    // is closed.
    SetCurrentPlatform(nullptr);
    EXPECT_EQ(PresentFrame(), 0);
}

TEST_F(DisplayTest, ReleaseDisplayLeavesNothingToLockOrPresent) {
    EXPECT_EQ(ReleaseDisplay(), 1);
    EXPECT_EQ(display_state.back_surface, nullptr);
    // With no back surface, locking does nothing and frame_buffer.pixels stays null, so drawing
    // code has to check the pointer after a lock.
    LockBackBuffer();
    EXPECT_EQ(frame_buffer.pixels, nullptr);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(ReleaseDisplay(), 1);
}

// The clip rectangle's maxima are exclusive: (w - 1, h - 1) is the last pixel
// a blit may touch, (w, y) and (x, h) lie outside.
TEST_F(DisplayTest, ClipMaximaAreExclusive) {
    EXPECT_EQ(clip_rect.max_clip_x, kWidth);
    EXPECT_EQ(clip_rect.max_clip_y, kHeight);
    Surface* dot = CreateOffscreenSurface(2, 2, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    FillSurface(dot, 0xABCD, nullptr);
    Surface* back = display_state.back_surface;
    // Only the top left pixel of the 2 by 2 dot fits here. The count below shows that the other
    // three were dropped and didn't wrap into another row.
    EXPECT_EQ(BlitSurfaceKeyed(back, kWidth - 1, kHeight - 1, dot), 1);
    EXPECT_EQ(SurfacePixel(back, kWidth - 1, kHeight - 1), 0xABCD);
    int written = 0;
    for (uint16_t p : back->pixels) written += p != 0;
    EXPECT_EQ(written, 1);

    // Clears the corner pixel from the first half, so anything found below comes from the next two
    // blits. Both lie wholly outside and still return 1.
    FillSurface(back, 0, nullptr);
    EXPECT_EQ(BlitSurfaceKeyed(back, kWidth, 0, dot), 1);
    EXPECT_EQ(BlitSurfaceKeyed(back, 0, kHeight, dot), 1);
    for (uint16_t p : back->pixels) ASSERT_EQ(p, 0);
    ReleaseSurface(dot);
}

TEST(Surface, CreateOffscreenSurface) {
    EXPECT_EQ(CreateOffscreenSurface(0, 4, SURFACE_CAPS_SYSTEM_MEMORY, 0), nullptr);
    EXPECT_EQ(CreateOffscreenSurface(4, -1, SURFACE_CAPS_SYSTEM_MEMORY, 0), nullptr);
    Surface* s = CreateOffscreenSurface(48, 42, SURFACE_CAPS_SYSTEM_MEMORY, 0x1F);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 48);
    EXPECT_EQ(s->height, 42);
    // Pitch is in bytes: 48 pixels of 2 bytes each.
    EXPECT_EQ(s->pitch, 96);
    EXPECT_EQ(s->color_key, 0x1F);
    EXPECT_EQ(s->pixels.size(), 48u * 42u);
    EXPECT_EQ(s->clip.right, 48);
    EXPECT_EQ(s->clip.bottom, 42);
    ReleaseSurface(s);
}

TEST(Surface, FillClipsTheRectangleToTheSurface) {
    Surface* s = CreateOffscreenSurface(8, 6, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    // Rectangles are half-open, so {2, 1, 5, 3} covers 3 x 2 = 6 pixels. {-3, -3, 2, 2} is cut to
    // 2 x 2 = 4. Empty, inverted and outside rectangles fill nothing, yet the call still returns
    // 1.
    const struct {
        Rect rect;
        int expected_count;
    } cases[] = {
        {{2, 1, 5, 3}, 6}, {{-3, -3, 2, 2}, 4}, {{6, 4, 100, 100}, 4},        {{3, 3, 3, 5}, 0},
        {{5, 2, 4, 4}, 0}, {{8, 0, 9, 6}, 0},   {{-100, -100, 100, 100}, 48},
    };
    for (const auto& c : cases) {
        FillSurface(s, 0, nullptr);
        EXPECT_EQ(FillSurface(s, 0x7777, &c.rect), 1);
        int count = 0;
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                const bool inside =
                    x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                EXPECT_EQ(SurfacePixel(s, x, y), inside ? 0x7777 : 0) << x << "," << y;
                count += inside;
            }
        }
        EXPECT_EQ(count, c.expected_count);
    }
    FillSurface(s, 0x1111, nullptr);
    for (uint16_t p : s->pixels) ASSERT_EQ(p, 0x1111);
    // A null surface counts as success for a fill, unlike for a keyed blit, which returns 0.
    EXPECT_EQ(FillSurface(nullptr, 0, nullptr), 1);
    ReleaseSurface(s);
}

// Keyed blits against a per-pixel reference, at positions that cross every edge.
TEST(Surface, KeyedBlitSkipsTheKeyAndClipsToTheDestination) {
    constexpr int32_t kW = 12, kH = 9;
    Surface* glyph = CreateOffscreenSurface(5, 4, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // Every third diagonal is the key, and the other pixels all differ, so a shifted or
            // misclipped copy can't match by chance.
            SurfacePixel(glyph, x, y) =
                (x + y) % 3 == 0 ? 0 : static_cast<uint16_t>(0x100 + y * 5 + x);
        }
    }
    Surface* dst = CreateOffscreenSurface(kW, kH, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    // At (-4, -3) only glyph pixel (4, 3) is visible, and its value 0x113 lands on (0, 0). At (11,
    // 8) only glyph pixel (0, 0) is visible, which is the key, so nothing changes. The last
    // entries test coordinates near the integer limits.
    const int32_t positions[][2] = {{3, 2},
                                    {-2, 1},
                                    {9, 7},
                                    {-4, -3},
                                    {11, 8},
                                    {-5, 0},
                                    {12, 0},
                                    {0, -4},
                                    {0, 9},
                                    {-1000, 5},
                                    {INT32_MAX - 2, 0},
                                    {INT32_MIN, INT32_MIN}};
    for (const auto& pos : positions) {
        FillSurface(dst, 0x2222, nullptr);
        std::vector<uint16_t> expected = dst->pixels;
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                // 64-bit sums, because INT32_MAX - 2 plus an x of 3 would overflow 32 bits.
                const int64_t dx = int64_t{pos[0]} + x, dy = int64_t{pos[1]} + y;
                const uint16_t p = SurfacePixel(glyph, x, y);
                if (dx >= 0 && dx < kW && dy >= 0 && dy < kH && p != 0) {
                    // Indexing by kW relies on rows lying back to back in pixels, with no padding.
                    expected[static_cast<size_t>(dy * kW + dx)] = p;
                }
            }
        }
        EXPECT_EQ(BlitSurfaceKeyed(dst, pos[0], pos[1], glyph), 1);
        EXPECT_EQ(dst->pixels, expected) << "at " << pos[0] << "," << pos[1];
    }
    EXPECT_EQ(BlitSurfaceKeyed(nullptr, 0, 0, glyph), 0);
    EXPECT_EQ(BlitSurfaceKeyed(dst, 0, 0, nullptr), 0);
    ReleaseSurface(glyph);
    ReleaseSurface(dst);
}

TEST(Surface, KeyedBlitHonoursANonZeroKeyAndANarrowerClip) {
    Surface* src = CreateOffscreenSurface(3, 1, SURFACE_CAPS_SYSTEM_MEMORY, 0x0F0F);
    SurfacePixel(src, 0, 0) = 0x0F0F;
    SurfacePixel(src, 1, 0) = 0;  // black is opaque under another key
    SurfacePixel(src, 2, 0) = 0x1234;
    Surface* dst = CreateOffscreenSurface(6, 1, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    FillSurface(dst, 0xFFFF, nullptr);
    dst->clip = Rect{0, 0, 4, 1};
    BlitSurfaceKeyed(dst, 1, 0, src);
    // This blit puts its key pixel on x = 3, where the first one left 0x1234, so that value must
    // survive. Its other two pixels fall on x = 4 and 5, beyond the clip's right edge although
    // inside the surface, and stay 0xFFFF.
    BlitSurfaceKeyed(dst, 3, 0, src);
    const std::vector<uint16_t> expected = {0xFFFF, 0xFFFF, 0x0000, 0x1234, 0xFFFF, 0xFFFF};
    EXPECT_EQ(dst->pixels, expected);
    ReleaseSurface(src);
    ReleaseSurface(dst);
}

}  // namespace

#include "demo/blur.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/engine_path.h"
#include "core/settings.h"
#include "core/thread_pool.h"
#include "demo/demo_state.h"
#include "display/display.h"
#include "display/rgb565.h"

namespace {

struct Picture {
    Picture(int32_t w, int32_t h, int32_t stride, uint16_t fill)
        : width(w),
          height(h),
          pitch(stride * 2),
          pixels(static_cast<size_t>(stride) * static_cast<size_t>(h), fill) {}
    uint16_t& at(int32_t x, int32_t y) {
        const int32_t index = y * (pitch / 2) + x;
        return pixels[static_cast<size_t>(index)];
    }
    void Blur() { BlurPixels(pixels.data(), pitch, width, height); }
    // Every pixel from a small congruential generator.
    void Scramble(uint32_t seed) {
        for (uint16_t& p : pixels) {
            seed = seed * 1103515245u + 12345u;
            p = static_cast<uint16_t>(seed >> 16);
        }
    }

    int32_t width, height, pitch;
    std::vector<uint16_t> pixels;
};

// Serially, and in bands on three threads (six bands, so that the pattern
// spans several).
TEST(BlurTest, SingleWhitePixelLeavesTheInPlacePattern) {
    ThreadPool pool;
    StartThreadPool(&pool, 3);
    const auto bands = std::make_unique<BlurBands>();
    for (const bool on_pool : {false, true}) {
        // A pitch wider than the picture: the spare pixels of each row stay untouched.
        Picture pic(40, 30, 48, 0);
        const int32_t X = 20, Y = 12;
        pic.at(X, Y) = 0xFFFF;
        pic.at(45, 13) = 0x1234;
        if (on_pool) {
            BlurPixelsOnPool(pic.pixels.data(), pic.pitch, pic.width, pic.height, &pool,
                             bands.get());
        } else {
            pic.Blur();
        }

        struct Expected {
            int32_t dx, dy;
            uint16_t value;
        };
        const Expected pattern[] = {
            {0, 0, Rgb565FromFields(3, 7, 3)},   {-2, -1, Rgb565FromFields(7, 15, 7)},
            {2, -1, Rgb565FromFields(7, 15, 7)}, {-4, 0, Rgb565FromFields(1, 3, 1)},
            {4, 0, Rgb565FromFields(1, 3, 1)},   {-2, 1, Rgb565FromFields(1, 2, 1)},
            {2, 1, Rgb565FromFields(1, 2, 1)},   {0, 2, Rgb565FromFields(0, 1, 0)},
        };
        for (int32_t y = 0; y < pic.height; ++y) {
            for (int32_t x = 0; x < 48; ++x) {
                uint16_t expected = x == 45 && y == 13 ? 0x1234 : 0;
                for (const Expected& e : pattern) {
                    if (x == X + e.dx && y == Y + e.dy) expected = e.value;
                }
                EXPECT_EQ(pic.at(x, y), expected)
                    << "at " << x << ", " << y << (on_pool ? " on the pool" : "");
            }
        }
    }
}

TEST(BlurTest, UniformPictureStaysAndBordersAreNeverWritten) {
    const uint16_t grey = Rgb565FromFields(17, 40, 9);
    Picture uniform(32, 20, 32, grey);
    uniform.Blur();
    for (uint16_t p : uniform.pixels) EXPECT_EQ(p, grey);

    // Rows 0, h-2, h-1 and columns 0, 1, w-3, w-2, w-1 keep whatever they hold.
    const int32_t w = 24, h = 16;
    Picture pic(w, h, w, 0);
    pic.Scramble(12345);
    const Picture before = pic;
    pic.Blur();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (y == 0 || y >= h - 2 || x < 2 || x >= w - 3) {
                EXPECT_EQ(pic.at(x, y), before.pixels[static_cast<size_t>(y * w + x)])
                    << x << ", " << y;
            }
        }
    }
}

TEST(BlurTest, ProcessedAreaEndsAtColumnsTwoAndWidthMinusFour) {
    // White corner pixels reach (2, 1) and (w - 4, h - 3), the first and last
    // pixels blurred; their neighbours just outside stay black.
    const int32_t w = 24, h = 16;
    Picture pic(w, h, w, 0);
    pic.at(0, 0) = 0xFFFF;
    pic.at(w - 2, h - 2) = 0xFFFF;
    pic.Blur();
    EXPECT_EQ(pic.at(2, 1), Rgb565FromFields(7, 15, 7));
    EXPECT_EQ(pic.at(w - 4, h - 3), Rgb565FromFields(7, 15, 7));
    EXPECT_EQ(pic.at(1, 1), 0);
    EXPECT_EQ(pic.at(w - 3, h - 3), 0);
    EXPECT_EQ(pic.at(w - 4, h - 2), 0);
}

// An unlocked buffer (null) is skipped rather than read, and a picture with no
// pixel inside its borders (fewer than 6 columns or 4 rows) keeps every pixel.
TEST(BlurTest, NothingWithoutPixelsOrWithoutAnInside) {
    BlurPixels(nullptr, 64, 32, 32);
    const struct { int32_t width, height; } sizes[] = {{5, 20}, {20, 3}, {5, 3}, {1, 1}};
    for (const auto& size : sizes) {
        Picture pic(size.width, size.height, size.width, 0);
        pic.Scramble(777);
        const std::vector<uint16_t> before = pic.pixels;
        pic.Blur();
        EXPECT_EQ(pic.pixels, before) << size.width << " x " << size.height;
    }
}

// A screen large enough for the demo's pool: BlurFrame on three threads gives
// the serial scalar blur's bytes, and a frame buffer left unlocked is skipped.
TEST(BlurTest, BlurFrameOnTheDemoThreadsGivesTheSerialBytes) {
    const EngineChoice saved_choice = engine_choice;
    const AppSettings saved_settings = app_settings;
    const FrameBuffer saved_buffer = frame_buffer;
    const int32_t saved_threads = demo_threads.threads;
    const int32_t w = 2561, h = 1440;
    ASSERT_GE(w * h, kBlurOnPoolPixels);
    Picture pic(w, h, w + 7, 0);
    pic.Scramble(2024);
    Picture reference = pic;
    BlurPixelsScalar(reference.pixels.data(), reference.pitch, w, h);
    engine_choice.path = EnginePath::kFast;
    app_settings.screen_width = w;
    app_settings.screen_height = h;
    StartThreadPool(&demo_threads, 3);
    frame_buffer = FrameBuffer{nullptr, pic.pitch};
    BlurFrame();
    frame_buffer = FrameBuffer{pic.pixels.data(), pic.pitch};
    BlurFrame();
    StartThreadPool(&demo_threads, saved_threads);
    engine_choice = saved_choice;
    app_settings = saved_settings;
    frame_buffer = saved_buffer;
    EXPECT_EQ(pic.pixels, reference.pixels);
}

}  // namespace

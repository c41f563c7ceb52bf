// The vector blur against the scalar one on random pictures, on every
// instruction set this build and CPU offer.
#include <vector>

#include <gtest/gtest.h>

#include "../support/engine_paths.h"
#include "demo/blur.h"
#include "display/rgb565.h"

namespace {

TEST(BlurPathsTest, VectorFormsMatchTheScalarBlurOnRandomPictures) {
    RestoreEngineChoice restore;
    struct Size {
        int32_t width, height, stride;
    };
    // Narrower than one vector, odd widths, a tail of every length, a padded pitch.
    const Size sizes[] = {{1, 1, 1},    {5, 4, 5},      {6, 5, 7},     {7, 9, 7},      {21, 6, 21},
                          {22, 7, 24},  {23, 11, 40},   {37, 13, 37},  {38, 8, 38},    {39, 9, 41},
                          {53, 17, 64}, {640, 12, 640}, {641, 9, 650}, {1280, 6, 1280}};
    uint32_t seed = 2718281u;
    for (const Size& size : sizes) {
        std::vector<uint16_t> start(static_cast<size_t>(size.stride * size.height));
        for (uint16_t& p : start) {
            seed = seed * 1664525u + 1013904223u;
            p = static_cast<uint16_t>(seed >> 16);
        }
        std::vector<uint16_t> reference = start;
        BlurPixelsScalar(reference.data(), size.stride * 2, size.width, size.height);
        // Three passes, as frames follow one another: the smear accumulates.
        BlurPixelsScalar(reference.data(), size.stride * 2, size.width, size.height);
        BlurPixelsScalar(reference.data(), size.stride * 2, size.width, size.height);
        for (const EngineChoice& choice : AvailableEnginePaths()) {
            engine_choice = choice;
            std::vector<uint16_t> picture = start;
            for (int pass = 0; pass < 3; ++pass) {
                BlurPixels(picture.data(), size.stride * 2, size.width, size.height);
            }
            EXPECT_EQ(picture, reference)
                << size.width << " x " << size.height << " pitch " << size.stride << ", isa "
                << static_cast<int>(choice.isa);
        }
    }
}

TEST(BlurPathsTest, ExtremeChannelsDoNotOverflowTheLanes) {
    RestoreEngineChoice restore;
    // All-white and alternating white/black columns: the largest channel sums.
    const int32_t w = 67, h = 10;
    for (uint16_t odd : {uint16_t{0xFFFF}, uint16_t{0x0000}, uint16_t{0xF800}, uint16_t{0x07E0}}) {
        std::vector<uint16_t> start(static_cast<size_t>(w * h));
        for (size_t i = 0; i < start.size(); ++i) start[i] = (i % 3 == 0) ? 0xFFFF : odd;
        std::vector<uint16_t> reference = start;
        BlurPixelsScalar(reference.data(), w * 2, w, h);
        for (const EngineChoice& choice : AvailableEnginePaths()) {
            engine_choice = choice;
            std::vector<uint16_t> picture = start;
            BlurPixels(picture.data(), w * 2, w, h);
            EXPECT_EQ(picture, reference) << "isa " << static_cast<int>(choice.isa);
        }
    }
}

// Every four green values, and with them every four red and every four blue
// ones (red = green >> 1, blue = green & 31), against the per-channel mean.
// Row 1 of a four-row picture reads rows 0 and 2 only; column 8m + 2 + j
// (j < 4) reads columns 8m + j and 8m + 4 + j of each, which no other such
// column reads, so each block of eight columns holds four free cases.
TEST(BlurPathsTest, EveryChannelCombinationGivesThePerChannelMean) {
    RestoreEngineChoice restore;
    const auto pixel = [](uint32_t green) {
        return Rgb565FromFields(green >> 1, green, green & 31);
    };
    constexpr int32_t kBlocks = 4096, kWidth = 8 * kBlocks + 4, kHeight = 4;
    constexpr uint32_t kCases = 4 * kBlocks;
    const auto left = [](uint32_t n) { return 8 * static_cast<size_t>(n / 4) + n % 4; };
    std::vector<uint16_t> start(static_cast<size_t>(kWidth * kHeight)), picture;
    std::vector<uint16_t> expected(kCases);
    for (uint32_t first = 0; first < (1u << 24); first += kCases) {
        // Case i: greens (i >> 18, i >> 12, i >> 6, i) & 63 above left, above
        // right, below left and below right.
        for (uint32_t n = 0; n < kCases; ++n) {
            const uint32_t i = first + n;
            const uint32_t greens[4] = {(i >> 18) & 63, (i >> 12) & 63, (i >> 6) & 63, i & 63};
            start[left(n)] = pixel(greens[0]);
            start[left(n) + 4] = pixel(greens[1]);
            start[2 * kWidth + left(n)] = pixel(greens[2]);
            start[2 * kWidth + left(n) + 4] = pixel(greens[3]);
            uint32_t red = 0, green = 0, blue = 0;
            for (uint32_t g : greens) {
                red += g >> 1;
                green += g;
                blue += g & 31;
            }
            expected[n] = Rgb565FromFields(red / 4, green / 4, blue / 4);
        }
        for (const EngineChoice& choice : AvailableEnginePaths()) {
            engine_choice = choice;
            picture = start;
            BlurPixels(picture.data(), kWidth * 2, kWidth, kHeight);
            for (uint32_t n = 0; n < kCases; ++n) {
                const uint16_t got = picture[kWidth + left(n) + 2];
                if (got != expected[n]) {
                    const uint32_t i = first + n;
                    ADD_FAILURE() << "greens " << (i >> 18) << " " << ((i >> 12) & 63) << " "
                                  << ((i >> 6) & 63) << " " << (i & 63) << ": " << got << ", not "
                                  << expected[n] << ", isa " << static_cast<int>(choice.isa);
                    return;
                }
            }
        }
    }
}

}  // namespace

// The vector blur against the scalar one on random pictures, on every
// instruction set this build and CPU offer.
#include <vector>

#include <gtest/gtest.h>

#include "../support/engine_paths.h"
#include "demo/blur.h"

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

}  // namespace

// The blur shared out among a pool's threads against the serial scalar blur:
// the same bytes for every thread count, picture shape and engine path. Also
// built with ThreadSanitizer (scripts/tsan.sh), where these are the threaded
// blur's race checks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/engine_paths.h"
#include "core/thread_pool.h"
#include "demo/blur.h"

namespace {

struct Size {
    int32_t width, height, stride;
};

std::vector<uint16_t> RandomPicture(const Size& size, uint32_t seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(size.stride) *
                                 static_cast<size_t>(size.height));
    for (uint16_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = static_cast<uint16_t>(seed >> 16);
    }
    return pixels;
}

TEST(BlurOnThreads, EveryThreadCountGivesTheSerialBlurBytes) {
    RestoreEngineChoice restore;
    // The smallest picture with an inside, shapes wider and narrower than
    // twice their height (the bands' slant), odd sizes, a padded pitch, and
    // nearly a 3840x2160 screen.
    const Size sizes[] = {{6, 4, 6},       {7, 5, 9},       {9, 300, 9},       {2000, 5, 2000},
                          {321, 201, 321}, {640, 480, 656}, {3839, 2159, 3840}};
    const int32_t thread_counts[] = {1, 2, 3, 4, 8};
    const std::unique_ptr<BlurBands> bands = std::make_unique<BlurBands>();
    uint32_t seed = 31415u;
    for (const Size& size : sizes) {
        const std::vector<uint16_t> start = RandomPicture(size, ++seed);
        // Two passes, as frames follow one another: the second starts from a
        // picture already smeared.
        std::vector<uint16_t> reference = start;
        for (int pass = 0; pass < 2; ++pass) {
            BlurPixelsScalar(reference.data(), size.stride * 2, size.width, size.height);
        }
        const bool large = size.width * size.height > 1000000;
        for (const int32_t threads : thread_counts) {
            ThreadPool pool;
            StartThreadPool(&pool, threads);
            for (const EngineChoice& choice : AvailableEnginePaths()) {
                // The large picture on the default path only: it is there for the bands' shape.
                if (large && choice.path != EnginePath::kFast) continue;
                engine_choice = choice;
                std::vector<uint16_t> picture = start;
                for (int pass = 0; pass < 2; ++pass) {
                    BlurPixelsOnPool(picture.data(), size.stride * 2, size.width, size.height,
                                     &pool, bands.get());
                }
                EXPECT_EQ(picture, reference)
                    << size.width << " x " << size.height << " pitch " << size.stride << ", "
                    << threads << " threads, isa " << static_cast<int>(choice.isa);
            }
        }
    }
}

}  // namespace

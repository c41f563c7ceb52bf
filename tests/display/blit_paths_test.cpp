// Keyed blits on the vector paths against the scalar one, with clipping on
// every side.
#include <vector>

#include <gtest/gtest.h>

#include "../support/engine_paths.h"
#include "display/display.h"

namespace {

uint32_t NextRandom(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

TEST(BlitPathsTest, KeyedBlitsMatchTheScalarPathWhereverTheyAreClipped) {
    RestoreEngineChoice restore;
    uint32_t seed = 31337u;
    // Glyph-sized and odd-sized sources; the key is black or another colour.
    struct Source {
        int32_t width, height;
        uint16_t key;
    };
    const Source sources[] = {{48, 42, 0}, {1, 1, 0}, {7, 3, 0x1234}, {17, 5, 0}, {33, 9, 0xFFFF}};
    // Inside, across each edge and corner, wholly outside.
    const int32_t positions[][2] = {{10, 10}, {-5, 12}, {90, 20}, {30, -4},  {25, 55}, {-20, -30},
                                    {95, 58}, {3, 1},   {200, 0}, {0, -100}, {61, 7}};
    for (const Source& s : sources) {
        Surface* src = CreateOffscreenSurface(s.width, s.height, SURFACE_CAPS_SYSTEM_MEMORY, s.key);
        ASSERT_NE(src, nullptr);
        // About half the pixels are the key, in runs and alone.
        for (uint16_t& p : src->pixels) {
            const uint32_t r = NextRandom(&seed);
            p = (r & 1) ? s.key : static_cast<uint16_t>(r >> 4);
        }
        for (const auto& pos : positions) {
            std::vector<std::vector<uint16_t>> results;
            for (const EngineChoice& choice : AvailableEnginePaths()) {
                engine_choice = choice;
                // A clip rectangle inside the surface, as the text layer uses.
                Surface* dst = CreateOffscreenSurface(101, 63, SURFACE_CAPS_SYSTEM_MEMORY, 0);
                ASSERT_NE(dst, nullptr);
                uint32_t fill = 99u;
                for (uint16_t& p : dst->pixels) p = static_cast<uint16_t>(NextRandom(&fill));
                dst->clip = Rect{2, 1, 97, 60};
                EXPECT_EQ(BlitSurfaceKeyed(dst, pos[0], pos[1], src), 1);
                results.push_back(dst->pixels);
                ReleaseSurface(dst);
            }
            for (size_t i = 1; i < results.size(); ++i) {
                EXPECT_EQ(results[i], results[0]) << s.width << " x " << s.height << " at "
                                                  << pos[0] << ", " << pos[1] << ", path " << i;
            }
        }
        ReleaseSurface(src);
    }
}

}  // namespace

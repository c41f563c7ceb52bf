// The alpha-scaling tables through which every blend is made: table k holds
// each RGB565 pixel with its channels scaled by about k / (levels - 1).
#include <cfenv>
#include <cmath>

#include "raster/alpha_tables.h"

namespace {

bool TablesAreComputable(const uint16_t* tables) {
    for (uint32_t level = 0; level < NUM_ALPHA_LEVELS; ++level) {
        for (uint32_t c = 0; c < kAlphaTableEntries; ++c) {
            if (tables[level * kAlphaTableEntries + c] != ScaleAlphaPixel(c, level)) return false;
        }
    }
    return true;
}

}  // namespace

int BuildAlphaTables(int num_levels, uint16_t* tables) {
    if (tables == nullptr) return -1;
    if (num_levels < 1) return 1;
    // The tables round to nearest, ties to even, whatever mode the caller's
    // floating-point unit is in.
    const int saved_mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // The small addend lifts the last factor just above 1, so the last table
    // reproduces every pixel exactly.
    const float step =
        num_levels > 1 ? static_cast<float>(1.0 / (num_levels - 1) + 0.000001) : 0.0f;
    double factor = 0.0;
    for (int level = 0; level < num_levels; ++level) {
        uint16_t* table = tables + static_cast<size_t>(level) * kAlphaTableEntries;
        for (int c = 0; c < kAlphaTableEntries; ++c) {
            const int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
            const int rs = static_cast<int>(std::nearbyint(r * factor));
            const int gs = static_cast<int>(std::nearbyint(g * factor)) & 63;
            const int bs = static_cast<int>(std::nearbyint(b * factor)) & 31;
            table[c] = static_cast<uint16_t>((rs << 11) + (gs << 5) + bs);
        }
        factor += step;
    }
    std::fesetround(saved_mode);
    return 1;
}

void BuildAlphaTableSet(AlphaTables* tables) {
    BuildAlphaTables(NUM_ALPHA_LEVELS, &tables->levels[0][0]);
    tables->computable = TablesAreComputable(&tables->levels[0][0]);
}

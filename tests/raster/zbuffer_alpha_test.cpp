// The depth buffer record and the alpha-scaling tables with their blend.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <memory>
#include <vector>

#include "raster/alpha_tables.h"
#include "raster/zbuffer.h"
#include "raster_test_support.h"

namespace {

using raster_test::Rgb;

// Sizes are counted in 32-bit words: 6 x 5 pixels take 30 words at 32 bits each, but 15 when two
// 16-bit pixels share a word. The attribute 0 is refused with no buffer, yet width, height and
// attr are still filled in.
TEST(ZBuffer, CreatesThirtyTwoAndSixteenBitBuffersAndRefusesOthers) {
    struct Case {
        uint32_t attr;
        int result;
        int32_t sizeq;
    };
    const Case cases[] = {
        {ZBUFFER_ATTR_32BIT, 1, 6 * 5},
        {ZBUFFER_ATTR_16BIT, 1, 6 * 5 / 2},
        {0x30, 1, 6 * 5 / 2},  // 16-bit is tested first
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        ZBuffer zb{};
        EXPECT_EQ(CreateZBuffer(&zb, 6, 5, c.attr), c.result) << c.attr;
        EXPECT_EQ(zb.sizeq, c.sizeq);
        EXPECT_EQ(zb.zbuffer != nullptr, c.result == 1);
        EXPECT_EQ(zb.width, 6);
        EXPECT_EQ(zb.height, 5);
        EXPECT_EQ(zb.attr, c.attr);
        // The test owns the buffer; the refused case leaves a null pointer, which free ignores.
        std::free(zb.zbuffer);
    }
    EXPECT_EQ(CreateZBuffer(nullptr, 6, 5, ZBUFFER_ATTR_32BIT), 0);
}

// The record must start zeroed, because a second create releases whatever pointer it finds there.
// At 8 x 2 and 16 bits sizeq is 8, so the clear value is written as 8 whole words, each covering
// two pixels. The refused create at the end also leaves the pointer null, so nothing remains to
// free.
TEST(ZBuffer, RecreatingReleasesTheOldBufferAndClearFillsEveryWord) {
    ZBuffer zb{};
    ASSERT_EQ(CreateZBuffer(&zb, 4, 3, ZBUFFER_ATTR_32BIT), 1);
    ASSERT_EQ(CreateZBuffer(&zb, 8, 2, ZBUFFER_ATTR_16BIT), 1);  // the 4 x 3 buffer is freed
    ClearZBuffer(&zb, 0x12345678);
    const auto* words = reinterpret_cast<const uint32_t*>(zb.zbuffer);
    for (int i = 0; i < zb.sizeq; ++i) EXPECT_EQ(words[i], 0x12345678u);
    ASSERT_EQ(CreateZBuffer(&zb, 8, 2, 0), 0);
    EXPECT_EQ(zb.zbuffer, nullptr);
    ClearZBuffer(&zb, 0);  // no buffer: nothing to do
    ClearZBuffer(nullptr, 0);
}

// Builds all levels back to back in one vector, level L starting at L * kAlphaTableEntries, under
// the given rounding mode. The old mode is restored before the result is checked, so later tests
// don't inherit it.
std::vector<uint16_t> BuildTables(int rounding) {
    std::vector<uint16_t> tables(static_cast<size_t>(NUM_ALPHA_LEVELS) * kAlphaTableEntries);
    const int saved = std::fegetround();
    std::fesetround(rounding);
    const int result = BuildAlphaTables(NUM_ALPHA_LEVELS, tables.data());
    std::fesetround(saved);
    EXPECT_EQ(result, 1);
    return tables;
}

TEST(AlphaTables, ScaleEveryPixelFromBlackToItself) {
    const std::vector<uint16_t> tables = BuildTables(FE_TONEAREST);
    const auto entry = [&](int level, int pixel) {
        return tables[static_cast<size_t>(level) * kAlphaTableEntries + pixel];
    };
    for (int c = 0; c < kAlphaTableEntries; ++c) {
        ASSERT_EQ(entry(7, c), c);
        ASSERT_EQ(entry(0, c), 0);
    }
    // Each channel of white is scaled by level / 7 and rounded: 31 * 4 / 7 = 17.7 gives 18, 31 * 3
    // / 7 = 13.3 gives 13, and 63 divides evenly.
    EXPECT_EQ(entry(1, 0xFFFF), Rgb(4, 9, 4));
    EXPECT_EQ(entry(4, 0xFFFF), Rgb(18, 36, 18));
    EXPECT_EQ(entry(3, 0xFFFF), Rgb(13, 27, 13));
}

// A builder that followed the current mode would differ here: 17.7 would become 17 toward zero,
// and 13.3 would become 14 upward.
TEST(AlphaTables, RoundToNearestWhateverTheCallersRoundingMode) {
    const std::vector<uint16_t> nearest = BuildTables(FE_TONEAREST);
    for (int mode : {FE_TOWARDZERO, FE_DOWNWARD, FE_UPWARD})
        EXPECT_EQ(BuildTables(mode), nearest) << mode;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST) << "the caller's mode is put back";
}

TEST(AlphaTables, RefuseANullDestinationAndWriteNothingForNoLevels) {
    EXPECT_EQ(BuildAlphaTables(NUM_ALPHA_LEVELS, nullptr), -1);
    std::vector<uint16_t> tables(kAlphaTableEntries, 0xABCD);
    EXPECT_EQ(BuildAlphaTables(0, tables.data()), 1);
    EXPECT_EQ(tables[0], 0xABCD);
    EXPECT_EQ(BuildAlphaTables(1, tables.data()), 1);  // one level: the black table
    EXPECT_EQ(tables[0xFFFF], 0);
}

// A set of tables is marked computable when it holds the integer scaling the
// vector blend uses, for all eight levels.
TEST(AlphaTables, ABuiltSetIsComputable) {
    auto tables = std::make_unique<AlphaTables>();
    // Cleared first, so that a true afterwards can only come from the build.
    tables->computable = false;
    BuildAlphaTableSet(tables.get());
    EXPECT_TRUE(tables->computable);
    EXPECT_EQ(ScaleAlphaChannel(63, 7), 63u);
    EXPECT_EQ(ScaleAlphaChannel(31, 3), 13u);  // 93 / 7 = 13.3
}

TEST(AlphaTables, BlendWhiteAndBlackAtLevelFour) {
    raster_test::EnsureAlphaTables();
    // The two weights add up to 7, so the packed pixels can be added without unpacking: white over
    // white at level 4 gives 18 + 13 = 31 and 36 + 27 = 63, which fill their fields without
    // carrying into the next channel.
    const auto blend = [](uint16_t s, uint16_t d, int a) {
        const AlphaTables& tables = raster_test::TestAlphaTables();
        return static_cast<uint16_t>(tables.levels[a][s] +
                                     tables.levels[NUM_ALPHA_LEVELS - 1 - a][d]);
    };
    EXPECT_EQ(blend(0xFFFF, 0x0000, 4), Rgb(18, 36, 18));
    EXPECT_EQ(blend(0x0000, 0xFFFF, 4), Rgb(13, 27, 13));
    // Through a rasterizer: a white one-colour triangle over a black frame.
    raster_test::Canvas canvas(16, 16, 0x0000);
    raster_test::Draw(RasterizerId::DrawSolidTriangleAlpha,
                      raster_test::MakeFace({{{0, 0}, {16, 0}, {0, 16}}}), canvas, 4);
    EXPECT_EQ(canvas.at(2, 2), Rgb(18, 36, 18));
}

}  // namespace

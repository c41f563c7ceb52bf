/*
 * Tests loading BMP files, copying parts of them into BitmapImage buffers and building mip chains.
 * Most tests describe a picture with fixtures::Bmp, have it written to a temporary file by
 * BmpTest::Load and compare the loaded buffer with values worked out by hand. CopyTest adds a
 * sheet whose pixel values encode their position, so a wrong offset shows in the number. The
 * loader reads the display's pixel_bits, which is global state, and writes its refusals to stderr,
 * where the tests capture them.
 */
#include "assets/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "asset_fixtures.h"
#include "display/display.h"

namespace {

using fixtures::Bmp;

// The index counts pixels, not bytes. The memcpy avoids reading a byte buffer through a uint16_t
// pointer, which the aliasing and alignment rules do not allow in general.
uint16_t Pixel16(const uint8_t* buffer, size_t i) {
    uint16_t p;
    std::memcpy(&p, buffer + 2 * i, 2);
    return p;
}

// Holds the one loaded record that the tests share with the clean-up. The clean-up also runs when
// an ASSERT leaves a test early.
class BmpTest : public ::testing::Test {
protected:
    void TearDown() override {
        UnloadBmpFile(&bmp);
        // One test sets this to 15. Left that way, later tests in the process would convert to
        // 5-5-5 and miss their expected values.
        display_state.pixel_bits = 16;
    }
    // Keeps the full path in a member, since the refusal test compares the message with it after
    // the call.
    int Load(const Bmp& picture, const char* name) {
        path = fixtures::WriteFile(name, fixtures::Build(picture));
        return LoadBmpFile(&bmp, path.c_str());
    }
    BmpFile bmp{};
    std::string path;
};

TEST_F(BmpTest, TwentyFourBitConvertsAndFlipsRows) {
    // 4 x 2: the last stored row is pure red, the first stored row blue.
    Bmp picture;
    picture.width = 4;
    picture.height = 2;
    // Pixels are stored as blue, green, red, so this first row is blue. It is the bottom row of
    // the picture and must end up last in the buffer.
    for (int i = 0; i < 4; ++i) picture.pixels.insert(picture.pixels.end(), {0xFF, 0x00, 0x00});
    for (int i = 0; i < 4; ++i) picture.pixels.insert(picture.pixels.end(), {0x00, 0x00, 0xFF});
    ASSERT_EQ(Load(picture, "red.bmp"), 1);
    // Loading turns 24-bit pixels into 16-bit ones and updates the header to match; the depth
    // found in the file survives in file_bit_count.
    EXPECT_EQ(bmp.info_header.bit_count, 16);
    EXPECT_EQ(bmp.file_bit_count, 24);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Pixel16(bmp.buffer, i), 0xF800) << i;
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(Pixel16(bmp.buffer, i), 0x001F) << i;
}

// Channels lose their low bits without rounding. At 16 bits, (0x80, 0x40, 0x20) becomes 16, 16 and
// 4, that is 0x8000 + 0x0200 + 0x0004 = 0x8204. At 15 bits green loses three bits like the others,
// so (8, 8, 8) gives 0x0421.
TEST_F(BmpTest, TwentyFourBitChannelReduction) {
    const struct {
        int pixel_bits;
        uint8_t r, g, b;
        uint16_t expected;
    } cases[] = {
        {16, 0xFF, 0xFF, 0xFF, 0xFFFF}, {16, 0x08, 0x04, 0x08, 0x0821},
        {16, 0x07, 0x03, 0x07, 0x0000}, {16, 0x80, 0x40, 0x20, 0x8204},
        {15, 0xFF, 0xFF, 0xFF, 0x7FFF}, {15, 0x08, 0x08, 0x08, 0x0421},
        {15, 0xF8, 0x00, 0x00, 0x7C00},
    };
    for (const auto& c : cases) {
        // Must be set before Load, because the conversion takes place while loading.
        display_state.pixel_bits = c.pixel_bits;
        Bmp picture;
        picture.width = 1;
        picture.height = 1;
        picture.pixels = {c.b, c.g, c.r};
        ASSERT_EQ(Load(picture, "channel.bmp"), 1);
        EXPECT_EQ(Pixel16(bmp.buffer, 0), c.expected)
            << c.pixel_bits << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST_F(BmpTest, PaddedRowsReadCorrectly) {
    // 3 pixels of 3 bytes: 9 bytes per row, padded to 12 on disk.
    Bmp picture;
    picture.width = 3;
    picture.height = 3;
    for (int r = 0; r < 3; ++r) {
        // Red is 8 times a running number from 1 to 9, so after the loss of three bits the 5-bit
        // red is that number again. If padding were taken for pixels, the rows after the first
        // would shift.
        for (int x = 0; x < 3; ++x)
            picture.pixels.insert(picture.pixels.end(),
                                  {0, 0, static_cast<uint8_t>(8 * (3 * r + x + 1))});
    }
    ASSERT_EQ(Load(picture, "padded24.bmp"), 1);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The file starts with the bottom row, so the top row of the result is stored row 2
            // and begins with 7.
            const int stored_row = 2 - y;
            EXPECT_EQ(Pixel16(bmp.buffer, static_cast<size_t>(3 * y + x)), (3 * stored_row + x + 1)
                                                                               << 11)
                << x << "," << y;
        }
    }
    // 8-bit, width 5: 3 bytes of padding per row.
    Bmp pal;
    pal.bpp = 8;
    pal.width = 5;
    pal.height = 2;
    pal.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    pal.palette = std::vector<uint32_t>(16, 0);
    ASSERT_EQ(Load(pal, "padded8.bmp"), 1);
    // An 8-bit image keeps its indices as they are. Only the row order changes, and the three
    // padding bytes of each row are gone.
    EXPECT_EQ(std::vector<uint8_t>(bmp.buffer, bmp.buffer + 10),
              (std::vector<uint8_t>{6, 7, 8, 9, 10, 1, 2, 3, 4, 5}));
}

// Two pixels of two bytes fill four bytes, so the rows need no padding. The bytes 05 06 of the
// last stored row become the first pixel, 0x0605, low byte first.
TEST_F(BmpTest, UnpaddedSixteenBitReadsAsStored) {
    Bmp picture;
    picture.bpp = 16;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    ASSERT_EQ(Load(picture, "plain16.bmp"), 1);
    EXPECT_EQ(Pixel16(bmp.buffer, 0), 0x0605);
    EXPECT_EQ(Pixel16(bmp.buffer, 3), 0x0403);
    // A 5-6-5 bit-field file reads the same way.
    picture.compression = 3;
    ASSERT_EQ(Load(picture, "fields16.bmp"), 1);
    EXPECT_EQ(Pixel16(bmp.buffer, 0), 0x0605);
}

TEST_F(BmpTest, ZeroImageSizeIsComputedFromTheDimensions) {
    Bmp picture;
    picture.width = 3;
    picture.height = 1;
    // The header says 0 bytes although 12 are present: 9 of pixels and 3 of padding. The loader
    // has to work out the size itself.
    picture.size_image = 0;
    picture.pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0};
    ASSERT_EQ(Load(picture, "size0.bmp"), 1);
    EXPECT_EQ(Pixel16(bmp.buffer, 0), 0xF800);
    EXPECT_EQ(Pixel16(bmp.buffer, 1), 0x07E0);
    EXPECT_EQ(Pixel16(bmp.buffer, 2), 0x001F);
}

// Loading leaves the indices alone; ExpandBmpPalette then replaces the buffer's contents with
// 16-bit colours. An index past the three palette entries becomes black and does not read beyond
// them. A second call returns 0.
TEST_F(BmpTest, EightBitKeepsIndicesAndExpandsThroughPalette) {
    Bmp picture;
    picture.bpp = 8;
    picture.width = 4;
    picture.height = 1;
    picture.pixels = {0, 1, 2, 200};
    picture.palette = {0x000000, 0xFF0000, 0x00FF00};  // index 200 lies past the palette
    ASSERT_EQ(Load(picture, "pal.bmp"), 1);
    EXPECT_EQ(bmp.info_header.bit_count, 8);
    EXPECT_EQ(bmp.palette_entries, 3);
    EXPECT_EQ(bmp.buffer[3], 200);
    ASSERT_EQ(ExpandBmpPalette(&bmp), 1);
    EXPECT_EQ(bmp.info_header.bit_count, 16);
    EXPECT_EQ(Pixel16(bmp.buffer, 0), 0x0000);
    EXPECT_EQ(Pixel16(bmp.buffer, 1), 0xF800);
    EXPECT_EQ(Pixel16(bmp.buffer, 2), 0x07E0);
    EXPECT_EQ(Pixel16(bmp.buffer, 3), 0x0000);
    EXPECT_EQ(ExpandBmpPalette(&bmp), 0);  // already 16-bit
}

TEST_F(BmpTest, RefusedFilesGiveOneLineNamingTheFile) {
    struct Case {
        const char* name;
        Bmp picture;
        const char* reason;  // part of the message
    };
    // Starts from a valid 4 x 4 picture of 24 bits, which needs 4 x 3 x 4 = 48 bytes, and lets
    // each row spoil it in its own way. The size 47 below is thus one byte short.
    auto make = [](auto edit) {
        Bmp b;
        b.width = 4;
        b.height = 4;
        edit(b);
        return b;
    };
    const Case cases[] = {
        {"magic.bmp", make([](Bmp& b) { b.magic = 0x4241; }), "magic"},
        {"depth1.bmp", make([](Bmp& b) { b.bpp = 1; }), "depth of 1 bits"},
        {"depth4.bmp", make([](Bmp& b) { b.bpp = 4; }), "depth of 4 bits"},
        {"depth32.bmp", make([](Bmp& b) { b.bpp = 32; }), "depth of 32 bits"},
        {"small.bmp", make([](Bmp& b) { b.size_image = 47; }), "smaller than the 48 bytes"},
        {"negative_w.bmp", make([](Bmp& b) { b.width = -4; }), "dimensions -4 x 4"},
        {"topdown.bmp", make([](Bmp& b) { b.height = -4; }), "dimensions 4 x -4"},
        {"zero.bmp", make([](Bmp& b) { b.width = 0; }), "dimensions 0 x 4"},
        {"huge.bmp", make([](Bmp& b) {
             b.width = 70000;
             b.height = 70000;
             b.pixels.clear();
             b.size_image = 0x7FFFFFFF;
         }),
         "dimensions 70000 x 70000"},
        // w x h x 3 wraps a 32-bit product to a small number.
        {"wrap.bmp", make([](Bmp& b) {
             // 0x40000001 x 4 x 3 is 0x30000000C. Its low 32 bits are 12, exactly the size claimed
             // below, so a check done in 32 bits would accept the file.
             b.width = 0x40000001;
             b.height = 4;
             b.size_image = 12;
         }),
         "dimensions"},
        {"truncated.bmp", make([](Bmp& b) {
             b.cut = 5;
             b.size_image = 48;
         }),
         "truncated"},
        {"bigsize.bmp", make([](Bmp& b) { b.size_image = 4000; }), "truncated"},
        {"rle8.bmp", make([](Bmp& b) {
             b.bpp = 8;
             b.compression = 1;
         }),
         "compression type 1"},
        {"masks.bmp", make([](Bmp& b) {
             b.bpp = 16;
             b.compression = 3;
             // These are 5-5-5 masks. A bit-field file is accepted only when its masks are 5-6-5,
             // the form in which the pixels are used unchanged.
             b.masks = {0x7C00, 0x03E0, 0x001F};
         }),
         "not 5-6-5"},
        {"core_header.bmp", make([](Bmp& b) { b.info_size = 12; }), "header of 12 bytes"},
        {"header_only.bmp", make([](Bmp& b) { b.cut = 60; }), "truncated"},
    };
    // Taken before the first refusal, so that an equal count after each load shows that the
    // refused file was closed.
    const int open_files = fixtures::OpenFileCount();
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Load(c.picture, c.name), 0) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fixtures::OpenFileCount(), open_files) << c.name << ": file left open";
        EXPECT_EQ(bmp.buffer, nullptr) << c.name;
        EXPECT_EQ(err.find(path + ": "), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
        // The first line break must be the last character. An empty message would pass here, since
        // both sides are then npos, but the check for the path above would fail.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadBmpFile(&bmp, (fixtures::TempDir() + "/missing.bmp").c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.bmp: cannot open"),
              std::string::npos);
}

TEST_F(BmpTest, RefusalEmptiesTheRecord) {
    // A good load comes first, so that the record holds a buffer and a width of 2 which the
    // refusal has to clear.
    Bmp good;
    ASSERT_EQ(Load(good, "good.bmp"), 1);
    Bmp bad;
    bad.bpp = 4;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load(bad, "bad.bmp"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(bmp.buffer, nullptr);
    EXPECT_EQ(bmp.info_header.width, 0);
}

// Adds a target image to the loaded sheet. The sheet measures 35 x 18 because two cells of 16
// pixels with one-pixel borders need 1 + 16 + 1 + 16 + 1 across, and one cell needs 1 + 16 + 1
// down.
class CopyTest : public BmpTest {
protected:
    // A 16-bit sheet of 35 x 18 whose pixel (x, y) holds 100 y + x.
    void LoadSheet(uint16_t bpp) {
        Bmp picture;
        picture.bpp = bpp;
        picture.width = 35;
        picture.height = 18;
        picture.palette = std::vector<uint32_t>(bpp == 8 ? 256 : 0, 0);
        for (int r = 0; r < 18; ++r) {
            // Rows are written bottom first, so row r of the file is row 17 - r of the picture.
            const int y = 17 - r;
            for (int x = 0; x < 35; ++x) {
                // An 8-bit pixel cannot hold 100 y + x, so it gets 7 y + x, at most 7 x 17 + 34 =
                // 153.
                const int v = bpp == 8 ? (7 * y + x) & 0xFF : 100 * y + x;
                picture.pixels.push_back(static_cast<uint8_t>(v & 0xFF));
                if (bpp == 16) picture.pixels.push_back(static_cast<uint8_t>(v >> 8));
            }
        }
        ASSERT_EQ(Load(picture, "sheet.bmp"), 1);
    }
    BitmapImage image{};
    void TearDown() override {
        // The image buffer is released with free by its user, and a null pointer is fine when the
        // test created none. The base class must still be called to unload the BMP.
        std::free(image.buffer);
        BmpTest::TearDown();
    }
};

// The last argument of the copy selects how the position is read: 0 counts cells, 1 counts pixels.
// Cells are 17 pixels apart after a border of one, so cell 1 starts at 1 + 17 = 18.
TEST_F(CopyTest, CellAndPixelModes) {
    LoadSheet(16);
    ASSERT_EQ(CreateBitmap(&image, 5, 6, 16, 16, 16), 1);
    EXPECT_EQ(image.state, 1u);
    // 16 x 16 pixels of two bytes are 512 bytes.
    EXPECT_EQ(image.num_bytes, 512);
    ASSERT_EQ(CopyBmpToBitmap16(&image, &bmp, 1, 0, 0), 1);  // cell (1, 0) starts at (18, 1)
    EXPECT_TRUE(image.attr & BITMAP_ATTR_LOADED);
    EXPECT_EQ(Pixel16(image.buffer, 0), 118);
    // The last pixel of the cell comes from (18 + 15, 1 + 15) = (33, 16), which holds 1633.
    EXPECT_EQ(Pixel16(image.buffer, 16 * 15 + 15), 1633);
    ASSERT_EQ(CopyBmpToBitmap16(&image, &bmp, 2, 1, 1), 1);  // pixel (2, 1)
    EXPECT_EQ(Pixel16(image.buffer, 0), 102);
    // Index 17 is (1, 1) in the copy and so (3, 2) in the sheet, which holds 203.
    EXPECT_EQ(Pixel16(image.buffer, 17), 203);
}

// Each rectangle passes an edge: cell 2 would start at x = 35, pixel x = 20 would end at 36 of 35,
// and y = 3 at 19 of 18. The largest int as a cell number overflows 32 bits when multiplied by 17,
// so the check must not depend on that product.
TEST_F(CopyTest, RectanglesOutsideTheImageAreRefused) {
    LoadSheet(16);
    ASSERT_EQ(CreateBitmap(&image, 0, 0, 16, 16, 16), 1);
    const struct {
        int32_t cx, cy, mode;
    } cases[] = {{2, 0, 0},  {0, 1, 0},  {20, 0, 1},        {0, 3, 1},
                 {-1, 0, 1}, {0, -1, 0}, {0x7FFFFFFF, 0, 0}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(CopyBmpToBitmap16(&image, &bmp, c.cx, c.cy, c.mode), 0) << c.cx << "," << c.cy;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("sheet.bmp: copy rectangle"), std::string::npos) << err;
    }
    EXPECT_EQ(CopyBmpToBitmap16(nullptr, &bmp, 0, 0, 1), 0);
}

TEST_F(CopyTest, DepthMustMatchTheLoadedImage) {
    LoadSheet(8);
    ASSERT_EQ(CreateBitmap(&image, 0, 0, 16, 16, 16), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CopyBmpToBitmap16(&image, &bmp, 0, 0, 0), 0);  // 8-bit indices never become texels
    EXPECT_NE(testing::internal::GetCapturedStderr().find("8-bit image"), std::string::npos);
    BitmapImage small{};
    // The matching pair works: cell (1, 0) starts at (18, 1), so its first byte is 7 x 1 + 18 =
    // 25.
    ASSERT_EQ(CreateBitmap(&small, 0, 0, 16, 16, 8), 1);
    ASSERT_EQ(CopyBmpToBitmap8(&small, &bmp, 1, 0, 0), 1);
    EXPECT_EQ(small.buffer[0], 7 * 1 + 18);
    // This image is local to the test, so TearDown does not free it.
    std::free(small.buffer);
    UnloadBmpFile(&bmp);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CopyBmpToBitmap16(&image, &bmp, 0, 0, 1), 0);  // nothing loaded
    testing::internal::GetCapturedStderr();
}

TEST(FlipTest, ReversesRows) {
    uint8_t rows[] = {1, 2, 3, 4, 5, 6};
    // Three rows of two bytes each: the outer rows change places and the middle one stays. The
    // bytes within a row keep their order.
    ASSERT_EQ(FlipBitmapRows(rows, 2, 3), 1);
    EXPECT_EQ(std::vector<uint8_t>(rows, rows + 6), (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
}

BitmapImage MakeTexture(int32_t w, int32_t h, uint16_t fill) {
    BitmapImage t{};
    // EXPECT is needed here, since ASSERT can only be used in a function that returns void.
    EXPECT_EQ(CreateBitmap(&t, 0, 0, w, h, 16), 1);
    for (int32_t i = 0; i < w * h; ++i) std::memcpy(t.buffer + 2 * i, &fill, 2);
    return t;
}

// Each level halves the width with integer division until it reaches 1. So 3 gives 3 and 1, two
// levels, and 64 gives seven.
TEST(MipChainTest, LevelCountsAndSizes) {
    const struct {
        int32_t width;
        int levels;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {64, 7}, {256, 9}};
    for (const auto& c : cases) {
        BitmapImage t = MakeTexture(c.width, c.width, 0);
        BitmapImage** chain = nullptr;
        ASSERT_EQ(BuildMipChain(&t, &chain, 1.01f), c.levels) << c.width;
        ASSERT_NE(chain, nullptr);
        // Level 0 is the texture itself, not a copy, so the chain must not be used after the
        // texture is gone.
        EXPECT_EQ(chain[0], &t);
        for (int k = 1; k < c.levels; ++k) {
            EXPECT_EQ(chain[k]->width, chain[k - 1]->width / 2);
            EXPECT_EQ(chain[k]->bpp, 16);
            EXPECT_TRUE(chain[k]->attr & BITMAP_ATTR_LOADED);
        }
    }
}

// Each channel of a smaller level is the sum of four pixels x gamma x 0.25 + 0.5, cut to an
// integer and limited to 31, 63 or 31. The four pixels are equal here, so only gamma and rounding
// change the value.
TEST(MipChainTest, GammaFilter) {
    const struct {
        uint16_t fill;
        float gamma;
        uint16_t expected;
    } cases[] = {
        {0xFFFF, 1.01f, 0xFFFF},                  // saturates at 31, 63, 31
        {16 << 11, 1.01f, 16 << 11},              // truncate(64 x 1.01 x 0.25 + 0.5) = 16
        {30 << 11, 1.01f, 30 << 11},              // 30.3 + 0.5 -> 30
        {(31 << 11) | (62 << 5), 1.01f, 0xFFE0},  // 62.62 + 0.5 -> 63
        {1 << 5, 1.0f, 1 << 5},
        {20, 1.01f, 20},
    };
    for (const auto& c : cases) {
        BitmapImage t = MakeTexture(2, 2, c.fill);
        BitmapImage** chain = nullptr;
        ASSERT_EQ(BuildMipChain(&t, &chain, c.gamma), 2);
        EXPECT_EQ(Pixel16(chain[1]->buffer, 0), c.expected) << std::hex << c.fill;
    }
}

TEST(MipChainTest, BoxFilterPicksTheRightQuads) {
    // 4 x 4 with red = x + 4 y: level 1 pixel (x, y) averages its 2 x 2 block.
    BitmapImage t = MakeTexture(4, 4, 0);
    // The values 0 to 15 fit into the five bits of red, and the other channels stay zero.
    for (uint16_t i = 0; i < 16; ++i) {
        const uint16_t p = static_cast<uint16_t>(i << 11);
        std::memcpy(t.buffer + 2 * i, &p, 2);
    }
    BitmapImage** chain = nullptr;
    ASSERT_EQ(BuildMipChain(&t, &chain, 1.0f), 3);
    // The remaining blocks give 18 / 4 + 0.5 = 5, 42 / 4 + 0.5 = 11 and 50 / 4 + 0.5 = 13. Blocks
    // picked with a wrong row step would give other sums.
    const int expected[4] = {3, 5, 11, 13};  // (0+1+4+5)/4 + 0.5 = 3, ...
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel16(chain[1]->buffer, static_cast<size_t>(i)) >> 11, expected[i]) << i;
}

TEST(MipChainTest, RefusesNonSixteenBitTextures) {
    BitmapImage t{};
    ASSERT_EQ(CreateBitmap(&t, 0, 0, 4, 4, 8), 1);
    BitmapImage** chain = nullptr;
    EXPECT_EQ(BuildMipChain(&t, &chain, 1.01f), 0);
    // A refusal returns 0 levels and leaves the caller's pointer null.
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(BuildMipChain(nullptr, &chain, 1.01f), 0);
    std::free(t.buffer);
}

}  // namespace

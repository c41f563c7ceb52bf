// The font sheets as the engine loads them: geometry, header fields, the
// colour key and the glyphs the texts need; each set the text layout draws
// with, its glyphs within their advance.

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/bitmap.h"
#include "demo/font.h"
#include "demo/text_layout.h"
#include "display/display.h"
#include "font_dir.h"
#include "fonts.h"
#include "fonts_sheet.h"

namespace {

// Returns an empty vector when the file cannot be opened, which the size check in the header test
// then reports. The character is held in an int so that a byte of 0xFF is not mistaken for EOF.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// Reads four bytes from offset at, lowest first, so 36 00 00 00 in hex gives 54. The caller makes
// sure that at + 3 is inside the vector. The top byte is widened to unsigned before its shift,
// because in a plain int a value of 0x80 or more would run into the sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

struct FontCase {
    const char* name;
    const char* file;
    int min_ink;  // pixels a required glyph has at least
    CellSize cells = {};
    bool indexed = false;  // an 8-bit sheet with a palette
};

class FontSheetTest : public testing::TestWithParam<FontCase> {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use pixels without a check
    // of their own. The depth is set before the load because they read the buffer as 16-bit
    // values.
    void SetUp() override {
        display_state.pixel_bits = 16;
        path = FontDir(GetParam().file) + "/2d/" + GetParam().file;
        raw = ReadFile(path);
        ASSERT_EQ(LoadBmpFile(&bmp_file, path.c_str()), 1);
        // 8-bit sheets are read as the font loader reads them.
        if (GetParam().indexed) {
            ASSERT_EQ(ExpandBmpPalette(&bmp_file), 1);
        }
        pixels = reinterpret_cast<const uint16_t*>(bmp_file.buffer);
    }
    void TearDown() override { UnloadBmpFile(&bmp_file); }

    int Width() const { return GetParam().cells.SheetWidth(); }
    int Height() const { return GetParam().cells.SheetHeight(); }
    size_t PixelBytes() const { return GetParam().indexed ? 1 : 3; }
    // BMP rows are padded to a multiple of four bytes: 785 pixels of 3 bytes are 2355, rounded up
    // to 2356.
    size_t RowBytes() const { return (Width() * PixelBytes() + 3) & ~size_t{3}; }
    // The pixels follow a 14-byte file header and a 40-byte info header, and in an 8-bit sheet
    // also 256 palette entries of four bytes, so they begin at 54 or 1078.
    size_t DataStart() const { return GetParam().indexed ? 54 + 256 * 4 : 54; }
    // The file's own colour at (x, y), rows counted from the top: 24-bit
    // black, or palette index 0 (black).
    bool RawIsBlack(int x, int y) const {
        // The file stores its bottom row first, so y = 0 on a sheet 689 rows high is stored row
        // 688.
        const size_t at = DataStart() + static_cast<size_t>(Height() - 1 - y) * RowBytes() +
                          static_cast<size_t>(x) * PixelBytes();
        if (GetParam().indexed) return raw[at] == 0;
        return raw[at] == 0 && raw[at + 1] == 0 && raw[at + 2] == 0;
    }
    // Unlike the raw file, the loaded picture is read top row first and without row padding.
    uint16_t Pixel(int x, int y) const { return pixels[y * Width() + x]; }

    std::string path;
    std::vector<uint8_t> raw;
    const uint16_t* pixels = nullptr;
};

TEST_P(FontSheetTest, IsAStandardPaddedBmpOfTheSheetSize) {
    // Fatal, because the header reads below would run past the end of a missing or cut-off file.
    ASSERT_GE(raw.size(), DataStart());
    const auto image = static_cast<uint32_t>(RowBytes() * Height());
    EXPECT_EQ(raw[0], 'B');
    EXPECT_EQ(raw[1], 'M');
    // Standard BMP header offsets: file size at 2, start of the pixels at 10, width at 18, height
    // at 22, bits per pixel at 28, and at 34 the image size with its row padding.
    EXPECT_EQ(Le32(raw, 2), raw.size());
    EXPECT_EQ(Le32(raw, 10), DataStart());
    EXPECT_EQ(Le32(raw, 18), static_cast<uint32_t>(Width()));
    EXPECT_EQ(Le32(raw, 22), static_cast<uint32_t>(Height()));
    EXPECT_EQ(raw[28], GetParam().indexed ? 8 : 24);
    EXPECT_EQ(Le32(raw, 34), image);
    EXPECT_EQ(raw.size(), DataStart() + image);
}

// The sheets of the screens up to 1280 x 800 keep the one geometry.
TEST(FontSheetGeometryTest, TheComposedGridIs785By689) {
    EXPECT_EQ(CellSize{}.SheetWidth(), 785);
    EXPECT_EQ(CellSize{}.SheetHeight(), 689);
}

// Black is the colour key: a pixel drawn in the file must stay non-zero in
// RGB565, and the grid lines between the cells stay black.
TEST_P(FontSheetTest, NoDrawnPixelTurnsTransparentAndTheGridIsBlack) {
    int vanished = 0, drawn_lines = 0;
    const CellSize cells = GetParam().cells;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            // The lines are one pixel wide, so the pattern repeats every width + 1 pixels: with
            // cells 48 wide they are columns 0, 49, 98 and so on.
            const bool on_line = x % (cells.width + 1) == 0 || y % (cells.height + 1) == 0;
            if (on_line && Pixel(x, y) != 0) ++drawn_lines;
            // Compares the file's colour with the loaded one. A very dark colour such as (7, 3, 7)
            // has no bits left once cut to 5, 6 and 5, and would be taken for the key.
            if (!RawIsBlack(x, y) && Pixel(x, y) == 0) ++vanished;
        }
    }
    EXPECT_EQ(vanished, 0);
    EXPECT_EQ(drawn_lines, 0);
}

TEST_P(FontSheetTest, EveryNeededGlyphHasInkAndTheSpaceIsEmpty) {
    const CellSize cells = GetParam().cells;
    for (int code = 0; code < 256; ++code) {
        int ink = 0;
        for (int y = 0; y < cells.height; ++y) {
            for (int x = 0; x < cells.width; ++x)
                ink += Pixel(cells.CellX(code) + x, cells.CellY(code) + y) != 0;
        }
        if (IsRequiredGlyph(code)) {
            EXPECT_GE(ink, GetParam().min_ink) << "code " << code;
        }
        // Codes up to the space must be blank. A code above it that is not required may hold ink
        // or not.
        if (code <= 0x20) {
            EXPECT_EQ(ink, 0) << "code " << code;
        }
    }
}

// The ink floor follows the scale, from 4 pixels for the smallest sheet to 400 for the largest.
// Sheets without a cell size here use the default grid and are read as 24-bit.
INSTANTIATE_TEST_SUITE_P(
    EverySheet, FontSheetTest,
    testing::Values(FontCase{"Large", "font-48.bmp", 20}, FontCase{"Small", "font-48-16px.bmp", 8},
                    FontCase{"Large80", "font-48-x080.bmp", 14},
                    FontCase{"Small80", "font-48-16px-x080.bmp", 6},
                    FontCase{"Large62", "font-48-x062.bmp", 10},
                    FontCase{"Small62", "font-48-16px-x062.bmp", 5},
                    FontCase{"Large50", "font-48-x050.bmp", 8},
                    FontCase{"Small50", "font-48-16px-x050.bmp", 4},
                    FontCase{"Large150", "font-48-x150.bmp", 45, {48, 63}, true},
                    FontCase{"Small150", "font-48-16px-x150.bmp", 18, {36, 42}, true},
                    FontCase{"Large225", "font-48-x225.bmp", 100, {72, 95}, true},
                    FontCase{"Small225", "font-48-16px-x225.bmp", 40, {54, 63}, true},
                    FontCase{"Large300", "font-48-x300.bmp", 180, {96, 126}, true},
                    FontCase{"Small300", "font-48-16px-x300.bmp", 72, {72, 84}, true},
                    FontCase{"Large450", "font-48-x450.bmp", 400, {144, 189}, true},
                    FontCase{"Small450", "font-48-16px-x450.bmp", 160, {108, 126}, true}),
    [](const testing::TestParamInfo<FontCase>& param_info) {
        // gtest wants letters, digits and underscores in a test name, so the file name with its
        // dashes and dot could not serve.
        return std::string(param_info.param.name);
    });

// The generator makes every set the text layout may choose, for the advance
// it is drawn at, with glyphs scaled by the set's scale and in the cells the
// set cuts; each loads as a font in which every required glyph has ink.
TEST(FontSetTest, EverySetIsMadeForItsAdvanceAndLoadsWithInk) {
    const std::vector<FontSheetInfo> sheets = FontSheets();
    // Looks a sheet up by the demo's path without its ./data/2d/ prefix; null means the generator
    // lists no such sheet. The result points into sheets, which must stay unchanged while it is
    // used.
    auto find = [&](const char* data_path) -> const FontSheetInfo* {
        const std::string name = std::string(data_path).substr(std::string("./data/2d/").size());
        for (const FontSheetInfo& sheet : sheets) {
            if (sheet.file_name == name) return &sheet;
        }
        return nullptr;
    };
    // The first set is the reference from which the expected glyph heights of all the sets are
    // scaled.
    const FontSheetInfo* large_composed = find(kFontSets[0].large_path);
    const FontSheetInfo* small_composed = find(kFontSets[0].small_path);
    ASSERT_NE(large_composed, nullptr);
    ASSERT_NE(small_composed, nullptr);
    display_state.pixel_bits = 16;
    std::vector<FontSet> sets(std::begin(kFontSets), std::end(kFontSets));
    sets.insert(sets.end(), std::begin(kLargerFontSets), std::end(kLargerFontSets));
    for (const FontSet& set : sets) {
        struct Font {
            const char* data_path;
            int32_t advance;
            const FontSheetInfo* composed;
            int32_t cell_width, cell_height;
        };
        const Font fonts[] = {{set.large_path, set.large_advance, large_composed,
                               set.large_cell_width, set.large_cell_height},
                              {set.small_path, set.small_advance, small_composed,
                               set.small_cell_width, set.small_cell_height}};
        for (const auto& [data_path, advance, composed, cell_width, cell_height] : fonts) {
            SCOPED_TRACE(data_path);
            const FontSheetInfo* sheet = find(data_path);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->advance, advance);
            EXPECT_EQ(sheet->cell_width, cell_width);
            EXPECT_EQ(sheet->cell_height, cell_height);
            // Half a pixel of tolerance allows for rounding to a whole height: 41 scaled by 0.5 is
            // 20.5, so 20 and 21 both pass.
            EXPECT_NEAR(static_cast<float>(sheet->pixel_height),
                        static_cast<float>(composed->pixel_height) * set.glyph_scale, 0.5f);

            Sprite font{};
            // FontDir without a name writes all the sheets on its first call; later rounds find
            // them done.
            ASSERT_EQ(LoadFontCells((FontDir() + "/2d/" + sheet->file_name).c_str(), cell_width,
                                    cell_height, &font),
                      1);
            for (int code = 0; code < 256; ++code) {
                if (!IsRequiredGlyph(code)) continue;
                const Surface* glyph = font.frames[code];
                ASSERT_NE(glyph, nullptr);
                int ink = 0;
                for (uint16_t pixel : glyph->pixels) ink += pixel != 0;
                EXPECT_GT(ink, 0) << "code " << code;
            }
            ReleaseSprite(&font);
        }
    }
}

}  // namespace

#include "demo/font.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "display/display.h"
#include "test_files.h"

namespace {

// The 24-bit colour of glyph n and what it becomes as RGB565.
struct Rgb8 {
    uint8_t r, g, b;
};
Rgb8 GlyphColor(int n) {
    return {static_cast<uint8_t>((n & 0xF0) | 8), static_cast<uint8_t>(((n & 0x0F) << 4) | 4),
            0xF8};
}
uint16_t GlyphPixel(int n) {
    const Rgb8 c = GlyphColor(n);
    return PackRgb565(c.r, c.g, c.b);
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

struct SheetOptions {
    int depth = 24;          // 8 (palette: index n is glyph n's colour, 0 black), 16 or 24
    bool size_zero = false;  // the header's image size field left 0
    bool ink = true;         // false: every pixel black
};

// A sheet of width x height: every glyph cell solid in its colour except its
// top row, which is black (transparent); grid lines black. Rows are padded to
// four bytes as real files are.
std::string FontSheet(int32_t width, int32_t height, SheetOptions options = {}) {
    std::vector<int> code(static_cast<size_t>(width) * static_cast<size_t>(height),
                          -1);  // -1: black
    for (int n = 0; n < 256 && options.ink; ++n) {
        const int32_t left = 1 + 49 * (n % 16), top = 1 + 43 * (n / 16);
        for (int32_t j = 1; j < 42; ++j) {
            for (int32_t i = 0; i < 48; ++i) {
                const int32_t x = left + i, y = top + j;
                const int32_t at = y * width + x;
                if (x < width && y < height) code[static_cast<size_t>(at)] = n;
            }
        }
    }
    std::string rows;
    for (int32_t y = height - 1; y >= 0; --y) {  // bottom-up rows
        const size_t start = rows.size();
        for (int32_t x = 0; x < width; ++x) {
            const int32_t at = y * width + x;
            const int n = code[static_cast<size_t>(at)];
            const Rgb8 c = n < 0 ? Rgb8{0, 0, 0} : GlyphColor(n);
            if (options.depth == 8) {
                rows += static_cast<char>(n < 0 ? 0 : n);
            } else if (options.depth == 16) {
                Put16(rows, n < 0 ? 0 : GlyphPixel(n));
            } else {
                rows += static_cast<char>(c.b);
                rows += static_cast<char>(c.g);
                rows += static_cast<char>(c.r);
            }
        }
        while ((rows.size() - start) % 4 != 0) rows += '\0';
    }
    std::string palette;
    if (options.depth == 8) {
        Put32(palette, 0);
        for (int n = 1; n < 256; ++n) {
            const Rgb8 c = GlyphColor(n);
            Put32(palette,
                  static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    }
    const auto offset = static_cast<uint32_t>(54 + palette.size());
    std::string bmp = "BM";
    Put32(bmp, offset + static_cast<uint32_t>(rows.size()));
    Put32(bmp, 0);
    Put32(bmp, offset);
    Put32(bmp, 40);
    Put32(bmp, static_cast<uint32_t>(width));
    Put32(bmp, static_cast<uint32_t>(height));
    Put16(bmp, 1);
    Put16(bmp, static_cast<uint32_t>(options.depth));
    Put32(bmp, 0);
    Put32(bmp, options.size_zero ? 0 : static_cast<uint32_t>(rows.size()));
    Put32(bmp, 2835);
    Put32(bmp, 2835);
    Put32(bmp, options.depth == 8 ? 256 : 0);
    Put32(bmp, 0);
    return bmp + palette + rows;
}

class DemoFontTest : public testing::Test {
protected:
    void SetUp() override {
        display_state.pixel_bits = 16;
        screen = CreateOffscreenSurface(320, 200, SURFACE_CAPS_SYSTEM_MEMORY, 0);
        ASSERT_NE(screen, nullptr);
        FillSurface(screen, kBackground, nullptr);
    }
    void TearDown() override {
        ReleaseSprite(&font);
        ReleaseSurface(screen);
    }

    uint16_t At(int32_t x, int32_t y) { return SurfacePixel(screen, x, y); }

    static constexpr uint16_t kBackground = 0x1234;
    Surface* screen = nullptr;
    Sprite font{};
};

TEST_F(DemoFontTest, LoadFontCutsTheGridInCodeOrderAtEveryDepth) {
    // 8-bit sheets go through their palette; a header image size of 0 means
    // the size the dimensions give. 785 pixels make padded rows at every depth.
    const struct {
        const char* name;
        int32_t width;
        SheetOptions options;
    } cases[] = {
        {"rgb24.bmp", 788, {24, false, true}},        {"rgb24-padded.bmp", 785, {24, false, true}},
        {"pal8-padded.bmp", 785, {8, false, true}},   {"pal8-size0.bmp", 785, {8, true, true}},
        {"rgb16-padded.bmp", 785, {16, false, true}}, {"rgb16-size0.bmp", 785, {16, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(
            LoadFont(WriteScratchFile(c.name, FontSheet(c.width, 689, c.options)).c_str(), &font),
            1);
        EXPECT_EQ(font.attr, 0x11u);
        EXPECT_EQ(font.width, 48);
        EXPECT_EQ(font.height, 42);
        EXPECT_EQ(font.num_frames, 256);
        EXPECT_EQ(bmp_file.buffer, nullptr);  // the sheet is released
        for (int n : {0, 1, 15, 16, 65, 128, 200, 255}) {
            Surface* frame = font.frames[n];
            ASSERT_NE(frame, nullptr);
            // Palette index 0 is the sheets' black, so the 8-bit glyph 0 is empty.
            const uint16_t ink = c.options.depth == 8 && n == 0 ? 0 : GlyphPixel(n);
            EXPECT_EQ(SurfacePixel(frame, 0, 0), 0) << n;
            EXPECT_EQ(SurfacePixel(frame, 47, 0), 0) << n;
            EXPECT_EQ(SurfacePixel(frame, 0, 1), ink) << n;
            EXPECT_EQ(SurfacePixel(frame, 47, 41), ink) << n;
        }
        ReleaseSprite(&font);
    }
}

TEST_F(DemoFontTest, SheetsThatGiveNoGlyphsAreRefusedWithAReason) {
    report_refusals_to_stderr = false;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"missing.bmp", "", "cannot open file"},
        // A sheet one pixel short of its grid either way, and one much smaller.
        {"narrow.bmp", FontSheet(784, 689),
         "font sheet of 784 x 689 is smaller than the 785 x 689 glyph grid"},
        {"low.bmp", FontSheet(785, 688), "font sheet of 785 x 688 is smaller than"},
        {"small.bmp", FontSheet(100, 88), "font sheet of 100 x 88 is smaller than"},
        {"blank.bmp", FontSheet(785, 689, {24, false, false}),
         "font sheet of 785 x 689 has no ink"},
        {"blank-size0.bmp", FontSheet(785, 689, {16, true, false}), "has no ink"},
        {"blank-pal8.bmp", FontSheet(785, 689, {8, false, false}), "has no ink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.bytes.empty() ? "/nonexistent/kestrel/font.bmp" : WriteScratchFile(c.name, c.bytes);
        ClearLoadRefusal();
        EXPECT_EQ(LoadFont(path.c_str(), &font), 0);
        EXPECT_NE(std::string(last_load_refusal).find(c.reason), std::string::npos)
            << last_load_refusal;
        EXPECT_EQ(font.num_frames, 0);  // nothing to draw, and nothing drawn
        EXPECT_EQ(bmp_file.buffer, nullptr);
        DrawText(&font, 10, 10, "A", 20, screen);
        EXPECT_EQ(At(30, 30), kBackground);
        ReleaseSprite(&font);
    }
    report_refusals_to_stderr = true;
}

TEST_F(DemoFontTest, CellsBeyondAShortSheetStayBlack) {
    // A sheet of 100 x 88 pixels (too small for a font): glyph 2's cell starts
    // at its last column and glyph 40 lies wholly outside.
    ASSERT_EQ(LoadBmpFile(&bmp_file, WriteScratchFile("short.bmp", FontSheet(100, 88)).c_str()), 1);
    ASSERT_EQ(CreateSprite(&font, 0, 0, 48, 42, 256, 0x11, SURFACE_CAPS_SYSTEM_MEMORY, 0, 16), 1);
    for (int n : {1, 2, 17, 40})
        EXPECT_EQ(LoadSpriteFrame(&font, &bmp_file, n, n % 16, n / 16, 0), 1);
    UnloadBmpFile(&bmp_file);
    EXPECT_EQ(SurfacePixel(font.frames[1], 47, 10), GlyphPixel(1));
    EXPECT_EQ(SurfacePixel(font.frames[17], 10, 10), GlyphPixel(17));
    EXPECT_EQ(SurfacePixel(font.frames[2], 0, 10), GlyphPixel(2));
    EXPECT_EQ(SurfacePixel(font.frames[2], 1, 10), 0);
    EXPECT_EQ(SurfacePixel(font.frames[40], 10, 10), 0);
}

TEST_F(DemoFontTest, DrawTextPlacesOneKeyedGlyphPerByte) {
    ASSERT_EQ(LoadFont(WriteScratchFile("font.bmp", FontSheet(788, 689)).c_str(), &font), 1);

    EXPECT_EQ(DrawText(&font, 100, 50, "AB", 20, screen), 40);
    EXPECT_EQ(At(100, 50), kBackground);  // the glyphs' black top row is transparent
    EXPECT_EQ(At(99, 51), kBackground);
    EXPECT_EQ(At(100, 51), GlyphPixel('A'));
    EXPECT_EQ(At(119, 51), GlyphPixel('A'));
    EXPECT_EQ(At(120, 51), GlyphPixel('B'));  // B's cell covers the rest of A's
    EXPECT_EQ(At(167, 91), GlyphPixel('B'));
    EXPECT_EQ(At(168, 51), kBackground);
    EXPECT_EQ(At(120, 92), kBackground);

    // Bytes of 128 and more select the upper glyphs; a glyph past the left edge is clipped.
    EXPECT_EQ(DrawText(&font, -10, 120, "\xC1", 12, screen), 12);
    EXPECT_EQ(At(0, 121), GlyphPixel(0xC1));
    EXPECT_EQ(At(37, 121), GlyphPixel(0xC1));
    EXPECT_EQ(At(38, 121), kBackground);
    // Past the right and bottom edges.
    EXPECT_EQ(DrawText(&font, 300, 180, "A", 12, screen), 12);
    EXPECT_EQ(At(319, 199), GlyphPixel('A'));
}

TEST_F(DemoFontTest, NothingToDraw) {
    ASSERT_EQ(LoadFont(WriteScratchFile("font.bmp", FontSheet(788, 689)).c_str(), &font), 1);
    const std::vector<uint16_t> before = screen->pixels;
    EXPECT_EQ(DrawText(&font, 10, 10, "", 20, screen), 0);
    EXPECT_EQ(DrawText(&font, 10, 10, nullptr, 20, screen), 0);
    EXPECT_EQ(DrawText(&font, 10, 10, "A", 20, nullptr), 0);
    font.attr &= ~SPRITE_ATTR_VISIBLE;
    font.x = 10;
    font.y = 10;
    font.current_frame = 'A';
    EXPECT_EQ(DrawSprite(&font, screen), 1);
    EXPECT_EQ(DrawSprite(nullptr, screen), 0);
    EXPECT_EQ(screen->pixels, before);
}

}  // namespace

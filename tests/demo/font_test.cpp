#include "demo/font.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/bitmap.h"
#include "display/display.h"
#include "test_files.h"

namespace {

// The 24-bit colour of glyph n and what it becomes as RGB565.
struct Rgb8 {
    uint8_t r, g, b;
};
Rgb8 GlyphColor(int n) {
    return {static_cast<uint8_t>((n & 0xF0) | 8), static_cast<uint8_t>(((n & 0x0F) << 4) | 4), 0xF8};
}
uint16_t GlyphPixel(int n) {
    const Rgb8 c = GlyphColor(n);
    return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A 24-bit sheet of width x height: every glyph cell solid in its colour except
// its top row, which is black (transparent); grid lines black. The width keeps
// rows free of padding.
std::string FontSheet(int32_t width, int32_t height) {
    std::vector<Rgb8> pixels(static_cast<size_t>(width * height), Rgb8{0, 0, 0});
    for (int n = 0; n < 256; ++n) {
        const int32_t left = 1 + 49 * (n % 16), top = 1 + 43 * (n / 16);
        for (int32_t j = 1; j < 42; ++j) {
            for (int32_t i = 0; i < 48; ++i) {
                const int32_t x = left + i, y = top + j;
                if (x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = GlyphColor(n);
            }
        }
    }
    const auto image_size = static_cast<uint32_t>(width * height * 3);
    std::string bmp = "BM";
    Put32(bmp, 54 + image_size);
    Put32(bmp, 0);
    Put32(bmp, 54);
    Put32(bmp, 40);
    Put32(bmp, static_cast<uint32_t>(width));
    Put32(bmp, static_cast<uint32_t>(height));
    Put16(bmp, 1);
    Put16(bmp, 24);
    Put32(bmp, 0);
    Put32(bmp, image_size);
    for (int i = 0; i < 4; ++i) Put32(bmp, 0);
    for (int32_t y = height - 1; y >= 0; --y) {  // bottom-up rows, blue first
        for (int32_t x = 0; x < width; ++x) {
            const Rgb8& p = pixels[static_cast<size_t>(y * width + x)];
            bmp += static_cast<char>(p.b);
            bmp += static_cast<char>(p.g);
            bmp += static_cast<char>(p.r);
        }
    }
    return bmp;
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

TEST_F(DemoFontTest, LoadFontCutsTheGridInCodeOrder) {
    ASSERT_EQ(LoadFont(WriteScratchFile("font.bmp", FontSheet(788, 689)).c_str(), &font), 1);
    EXPECT_EQ(font.attr, 0x11u);
    EXPECT_EQ(font.width, 48);
    EXPECT_EQ(font.height, 42);
    EXPECT_EQ(font.num_frames, 256);
    for (int n : {0, 1, 15, 16, 65, 128, 200, 255}) {
        Surface* frame = font.frames[n];
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(SurfacePixel(frame, 0, 0), 0) << n;
        EXPECT_EQ(SurfacePixel(frame, 47, 0), 0) << n;
        EXPECT_EQ(SurfacePixel(frame, 0, 1), GlyphPixel(n)) << n;
        EXPECT_EQ(SurfacePixel(frame, 47, 41), GlyphPixel(n)) << n;
    }
    EXPECT_EQ(LoadFont("/nonexistent/kestrel/font.bmp", &font), 0);
}

TEST_F(DemoFontTest, CellsBeyondAShortSheetStayBlack) {
    // A sheet of 100 x 88 pixels: glyph 2's cell starts at its last column and
    // glyph 40 lies wholly outside.
    ASSERT_EQ(LoadFont(WriteScratchFile("short.bmp", FontSheet(100, 88)).c_str(), &font), 1);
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

// Geometry of a font sheet and the BMP it is written as.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// 16 x 16 cells with a one-pixel line around and between them; code n sits
// in column n mod 16, row n div 16. The screens up to 1280 x 800 draw from
// sheets of 48 x 42 cells; the sheets for larger screens have larger cells.
inline constexpr int kGlyphWidth = 48;
inline constexpr int kGlyphHeight = 42;
inline constexpr int kSheetCells = 16;
inline constexpr int kSheetWidth = kSheetCells * (kGlyphWidth + 1) + 1;    // 785
inline constexpr int kSheetHeight = kSheetCells * (kGlyphHeight + 1) + 1;  // 689
static_assert(kSheetWidth == 785 && kSheetHeight == 689);

struct CellSize {
    int width = kGlyphWidth;
    int height = kGlyphHeight;

    int SheetWidth() const { return kSheetCells * (width + 1) + 1; }
    int SheetHeight() const { return kSheetCells * (height + 1) + 1; }
    int CellX(int code) const { return 1 + (width + 1) * (code % kSheetCells); }
    int CellY(int code) const { return 1 + (height + 1) * (code / kSheetCells); }
};

// Printable ASCII without the space, the Cyrillic letters of Windows-1251
// (0xC0 to 0xFF, Yo 0xA8 and yo 0xB8) and the guillemets 0xAB and 0xBB.
constexpr bool IsRequiredGlyph(int code) {
    return (code > 0x20 && code < 0x7F) || code >= 0xC0 || code == 0xA8 || code == 0xB8 ||
           code == 0xAB || code == 0xBB;
}

struct SheetRgb {
    uint8_t r, g, b;
};

// A black image of sheet size, top row first: RGB pixels, or palette indices
// with their palette (index 0 black).
class FontSheet {
public:
    explicit FontSheet(CellSize cells, bool indexed = false);
    int width() const { return width_; }
    int height() const { return height_; }
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    // Indexed sheets only; the palette entry must be set.
    void SetIndex(int x, int y, uint8_t index);
    void SetPaletteEntry(uint8_t index, SheetRgb colour);
    // Standard bottom-up BMP, rows padded to four bytes: 24-bit, or 8-bit
    // with its palette for an indexed sheet.
    bool WriteBmp(const std::string& path) const;

private:
    int width_, height_;
    bool indexed_;
    std::vector<uint8_t> pixels_;  // 3 bytes a pixel, or 1
    std::array<SheetRgb, 256> palette_{};
};

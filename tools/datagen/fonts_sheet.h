// Geometry of a font sheet and the 24-bit BMP it is written as.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 16 x 16 cells of 48 x 42 pixels with a one-pixel line around and between
// them; code n sits in column n mod 16, row n div 16.
inline constexpr int kGlyphWidth = 48;
inline constexpr int kGlyphHeight = 42;
inline constexpr int kSheetCells = 16;
inline constexpr int kSheetWidth = kSheetCells * (kGlyphWidth + 1) + 1;    // 785
inline constexpr int kSheetHeight = kSheetCells * (kGlyphHeight + 1) + 1;  // 689
static_assert(kSheetWidth == 785 && kSheetHeight == 689);

constexpr int GlyphCellX(int code) { return 1 + (kGlyphWidth + 1) * (code % kSheetCells); }
constexpr int GlyphCellY(int code) { return 1 + (kGlyphHeight + 1) * (code / kSheetCells); }

// Printable ASCII without the space, the Cyrillic letters of Windows-1251
// (0xC0 to 0xFF, Yo 0xA8 and yo 0xB8) and the guillemets 0xAB and 0xBB.
constexpr bool IsRequiredGlyph(int code) {
    return (code > 0x20 && code < 0x7F) || code >= 0xC0 || code == 0xA8 || code == 0xB8 ||
           code == 0xAB || code == 0xBB;
}

// A black RGB image of sheet size, top row first.
class FontSheet {
public:
    FontSheet() : rgb_(static_cast<size_t>(kSheetWidth) * kSheetHeight * 3, 0) {}
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    // Standard bottom-up 24-bit BMP, rows padded to four bytes.
    bool WriteBmp(const std::string& path) const;

private:
    std::vector<uint8_t> rgb_;
};

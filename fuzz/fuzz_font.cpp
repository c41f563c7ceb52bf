// Font sheets: any input either loads into 256 glyph frames of 48 x 42, at
// least one of them with ink, each holding the 16-bit pixels of its grid cell,
// or is refused with a reason, leaving no glyphs. Either way the sheet's pixels
// are released. A refused sheet that is an image (most are smaller than the
// grid) is cut into cells all the same, black where a cell reaches past it.
// The glyphs then draw a few of the input's bytes, partly off a small surface. Every
// other input goes through in the demo's float mode.
#include <cstddef>
#include <cstdint>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "demo/font.h"
#include "display/display.h"
#include "float_modes.h"
#include "in_memory_file.h"

namespace {

using fuzz::Check;

// The sheet as the program holds a 16-bit image: loaded again, 8-bit sheets
// through their palette.
const uint16_t* LoadReference() {
    Check(LoadBmpFile(&bmp_file, fuzz::kInputPath) == 1, "a loaded sheet does not load again");
    if (bmp_file.info_header.bit_count == 8)
        Check(ExpandBmpPalette(&bmp_file) == 1, "palette expansion");
    Check(bmp_file.info_header.bit_count == 16, "reference sheet not 16-bit");
    return reinterpret_cast<const uint16_t*>(bmp_file.buffer);
}

// Every glyph holds its cell's pixels, black where the cell reaches past the
// sheet; a loaded font has ink somewhere.
void CheckGlyphs(Sprite& font, bool loaded_font) {
    Check(font.num_frames == MAX_SPRITE_FRAMES && font.width == kFontGlyphWidth &&
              font.height == kFontGlyphHeight,
          "font geometry");
    const uint16_t* sheet = LoadReference();
    const int32_t sheet_w = bmp_file.info_header.width, sheet_h = bmp_file.info_header.height;
    bool ink = false;
    for (int32_t n = 0; n < font.num_frames; ++n) {
        Surface* frame = font.frames[n];
        Check(frame && frame->width == kFontGlyphWidth && frame->height == kFontGlyphHeight,
              "glyph surface");
        const int32_t left = 1 + (kFontGlyphWidth + 1) * (n % kFontGridColumns);
        const int32_t top = 1 + (kFontGlyphHeight + 1) * (n / kFontGridColumns);
        for (int32_t j = 0; j < kFontGlyphHeight; ++j) {
            for (int32_t i = 0; i < kFontGlyphWidth; ++i) {
                const int32_t x = left + i, y = top + j;
                const uint16_t expected =
                    x < sheet_w && y < sheet_h
                        ? sheet[static_cast<size_t>(y) * static_cast<size_t>(sheet_w) + x]
                        : 0;
                Check(SurfacePixel(frame, i, j) == expected, "glyph pixel differs from its cell");
            }
        }
        ink = ink || GlyphHasInk(frame);
    }
    Check(ink || !loaded_font, "font without ink accepted");
    UnloadBmpFile(&bmp_file);
}

// A sheet the font loader refuses for its size still has cells to cut: the
// glyph copy keeps to the sheet, whatever its size. False when the input is
// no image at all.
bool CutCells(Sprite* font) {
    if (!LoadBmpFile(&bmp_file, fuzz::kInputPath)) return false;
    if (bmp_file.info_header.bit_count == 8)
        Check(ExpandBmpPalette(&bmp_file) == 1, "palette expansion");
    Check(CreateSprite(font, 0, 0, kFontGlyphWidth, kFontGlyphHeight, MAX_SPRITE_FRAMES, 0x11,
                       SURFACE_CAPS_SYSTEM_MEMORY, 0, 16) == 1,
          "glyph surfaces");
    for (int32_t n = 0; n < MAX_SPRITE_FRAMES; ++n) {
        Check(
            LoadSpriteFrame(font, &bmp_file, n, n % kFontGridColumns, n / kFontGridColumns, 0) == 1,
            "glyph copy refused");
    }
    UnloadBmpFile(&bmp_file);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    report_refusals_to_stderr = false;
    display_state.pixel_bits = 16;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetInput(data, size);
    const fuzz::FloatModeOfInput mode(data, size);
    ClearLoadRefusal();
    static Sprite font;
    const int loaded = LoadFont(fuzz::kInputPath, &font);
    Check(bmp_file.buffer == nullptr, "sheet pixels kept");
    if (loaded != 1) {
        Check(loaded == 0, "result neither 1 nor 0");
        Check(last_load_refusal[0] != '\0', "refusal without a reason");
        Check(font.num_frames == 0, "refused font kept glyphs");
        if (!CutCells(&font)) return 0;
    }
    CheckGlyphs(font, loaded == 1);

    // A few bytes of the input as text, from above and left of a small surface.
    static Surface* screen = CreateOffscreenSurface(64, 48, SURFACE_CAPS_SYSTEM_MEMORY, 0);
    Check(screen != nullptr, "screen surface");
    char text[5] = {};
    for (size_t i = 0; i < 4 && i + 30 < size; ++i)
        text[i] = data[i + 30] ? static_cast<char>(data[i + 30]) : 'A';
    const int32_t x = size > 18 ? static_cast<int8_t>(data[18]) : -10;
    const int32_t y = size > 22 ? static_cast<int8_t>(data[22]) : -10;
    DrawText(&font, x, y, text, 12, screen);
    ReleaseSprite(&font);
    return 0;
}

// Font sheets: the 16 x 16 grid of 48 x 42 glyph cells, cut as the demo cuts them.
#include <cstdio>
#include <string>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "demo/font.h"
#include "display/display.h"
#include "file_kinds.h"

namespace {

// Right and bottom edge of the grid: the last cell and its closing line.
constexpr int32_t kSheetWidth = 1 + kFontGridColumns * (kFontGlyphWidth + 1);
// With 42-pixel glyphs this is 1 + 16 * 43 = 689: each row takes a glyph and one grid line, and
// the extra 1 is the remaining border line.
constexpr int32_t kSheetHeight = 1 + 16 * (kFontGlyphHeight + 1);

}  // namespace

// Reads the file first as a plain bitmap to learn its size, and cuts it into glyphs with LoadFont
// only when the whole grid fits.
bool CheckFontFile(const std::string& path, const CheckOptions& options, std::string* summary) {
    ClearLoadRefusal();
    if (!LoadBmpFile(&bmp_file, path.c_str())) {
        *summary = last_load_refusal;
        return false;
    }
    const int32_t width = bmp_file.info_header.width;
    const int32_t height = bmp_file.info_header.height;
    // Width and height are copied out above because the text further down still needs them after
    // the unload.
    UnloadBmpFile(&bmp_file);
    char text[200];
    if (width < kSheetWidth || height < kSheetHeight) {
        std::snprintf(text, sizeof text,
                      "font sheet of %d x %d is smaller than the %d x %d glyph grid", width, height,
                      kSheetWidth, kSheetHeight);
        *summary = text;
        return false;
    }
    static Sprite font;
    if (!LoadFont(path.c_str(), &font)) {
        *summary = last_load_refusal;
        return false;
    }
    int inked = 0;
    for (int n = 0; n < font.num_frames; ++n) {
        if (GlyphHasInk(font.frames[n])) ++inked;
    }
    // Frame 32 is the ASCII space. A missing frame counts as not blank, so it fails the check as
    // well.
    const bool space_blank = font.frames[32] && !GlyphHasInk(font.frames[32]);
    ReleaseSprite(&font);
    std::snprintf(text, sizeof text, "font sheet %d x %d, %d glyphs of %d x %d, %d with ink%s",
                  width, height, MAX_SPRITE_FRAMES, kFontGlyphWidth, kFontGlyphHeight, inked,
                  space_blank ? "" : ", the space glyph is not blank");
    *summary = text;
    bool ok = space_blank;
    if (!options.png_path.empty()) {
        std::string image;
        // The call stands left of && so that the PNG is written even when the space glyph has
        // already failed the sheet.
        ok = CheckBmpFile(path, options, &image) && ok;
        *summary += "; " + image;
    }
    return ok;
}

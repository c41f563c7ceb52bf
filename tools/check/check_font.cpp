// Font sheets: the 16 x 16 grid of 48 x 42 glyph cells, cut as the demo cuts them.
#include <cstdio>
#include <string>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "demo/font.h"
#include "display/display.h"
#include "file_kinds.h"

bool CheckFontFile(const std::string& path, const CheckOptions& options, std::string* summary) {
    // The verdict is the font loader's, as the demo meets it.
    ClearLoadRefusal();
    static Sprite font;
    if (!LoadFont(path.c_str(), &font)) {
        *summary = last_load_refusal;
        return false;
    }
    // The sheet's pixels are gone; its header stays in the staging record.
    const int32_t width = bmp_file.info_header.width;
    const int32_t height = bmp_file.info_header.height;
    int inked = 0;
    for (int n = 0; n < font.num_frames; ++n) {
        if (GlyphHasInk(font.frames[n])) ++inked;
    }
    // A space with ink is drawn as the sheet has it: worth a word, not a refusal.
    const bool space_blank = font.frames[32] && !GlyphHasInk(font.frames[32]);
    ReleaseSprite(&font);
    char text[200];
    std::snprintf(text, sizeof text, "font sheet %d x %d, %d glyphs of %d x %d, %d with ink%s",
                  width, height, MAX_SPRITE_FRAMES, kFontGlyphWidth, kFontGlyphHeight, inked,
                  space_blank ? "" : ", the space glyph is not blank");
    *summary = text;
    bool ok = true;
    if (!options.png_path.empty()) {
        std::string image;
        ok = CheckBmpFile(path, options, &image);
        *summary += "; " + image;
    }
    return ok;
}

#include "demo/font.h"

#include <cstring>

#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "display/display.h"

namespace {

constexpr int32_t kFontFrames = 256;
constexpr uint32_t kFontSpriteAttr = 0x11;
constexpr uint32_t kSystemMemory = SURFACE_CAPS_SYSTEM_MEMORY;

}  // namespace

int CreateSprite(Sprite* sprite, int32_t x, int32_t y, int32_t width, int32_t height,
                 int32_t num_frames, uint32_t attr, uint32_t memory_caps, uint16_t color_key,
                 int32_t /*bpp: surfaces are always 16-bit*/) {
    if (!sprite) return 0;
    sprite->attr = attr;
    sprite->x = static_cast<float>(x);
    sprite->y = static_cast<float>(y);
    sprite->width = width;
    sprite->height = height;
    sprite->current_frame = 0;
    sprite->num_frames =
        num_frames < 0 ? 0 : (num_frames > MAX_SPRITE_FRAMES ? MAX_SPRITE_FRAMES : num_frames);
    for (int32_t i = 0; i < MAX_SPRITE_FRAMES; ++i) sprite->frames[i] = nullptr;
    for (int32_t i = 0; i < sprite->num_frames; ++i) {
        sprite->frames[i] = CreateOffscreenSurface(width, height, memory_caps, color_key);
        if (!sprite->frames[i]) return 0;
    }
    return num_frames <= MAX_SPRITE_FRAMES ? 1 : 0;
}

int LoadSpriteFrame(Sprite* sprite, const BmpFile* bmp, int32_t frame, int32_t cx, int32_t cy,
                    int32_t mode) {
    if (!sprite) return 0;
    if (frame < 0 || frame >= sprite->num_frames || !sprite->frames[frame]) return 1;
    Surface* surface = sprite->frames[frame];

    int32_t px = cx;
    int32_t py = cy;
    if (mode == 0) {
        px = (sprite->width + 1) * cx + 1;
        py = (sprite->height + 1) * cy + 1;
    }

    // Glyphs are 16-bit: an image held at another depth (an 8-bit sheet not
    // yet put through its palette) is not copied at all.
    if (!bmp || !bmp->buffer || bmp->info_header.bit_count != 16) return 0;
    // The copy is limited to the loaded image, which holds width x height
    // 16-bit pixels whatever its header's image size said, and to the frame
    // surface: a cell that reaches past a short sheet keeps its black,
    // transparent pixels.
    const int32_t bmp_width = bmp->info_header.width;
    const int32_t bmp_height = bmp->info_header.height;
    const auto* src = reinterpret_cast<const uint16_t*>(bmp->buffer);
    const int32_t rows = sprite->height < surface->height ? sprite->height : surface->height;
    const int32_t cols = sprite->width < surface->width ? sprite->width : surface->width;
    const int32_t dst_stride = surface->pitch / 2;

    surface->locked = true;
    for (int32_t j = 0; j < rows; ++j) {
        const int32_t sy = py + j;
        if (sy < 0 || sy >= bmp_height) continue;
        uint16_t* dst = surface->pixels.data() + static_cast<size_t>(j) * dst_stride;
        for (int32_t i = 0; i < cols; ++i) {
            const int32_t sx = px + i;
            if (sx < 0 || sx >= bmp_width) continue;
            dst[i] = src[static_cast<size_t>(sy) * static_cast<size_t>(bmp_width) +
                         static_cast<size_t>(sx)];
        }
    }
    surface->locked = false;
    return 1;
}

int DrawSprite(Sprite* sprite, Surface* dest) {
    if (!sprite) return 0;
    if (!(sprite->attr & SPRITE_ATTR_VISIBLE)) return 1;
    if (sprite->current_frame < 0 || sprite->current_frame >= sprite->num_frames) return 0;
    const Surface* frame = sprite->frames[sprite->current_frame];
    if (!frame || !dest) return 0;
    return BlitSurfaceKeyed(dest, static_cast<int32_t>(sprite->x), static_cast<int32_t>(sprite->y),
                            frame);
}

void ReleaseSprite(Sprite* sprite) {
    if (!sprite) return;
    for (Surface*& frame : sprite->frames) {
        ReleaseSurface(frame);
        frame = nullptr;
    }
    *sprite = Sprite{};
}

bool GlyphHasInk(const Surface* frame) {
    if (!frame) return false;
    for (uint16_t p : frame->pixels) {
        if (p != 0) return true;
    }
    return false;
}

int LoadFont(const char* path, Sprite* sprite) {
    if (!sprite || !LoadBmpFile(&bmp_file, path)) return 0;
    // A sheet cut short of its grid would leave the glyphs past its edge black:
    // a title could vanish without a word.
    if (bmp_file.info_header.width < kFontSheetWidth ||
        bmp_file.info_header.height < kFontSheetHeight) {
        const int32_t width = bmp_file.info_header.width;
        const int32_t height = bmp_file.info_header.height;
        UnloadBmpFile(&bmp_file);
        ReportLoadRefusal(path, "font sheet of %d x %d is smaller than the %d x %d glyph grid",
                          width, height, kFontSheetWidth, kFontSheetHeight);
        return 0;
    }
    // An 8-bit sheet becomes 16-bit pixels through its palette, as textures do.
    if (bmp_file.info_header.bit_count == 8 && !ExpandBmpPalette(&bmp_file)) {
        UnloadBmpFile(&bmp_file);
        ReportLoadRefusal(path, "out of memory converting the font sheet's palette");
        return 0;
    }
    CreateSprite(sprite, 0, 0, kFontGlyphWidth, kFontGlyphHeight, kFontFrames, kFontSpriteAttr,
                 kSystemMemory, 0, 16);
    for (int32_t n = 0; n < kFontFrames; ++n) {
        LoadSpriteFrame(sprite, &bmp_file, n, n % kFontGridColumns, n / kFontGridColumns, 0);
    }
    const int32_t width = bmp_file.info_header.width;
    const int32_t height = bmp_file.info_header.height;
    // The glyphs own copies of their pixels; the sheet is not needed any more.
    UnloadBmpFile(&bmp_file);
    // A sheet with no ink would make every text vanish without a word.
    for (int32_t n = 0; n < sprite->num_frames; ++n) {
        if (GlyphHasInk(sprite->frames[n])) return 1;
    }
    ReleaseSprite(sprite);
    ReportLoadRefusal(path, "font sheet of %d x %d has no ink: every glyph cell is black", width,
                      height);
    return 0;
}

int DrawText(Sprite* font, int32_t x, int32_t y, const char* text, int32_t advance, Surface* dest) {
    if (!text || !dest || !font || text[0] == '\0') return 0;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        font->y = static_cast<float>(y);
        font->x = static_cast<float>(x + static_cast<int32_t>(i) * advance);
        font->current_frame = static_cast<unsigned char>(text[i]);
        DrawSprite(font, dest);
    }
    return static_cast<int32_t>(length) * advance;
}

// The font sheets: 16 x 16 cells in Windows-1251 code order, glyphs rendered
// with FreeType from the system's DejaVu Sans Bold.
//
// Glyphs are drawn with a colour key of 0, so there is no partial
// transparency: the silhouette (glyph plus outline) is cut at a coverage
// threshold, and the anti-aliasing happens inside it, between the gradient
// fill and the dark outline. A drop shadow sits below and to the right.
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts_sheet.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Windows-1251 codes 0x80 to 0xBF as Unicode code points; 0 where the code
// page leaves a code undefined. 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<uint16_t, 64> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

struct Rgb {
    float r, g, b;
};

// How one sheet looks. Sizes in pixels.
struct FontStyle {
    const char* file_name;
    int advance;              // the step at which the demo draws the font
    int pixel_height;         // FreeType em size
    float squeeze;            // horizontal scale of every glyph
    int baseline;             // row of the baseline inside the cell
    float outline;            // outline radius
    int shadow;               // shadow offset, right and down
    Rgb top, middle, bottom;  // fill gradient over the cap height
    Rgb outline_colour;
    Rgb shadow_colour;
    CellSize cells = {};
    int margin = 2;           // columns left of the advance slot, for the outline
    float room_extra = 2.0f;  // how far a glyph may reach past its advance
    bool indexed = false;     // an 8-bit sheet whose palette holds the fill against the outline
};

constexpr FontStyle kLargeFont = {
    "font-48.bmp",  20,           36,          0.76f, 32, 1.5f, 2, {255, 252, 236}, {255, 214, 120},
    {236, 120, 52}, {40, 16, 48}, {12, 8, 24},
};

constexpr FontStyle kSmallFont = {
    "font-48-16px.bmp",
    12,
    20,
    0.78f,
    19,
    1.0f,
    1,
    {255, 255, 255},
    {214, 236, 255},
    {150, 196, 255},
    {16, 20, 56},
    {8, 8, 20},
};

// Smaller sets for the screens below 640 x 480: the same looks at a fraction
// of the size, in the same cells, with the advances the demo draws them at.
struct SmallerSet {
    float scale;
    int large_advance, small_advance;
    const char* large_file;
    const char* small_file;
};

constexpr SmallerSet kSmallerSets[] = {
    {0.8f, 16, 9, "font-48-x080.bmp", "font-48-16px-x080.bmp"},
    {0.625f, 12, 7, "font-48-x062.bmp", "font-48-16px-x062.bmp"},
    {0.5f, 10, 5, "font-48-x050.bmp", "font-48-16px-x050.bmp"},
};

FontStyle ScaledStyle(const FontStyle& base, float scale, int advance, const char* file_name) {
    FontStyle style = base;
    style.file_name = file_name;
    style.advance = advance;
    style.pixel_height =
        static_cast<int>(std::lround(static_cast<float>(base.pixel_height) * scale));
    style.baseline = static_cast<int>(std::lround(static_cast<float>(base.baseline) * scale));
    // Thinner than a pixel, the outline would vanish and the glyphs with it.
    style.outline = std::max(1.0f, base.outline * scale);
    style.shadow =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(base.shadow) * scale)));
    return style;
}

// Larger sets for screens larger than 640 x 480: the same looks drawn from
// the outlines at a multiple of the size, in cells grown as much (narrower
// than the composed 48 x 42, which leave half their width empty), with
// advances at the same multiple. They are 8-bit sheets, a third of the
// size of 24-bit ones.
struct LargerSet {
    float scale;
    const char* large_file;
    const char* small_file;
};

constexpr LargerSet kLargerSets[] = {
    {1.5f, "font-48-x150.bmp", "font-48-16px-x150.bmp"},
    {2.25f, "font-48-x225.bmp", "font-48-16px-x225.bmp"},
    {3.0f, "font-48-x300.bmp", "font-48-16px-x300.bmp"},
    {4.5f, "font-48-x450.bmp", "font-48-16px-x450.bmp"},
};

// The cells the larger sets grow from: the ink of each font with its
// outline and shadow, and a little room.
constexpr CellSize kLargeInkCell = {32, 42};
constexpr CellSize kSmallInkCell = {24, 28};

int Scaled(int value, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(value) * scale));
}

FontStyle LargerStyle(const FontStyle& base, CellSize ink_cell, float scale, const char* file) {
    FontStyle style = ScaledStyle(base, scale, Scaled(base.advance, scale), file);
    style.outline = base.outline * scale;
    style.cells = {Scaled(ink_cell.width, scale), Scaled(ink_cell.height, scale)};
    style.margin = Scaled(base.margin, scale);
    style.room_extra = base.room_extra * scale;
    style.indexed = true;
    return style;
}

std::vector<FontStyle> AllStyles() {
    std::vector<FontStyle> styles = {kLargeFont, kSmallFont};
    for (const SmallerSet& set : kSmallerSets) {
        styles.push_back(ScaledStyle(kLargeFont, set.scale, set.large_advance, set.large_file));
        styles.push_back(ScaledStyle(kSmallFont, set.scale, set.small_advance, set.small_file));
    }
    for (const LargerSet& set : kLargerSets) {
        styles.push_back(LargerStyle(kLargeFont, kLargeInkCell, set.scale, set.large_file));
        styles.push_back(LargerStyle(kSmallFont, kSmallInkCell, set.scale, set.small_file));
    }
    return styles;
}

// The palette of an indexed sheet: 0 black, 1 the shadow, then the fill
// gradient in kGradientSteps steps down the cap height, each against the
// outline at kCoverSteps coverages.
constexpr int kGradientSteps = 31;
constexpr int kCoverSteps = 8;
constexpr int kFirstFillIndex = 2;
static_assert(kFirstFillIndex + kGradientSteps * kCoverSteps <= 256);

// Coverage below this leaves the pixel transparent.
constexpr float kCoverageCut = 0.4f;

uint32_t CodeToUnicode(int code) {
    if (code < 0x20 || code == 0x7F) return 0;
    if (code < 0x80) return static_cast<uint32_t>(code);
    if (code >= 0xC0) return static_cast<uint32_t>(0x0410 + (code - 0xC0));
    return kCp1251High[static_cast<size_t>(code - 0x80)];
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A glyph's coverage in a cell-sized float image, 0 to 1.
struct Coverage {
    CellSize cells;
    std::vector<float> values;

    explicit Coverage(CellSize size)
        : cells(size), values(static_cast<size_t>(size.width) * size.height, 0.0f) {}
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(cells.width) + static_cast<size_t>(x);
    }
    float& at(int x, int y) { return values[Index(x, y)]; }
    float at(int x, int y) const { return values[Index(x, y)]; }
};

// False for a missing glyph; *cut tells whether ink fell right of or below
// the cell.
bool RenderCoverage(FT_Face face, const FontStyle& style, uint32_t code_point, Coverage& out,
                    bool* cut) {
    std::fill(out.values.begin(), out.values.end(), 0.0f);
    const int cell_w = out.cells.width, cell_h = out.cells.height;
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    if (index == 0) return false;
    // The widest room a glyph may take so that neighbours at the fixed
    // advance only just touch, outline included.
    const float room = static_cast<float>(style.advance) + style.room_extra;
    float squeeze = style.squeeze;
    for (int attempt = 0; attempt < 2; ++attempt) {
        FT_Matrix matrix{static_cast<FT_Fixed>(squeeze * 65536.0f), 0, 0, 0x10000};
        FT_Set_Transform(face, &matrix, nullptr);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return false;
        const FT_Bitmap& bm = face->glyph->bitmap;
        const float width = static_cast<float>(bm.width) + 2.0f * style.outline;
        if (width > room && attempt == 0) {
            squeeze *= room / width;
            continue;
        }
        const FT_GlyphSlotRec* slot = face->glyph;
        // Centre the ink in the advance slot, as a monospaced face would.
        // (`margin` columns in, so the outline of the widest glyphs is not cut off.)
        const int left = style.margin + (style.advance - static_cast<int>(bm.width)) / 2;
        const int top = style.baseline - slot->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y) {
            for (unsigned x = 0; x < bm.width; ++x) {
                const int cx = left + static_cast<int>(x);
                const int cy = top + static_cast<int>(y);
                const uint8_t v = bm.buffer[static_cast<long>(y) * bm.pitch + x];
                if (cx < 0 || cy < 0 || cx >= cell_w || cy >= cell_h) {
                    // Above the cell lie only the marks the composed sheets
                    // cut as well; right and below, the cell is too small.
                    *cut = *cut || (v > 0 && (cx >= cell_w || cy >= cell_h));
                    continue;
                }
                out.at(cx, cy) = static_cast<float>(v) / 255.0f;
            }
        }
        return bm.width > 0;
    }
    return false;
}

// Largest coverage within the given radius: the outline silhouette. Each
// pixel of the glyph spreads its coverage over a disc of weights that soften
// the rim so the outline keeps an even width; the largest value that reaches
// a pixel does not depend on the order, and uncovered pixels add nothing to a
// maximum that starts at 0, so only the glyph's own pixels are spread.
Coverage Dilate(const Coverage& in, float radius) {
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    const int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (d > radius + 0.5f) continue;
            disc.push_back({dx, dy, std::clamp(radius + 0.5f - d, 0.0f, 1.0f)});
        }
    }
    Coverage out(in.cells);
    const int cell_w = in.cells.width, cell_h = in.cells.height;
    for (int sy = 0; sy < cell_h; ++sy) {
        for (int sx = 0; sx < cell_w; ++sx) {
            const float value = in.at(sx, sy);
            if (value == 0.0f) continue;
            for (const Offset& offset : disc) {
                const int x = sx - offset.dx, y = sy - offset.dy;
                if (x < 0 || y < 0 || x >= cell_w || y >= cell_h) continue;
                float& best = out.at(x, y);
                best = std::max(best, value * offset.weight);
            }
        }
    }
    return out;
}

Rgb Gradient(const FontStyle& style, float t) {
    return t < 0.5f ? Mix(style.top, style.middle, t * 2.0f)
                    : Mix(style.middle, style.bottom, (t - 0.5f) * 2.0f);
}

uint8_t Channel(float value) { return static_cast<uint8_t>(value + 0.5f); }

void SetPalette(const FontStyle& style, FontSheet& sheet) {
    const auto rgb = [](Rgb c) { return SheetRgb{Channel(c.r), Channel(c.g), Channel(c.b)}; };
    sheet.SetPaletteEntry(1, rgb(style.shadow_colour));
    for (int t = 0; t < kGradientSteps; ++t) {
        const Rgb gradient =
            Gradient(style, static_cast<float>(t) / static_cast<float>(kGradientSteps - 1));
        for (int c = 0; c < kCoverSteps; ++c) {
            const float cover = static_cast<float>(c) / static_cast<float>(kCoverSteps - 1);
            sheet.SetPaletteEntry(static_cast<uint8_t>(kFirstFillIndex + t * kCoverSteps + c),
                                  rgb(Mix(style.outline_colour, gradient, cover)));
        }
    }
}

int Step(float value, int steps) {
    return static_cast<int>(std::lround(value * static_cast<float>(steps - 1)));
}

// Paints one glyph into its cell of the sheet.
void PaintGlyph(const FontStyle& style, const Coverage& fill, int cell_x, int cell_y,
                FontSheet& sheet) {
    const Coverage body = Dilate(fill, style.outline);
    const float cap_top =
        static_cast<float>(style.baseline) - 0.73f * static_cast<float>(style.pixel_height);
    const float cap_span = static_cast<float>(style.baseline) - cap_top;
    for (int y = 0; y < fill.cells.height; ++y) {
        for (int x = 0; x < fill.cells.width; ++x) {
            const int px = cell_x + x, py = cell_y + y;
            if (body.at(x, y) >= kCoverageCut) {
                const float t =
                    std::clamp((static_cast<float>(y) - cap_top) / cap_span, 0.0f, 1.0f);
                const float cover = std::clamp(fill.at(x, y) * 1.15f, 0.0f, 1.0f);
                if (style.indexed) {
                    sheet.SetIndex(px, py,
                                   static_cast<uint8_t>(kFirstFillIndex +
                                                        Step(t, kGradientSteps) * kCoverSteps +
                                                        Step(cover, kCoverSteps)));
                    continue;
                }
                const Rgb colour = Mix(style.outline_colour, Gradient(style, t), cover);
                sheet.SetPixel(px, py, Channel(colour.r), Channel(colour.g), Channel(colour.b));
                continue;
            }
            const int sx = x - style.shadow, sy = y - style.shadow;
            if (sx < 0 || sy < 0 || body.at(sx, sy) < kCoverageCut) continue;
            if (style.indexed) {
                sheet.SetIndex(px, py, 1);
            } else {
                const Rgb c = style.shadow_colour;
                sheet.SetPixel(px, py, Channel(c.r), Channel(c.g), Channel(c.b));
            }
        }
    }
}

bool WriteFontSheet(FT_Library library, const FontStyle& style, const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, kFontPath, 0, &face) != 0) {
        std::fprintf(
            stderr, "kestrel-datagen: cannot open the font %s (Debian package fonts-dejavu-core)\n",
            kFontPath);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixel_height));
    FontSheet sheet(style.cells, style.indexed);
    if (style.indexed) SetPalette(style, sheet);
    int missing = 0;
    bool cut = false;
    Coverage coverage(style.cells);
    for (int code = 0; code < 256; ++code) {
        const uint32_t code_point = CodeToUnicode(code);
        if (code_point == 0 || code_point == 0x20 || code_point == 0xA0) continue;
        bool glyph_cut = false;
        if (!RenderCoverage(face, style, code_point, coverage, &glyph_cut)) {
            if (IsRequiredGlyph(code)) ++missing;
            continue;
        }
        cut = cut || (glyph_cut && IsRequiredGlyph(code));
        PaintGlyph(style, coverage, style.cells.CellX(code), style.cells.CellY(code), sheet);
    }
    FT_Done_Face(face);
    if (cut && style.indexed) {
        std::fprintf(stderr, "kestrel-datagen: glyphs of %s reach past its %d x %d cells\n",
                     style.file_name, style.cells.width, style.cells.height);
        return false;
    }
    if (missing > 0) {
        std::fprintf(stderr, "kestrel-datagen: %d required glyphs missing in %s\n", missing,
                     kFontPath);
        return false;
    }
    if (!sheet.WriteBmp(path)) {
        std::fprintf(stderr, "kestrel-datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::vector<FontSheetInfo> FontSheets() {
    std::vector<FontSheetInfo> sheets;
    for (const FontStyle& style : AllStyles()) {
        sheets.push_back({style.file_name, style.advance, style.pixel_height, style.cells.width,
                          style.cells.height});
    }
    return sheets;
}

bool WriteFonts(const std::string& data_dir, const std::string& only) {
    const std::filesystem::path dir = std::filesystem::path(data_dir) / "2d";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "kestrel-datagen: cannot create %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "kestrel-datagen: FreeType does not start\n");
        return false;
    }
    bool ok = true, found = only.empty();
    for (const FontStyle& style : AllStyles()) {
        if (!only.empty() && only != style.file_name) continue;
        found = true;
        ok = ok && WriteFontSheet(library, style, (dir / style.file_name).string());
    }
    FT_Done_FreeType(library);
    if (!found) std::fprintf(stderr, "kestrel-datagen: no font sheet %s\n", only.c_str());
    return ok && found;
}

// Where the texts go. They are composed for a 640 x 480 screen; at any other
// size each text block keeps its centre at the same place relative to the
// picture inside scene B's 8-pixel black frame (which stays 8 pixels wide),
// while the distances inside a block follow the glyphs. Below 640 x 480 the
// glyphs come from a smaller font set made for that size, so nothing is
// scaled when drawn; above it they keep their composed size, or, in the
// growing layout, come from a larger set made for the size. The fixed layout
// puts every text at its composed pixel position with the composed fonts.
#pragma once

#include <cstdint>

#include "demo/font.h"
#include "demo/messages.h"

enum class TextLayoutMode { kScaled, kGrowing, kFixed };

// The mode of a run: -layout=fixed keeps the texts at their 640 x 480 pixel
// places; -size= lets the glyphs grow with the screen; the resolution options
// keep them at most at their composed size.
inline TextLayoutMode TextLayoutModeFor(bool fixed_layout, bool free_size) {
    if (fixed_layout) return TextLayoutMode::kFixed;
    return free_size ? TextLayoutMode::kGrowing : TextLayoutMode::kScaled;
}

inline constexpr int32_t kComposedWidth = 640;
inline constexpr int32_t kComposedHeight = 480;

// Scene A's title (guillemets around the name, one glyph each) and subtitle.
inline constexpr char kTitleText[] = "\xABKestrel\xBB";
inline constexpr char kSubtitleText[] = "(a fast prod in software render)";

// The composition, in pixels of the 640 x 480 screen.
inline constexpr int32_t kTitleX = 210;
inline constexpr int32_t kTitleY = 200;
inline constexpr int32_t kSubtitleX = 100;
inline constexpr int32_t kSubtitleY = 240;
inline constexpr int32_t kIntroRestX = 38;  // where the introduction lines settle
inline constexpr int32_t kScrollRestX = 7;  // where the scroller lines settle
inline constexpr float kIntroLineSpacing = 24.0f;
inline constexpr float kScrollLineSpacing = 21.6f;
// The rows of glyph cell a line of text takes.
inline constexpr int32_t kComposedLineHeight = 42;
// Scene B's black frame; the composition inside it is what scales.
inline constexpr int32_t kPictureFrameWidth = 8;

// Both fonts at one size. The composed and smaller sheets keep the 48 x 42
// cells (smaller glyphs simply fill less of them); the larger ones have
// larger cells, sized to their ink.
struct FontSet {
    const char* large_path;
    const char* small_path;
    int32_t large_advance;  // pixels per character
    int32_t small_advance;
    float glyph_scale;          // glyph height against the composed set
    int32_t min_screen_height;  // the set is for screens at least this high
    int32_t min_screen_width;   // and this wide
    int32_t large_cell_width = kFontGlyphWidth;
    int32_t large_cell_height = kFontGlyphHeight;
    int32_t small_cell_width = kFontGlyphWidth;
    int32_t small_cell_height = kFontGlyphHeight;
};

// The composed set first, then the smaller ones, largest first. The advances
// are narrower than the glyph scale alone would give where the longest
// scroller line must still fit inside the frame.
inline constexpr int kNumFontSets = 4;
inline constexpr FontSet kFontSets[kNumFontSets] = {
    {"./data/2d/font-48.bmp", "./data/2d/font-48-16px.bmp", 20, 12, 1.0f, 480, 640},
    {"./data/2d/font-48-x080.bmp", "./data/2d/font-48-16px-x080.bmp", 16, 9, 0.8f, 384, 512},
    {"./data/2d/font-48-x062.bmp", "./data/2d/font-48-16px-x062.bmp", 12, 7, 0.625f, 300, 400},
    {"./data/2d/font-48-x050.bmp", "./data/2d/font-48-16px-x050.bmp", 10, 5, 0.5f, 0, 0},
};

// The growing layout's sets above the composed one, largest first: glyphs
// and advances at the set's scale, for screens on which the composition
// grows at least as much (inside the 8-pixel frame) both ways.
inline constexpr int kNumLargerFontSets = 4;
inline constexpr FontSet kLargerFontSets[kNumLargerFontSets] = {
    {"./data/2d/font-48-x450.bmp", "./data/2d/font-48-16px-x450.bmp", 90, 54, 4.5f, 2104, 2824, 144,
     189, 108, 126},
    {"./data/2d/font-48-x300.bmp", "./data/2d/font-48-16px-x300.bmp", 60, 36, 3.0f, 1408, 1888, 96,
     126, 72, 84},
    {"./data/2d/font-48-x225.bmp", "./data/2d/font-48-16px-x225.bmp", 45, 27, 2.25f, 1060, 1420, 72,
     95, 54, 63},
    {"./data/2d/font-48-x150.bmp", "./data/2d/font-48-16px-x150.bmp", 30, 18, 1.5f, 712, 952, 48,
     63, 36, 42},
};

// Screen position = offset + scale x composed position (one axis).
struct AxisMap {
    float offset = 0.0f;
    float scale = 1.0f;
};

struct BlockMap {
    AxisMap x, y;
};

struct TextLayout {
    const FontSet* fonts = &kFontSets[0];
    AxisMap title_x;     // the title line
    AxisMap subtitle_x;  // the subtitle line
    AxisMap title_y;     // both lines
    BlockMap intro;      // x maps the sliding position, from the right edge to the resting place
    BlockMap scroller;   // likewise
    AxisMap greeting_x[kGreetingColumns];  // the columns fall over the screen's own height
};

// The layout of the texts on a width x height screen. At 640 x 480, and in the
// fixed mode, every map is the identity and the fonts are the composed set.
// The chosen set is the largest the mode allows whose screen limits both
// sizes reach (the smallest set has none).
TextLayout ComputeTextLayout(int32_t width, int32_t height, TextLayoutMode mode);

// The screen pixel of a composed position, truncated towards zero.
inline int32_t MapPosition(const AxisMap& map, float composed) {
    return static_cast<int32_t>(map.offset + map.scale * composed);
}

#include "demo/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An extent on one axis, in composed pixels.
struct Span {
    float low, high;
};

// From composed to screen pixels on one axis, the frame staying as wide as it is.
struct ScreenAxis {
    float composed_length;
    float screen_length;

    float Scale() const {
        const auto frame = static_cast<float>(kPictureFrameWidth);
        return (screen_length - 2.0f * frame) / (composed_length - 2.0f * frame);
    }
    float Map(float composed) const {
        const auto frame = static_cast<float>(kPictureFrameWidth);
        return frame + (composed - frame) * Scale();
    }
};

float TextWidth(const char* text, int32_t advance) {
    return static_cast<float>(std::strlen(text)) * static_cast<float>(advance);
}

// The widest of rows first to first + count - 1 of the message table.
float WidestRow(int first, int count, int32_t advance) {
    float widest = 0.0f;
    for (int row = first; row < first + count; ++row) {
        widest = std::max(widest, TextWidth(MessageTable[row], advance));
    }
    return widest;
}

// A block spanning `span` keeps its centre where the axis puts it; what lies
// inside it moves by `inner_scale` (the glyphs' scale). Where glyphs shrink
// less than the screen, a block near the frame is pushed back so that it
// reaches no further under the frame than it does composed (whole pixels).
AxisMap CentredBlock(Span span, const ScreenAxis& axis, float inner_scale) {
    const float centre = 0.5f * (span.low + span.high);
    AxisMap map{axis.Map(centre) - centre * inner_scale, inner_scale};
    const auto frame = static_cast<float>(kPictureFrameWidth);
    const float low_limit = frame + std::min(span.low - frame, 0.0f);
    const float high_limit =
        axis.screen_length - frame - std::min(axis.composed_length - frame - span.high, 0.0f);
    const float low = map.offset + map.scale * span.low;
    const float high = map.offset + map.scale * span.high;
    if (low < low_limit) {
        map.offset += std::ceil(low_limit - low);
    } else if (high > high_limit) {
        map.offset -= std::ceil(high - high_limit);
    }
    return map;
}

// A line sliding in from beyond the right edge to `rest`: the resting place
// goes where its block puts it, the composed right edge onto the screen's.
AxisMap SlidingLine(float rest, const AxisMap& block, const ScreenAxis& axis) {
    const float rest_on_screen = block.offset + block.scale * rest;
    const float scale = (axis.screen_length - rest_on_screen) / (axis.composed_length - rest);
    return {rest_on_screen - scale * rest, scale};
}

bool FitsScreen(const FontSet& set, int32_t width, int32_t height) {
    return height >= set.min_screen_height && width >= set.min_screen_width;
}

const FontSet* ChooseFontSet(int32_t width, int32_t height, TextLayoutMode mode) {
    if (mode == TextLayoutMode::kGrowing) {
        for (const FontSet& set : kLargerFontSets) {
            if (FitsScreen(set, width, height)) return &set;
        }
    }
    for (const FontSet& set : kFontSets) {
        if (FitsScreen(set, width, height)) return &set;
    }
    return &kFontSets[kNumFontSets - 1];
}

float AdvanceScale(int32_t advance, int32_t composed_advance) {
    return static_cast<float>(advance) / static_cast<float>(composed_advance);
}

}  // namespace

TextLayout ComputeTextLayout(int32_t width, int32_t height, TextLayoutMode mode) {
    TextLayout layout;
    if (mode == TextLayoutMode::kFixed) return layout;

    const ScreenAxis x_axis{static_cast<float>(kComposedWidth), static_cast<float>(width)};
    const ScreenAxis y_axis{static_cast<float>(kComposedHeight), static_cast<float>(height)};
    layout.fonts = ChooseFontSet(width, height, mode);
    const FontSet& composed = kFontSets[0];
    const FontSet& fonts = *layout.fonts;
    // Across, a line shrinks with its advance; down, with the glyph height.
    const float large_x = AdvanceScale(fonts.large_advance, composed.large_advance);
    const float small_x = AdvanceScale(fonts.small_advance, composed.small_advance);
    const float down = fonts.glyph_scale;
    const auto line_height = static_cast<float>(kComposedLineHeight);

    const auto title_x = static_cast<float>(kTitleX);
    const auto subtitle_x = static_cast<float>(kSubtitleX);
    layout.title_x = CentredBlock(
        {title_x, title_x + TextWidth(kTitleText, composed.large_advance)}, x_axis, large_x);
    layout.subtitle_x =
        CentredBlock({subtitle_x, subtitle_x + TextWidth(kSubtitleText, composed.small_advance)},
                     x_axis, small_x);
    layout.title_y = CentredBlock({static_cast<float>(std::min(kTitleY, kSubtitleY)),
                                   static_cast<float>(std::max(kTitleY, kSubtitleY)) + line_height},
                                  y_axis, down);

    const auto intro_rest = static_cast<float>(kIntroRestX);
    const AxisMap intro_x = CentredBlock(
        {intro_rest, intro_rest + WidestRow(kIntroFirstRow, kIntroLines, composed.small_advance)},
        x_axis, small_x);
    layout.intro.x = SlidingLine(intro_rest, intro_x, x_axis);
    layout.intro.y =
        CentredBlock({0.0f, kIntroLineSpacing * (kIntroLines - 1) + line_height}, y_axis, down);

    const auto scroll_rest = static_cast<float>(kScrollRestX);
    const int scroll_rows = kScrollPagesEnd + 1;  // the four pages, overlapping by a row
    const AxisMap scroll_x = CentredBlock(
        {scroll_rest,
         scroll_rest + WidestRow(kScrollerFirstRow, scroll_rows, composed.small_advance)},
        x_axis, small_x);
    layout.scroller.x = SlidingLine(scroll_rest, scroll_x, x_axis);
    layout.scroller.y =
        CentredBlock({0.0f, kScrollLineSpacing * (kScrollLines - 1) + line_height}, y_axis, down);

    for (int c = 0; c < kGreetingColumns; ++c) {
        const GreetingColumn& column = kGreetingColumnStart[c];
        const auto left = static_cast<float>(column.x);
        layout.greeting_x[c] = CentredBlock(
            {left, left + WidestRow(column.first_row, column.row_count, composed.large_advance)},
            x_axis, large_x);
    }
    return layout;
}

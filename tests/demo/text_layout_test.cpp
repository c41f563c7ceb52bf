#include "demo/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Screen {
    int32_t width, height;
};

constexpr Screen kScreens[] = {{320, 240}, {400, 300},  {512, 384}, {640, 480},
                               {800, 600}, {1024, 768}, {1280, 800}};

std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Sizes of -size=, whose texts grow with the screen: today's screens, a
// portrait one and the smallest.
constexpr Screen kFreeScreens[] = {{1280, 720},  {1366, 768},  {1920, 1080}, {2560, 1440},
                                   {3840, 2160}, {3440, 1440}, {1080, 1920}, {320, 200},
                                   {1024, 768},  {2560, 1600}};

struct ScreenLayout {
    Screen screen;
    TextLayoutMode mode;
    std::string name;
};

// The table's sizes in the scaled layout and the free ones in the growing one.
std::vector<ScreenLayout> EveryLayout() {
    std::vector<ScreenLayout> layouts;
    for (const Screen& s : kScreens) layouts.push_back({s, TextLayoutMode::kScaled, Name(s)});
    for (const Screen& s : kFreeScreens) {
        layouts.push_back({s, TextLayoutMode::kGrowing, "growing " + Name(s)});
    }
    return layouts;
}

// Where one line of text lies when it has come to rest: DrawText's extent
// across (characters x advance), the glyph cell's rows down. Lines of one
// block share the block's name.
struct Box {
    std::string block;
    std::string line;
    float left, top, right, bottom;
};

// Every line of every text block at its resting place, for the layout of a
// screen. Greeting lines fall over the whole height, so only their extent
// across counts: they are given no height, at the top of the picture.
std::vector<Box> RestingLines(const TextLayout& layout) {
    const FontSet& fonts = *layout.fonts;
    const float cell = static_cast<float>(kComposedLineHeight) * fonts.glyph_scale;
    std::vector<Box> boxes;
    auto add = [&](const std::string& block, int row, int32_t x, int32_t y, const char* text,
                   int32_t advance, float height) {
        if (text[0] == '\0') return;
        const auto left = static_cast<float>(x);
        const auto top = static_cast<float>(y);
        const auto width = static_cast<float>(std::strlen(text)) * static_cast<float>(advance);
        boxes.push_back(
            {block, block + " row " + std::to_string(row), left, top, left + width, top + height});
    };
    add("title", 0, MapPosition(layout.title_x, kTitleX), MapPosition(layout.title_y, kTitleY),
        kTitleText, fonts.large_advance, cell);
    add("subtitle", 0, MapPosition(layout.subtitle_x, kSubtitleX),
        MapPosition(layout.title_y, kSubtitleY), kSubtitleText, fonts.small_advance, cell);
    for (int i = 0; i < kIntroLines; ++i) {
        add("intro", kIntroFirstRow + i, MapPosition(layout.intro.x, kIntroRestX),
            MapPosition(layout.intro.y, kIntroLineSpacing * static_cast<float>(i)),
            MessageTable[kIntroFirstRow + i], fonts.small_advance, cell);
    }
    for (int page = 0; page < kScrollPagesEnd; page += kScrollPageStep) {
        for (int i = 0; i < kScrollLines; ++i) {
            const int row = kScrollerFirstRow + page + i;
            add("scroller", row, MapPosition(layout.scroller.x, kScrollRestX),
                MapPosition(layout.scroller.y, kScrollLineSpacing * static_cast<float>(i)),
                MessageTable[row], fonts.small_advance, cell);
        }
    }
    for (int c = 0; c < kGreetingColumns; ++c) {
        const GreetingColumn& column = kGreetingColumnStart[c];
        for (int r = column.first_row; r < column.first_row + column.row_count; ++r) {
            add("column " + std::to_string(c + 1), r,
                MapPosition(layout.greeting_x[c], static_cast<float>(column.x)), kPictureFrameWidth,
                MessageTable[r], fonts.large_advance, 0.0f);
        }
    }
    return boxes;
}

// The centre across of the box around all lines of each block.
std::map<std::string, float> BlockCentres(const std::vector<Box>& lines) {
    std::map<std::string, std::pair<float, float>> spans;
    for (const Box& b : lines) {
        auto [it, fresh] = spans.try_emplace(b.block, b.left, b.right);
        it->second = {std::min(it->second.first, b.left), std::max(it->second.second, b.right)};
    }
    std::map<std::string, float> centres;
    for (const auto& [block, span] : spans) centres[block] = 0.5f * (span.first + span.second);
    return centres;
}

void ExpectIdentity(const TextLayout& layout, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(layout.fonts, &kFontSets[0]);
    std::vector<AxisMap> maps = {layout.title_x,   layout.subtitle_x, layout.title_y,
                                 layout.intro.x,   layout.intro.y,    layout.scroller.x,
                                 layout.scroller.y};
    maps.insert(maps.end(), std::begin(layout.greeting_x), std::end(layout.greeting_x));
    for (const AxisMap& map : maps) {
        EXPECT_EQ(map.offset, 0.0f);
        EXPECT_EQ(map.scale, 1.0f);
    }
}

TEST(TextLayoutTest, ComposedScreenAndFixedLayoutKeepEveryPixelPlace) {
    ExpectIdentity(ComputeTextLayout(640, 480, TextLayoutMode::kScaled), "640x480");
    for (const Screen& s : kScreens) {
        ExpectIdentity(ComputeTextLayout(s.width, s.height, TextLayoutMode::kFixed),
                       "fixed " + Name(s));
    }
}

TEST(TextLayoutTest, EachScreenSizeGetsTheFontSetMadeForIt) {
    const char* expected[] = {"./data/2d/font-48-16px-x050.bmp", "./data/2d/font-48-16px-x062.bmp",
                              "./data/2d/font-48-16px-x080.bmp", "./data/2d/font-48-16px.bmp",
                              "./data/2d/font-48-16px.bmp",      "./data/2d/font-48-16px.bmp",
                              "./data/2d/font-48-16px.bmp"};
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        const TextLayout layout =
            ComputeTextLayout(kScreens[i].width, kScreens[i].height, TextLayoutMode::kScaled);
        EXPECT_STREQ(layout.fonts->small_path, expected[i]) << Name(kScreens[i]);
    }
}

// The growing layout takes the largest set whose screen both sides reach;
// the scaled one never goes above the composed set.
TEST(TextLayoutTest, GrowingTextsTakeTheLargestSetTheScreenHolds) {
    const struct {
        Screen screen;
        const char* growing;
        const char* scaled;
    } cases[] = {
        {{1280, 720}, "x150", "font-48.bmp"},
        {{1920, 1080}, "x225", "font-48.bmp"},
        {{2560, 1440}, "x300", "font-48.bmp"},
        {{3840, 2160}, "x450", "font-48.bmp"},
        {{1024, 768}, "x150", "font-48.bmp"},
        {{1080, 1920}, "x150", "font-48.bmp"},
        {{2104, 2104}, "x300", "font-48.bmp"},
        {{640, 480}, "font-48.bmp", "font-48.bmp"},
        {{1920, 700}, "font-48.bmp", "font-48.bmp"},
        {{320, 240}, "x050", "x050"},
        {{320, 1000}, "x050", "x050"},
    };
    for (const auto& c : cases) {
        const Screen& s = c.screen;
        const TextLayout growing = ComputeTextLayout(s.width, s.height, TextLayoutMode::kGrowing);
        const TextLayout scaled = ComputeTextLayout(s.width, s.height, TextLayoutMode::kScaled);
        EXPECT_NE(std::strstr(growing.fonts->large_path, c.growing), nullptr)
            << Name(s) << " " << growing.fonts->large_path;
        EXPECT_NE(std::strstr(scaled.fonts->large_path, c.scaled), nullptr)
            << Name(s) << " " << scaled.fonts->large_path;
    }
}

// Nothing that lies inside scene B's 8-pixel frame at 640 x 480 leaves it at
// another size, and nothing that touches the frame there reaches further
// under it; every line stays on the screen.
TEST(TextLayoutTest, NothingWholeAt640x480IsCutOffElsewhere) {
    const std::vector<Box> composed = RestingLines(TextLayout{});
    const auto frame = static_cast<float>(kPictureFrameWidth);
    for (const auto& [s, mode, name] : EveryLayout()) {
        const std::vector<Box> lines = RestingLines(ComputeTextLayout(s.width, s.height, mode));
        ASSERT_EQ(lines.size(), composed.size());
        const auto w = static_cast<float>(s.width);
        const auto h = static_cast<float>(s.height);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Box& b = lines[i];
            const Box& c = composed[i];
            SCOPED_TRACE(name + " " + b.line);
            EXPECT_GE(b.left - frame, std::min(c.left - frame, 0.0f));
            EXPECT_GE(b.top - frame, std::min(c.top - frame, 0.0f));
            EXPECT_GE((w - frame) - b.right, std::min((640.0f - frame) - c.right, 0.0f));
            EXPECT_GE((h - frame) - b.bottom, std::min((480.0f - frame) - c.bottom, 0.0f));
            EXPECT_GE(b.left, 0.0f);
            EXPECT_LE(b.right, w);
        }
    }
}

// Each block's centre across stays at the same fraction of the picture
// inside the frame: the centred title and scroller stay centred, the
// introduction stays left of the middle, the columns spread over the width.
TEST(TextLayoutTest, BlocksKeepTheirPlaceAcrossThePicture) {
    const std::map<std::string, float> composed = BlockCentres(RestingLines(TextLayout{}));
    ASSERT_EQ(composed.size(), 10u);  // title, subtitle, introduction, scroller, six columns
    const auto frame = static_cast<float>(kPictureFrameWidth);
    for (const auto& [s, mode, name] : EveryLayout()) {
        const std::map<std::string, float> centres =
            BlockCentres(RestingLines(ComputeTextLayout(s.width, s.height, mode)));
        const float scale = (static_cast<float>(s.width) - 2 * frame) / (640.0f - 2 * frame);
        for (const auto& [block, centre] : composed) {
            EXPECT_NEAR(centres.at(block), frame + (centre - frame) * scale, 1.0f)
                << name << " " << block;
        }
    }
}

// The introduction and scroller lines still come in from beyond the right
// edge, and a greeting column's line stays where its column is across.
TEST(TextLayoutTest, SlidingLinesEnterFromBeyondTheRightEdge) {
    for (const auto& [s, mode, name] : EveryLayout()) {
        const TextLayout layout = ComputeTextLayout(s.width, s.height, mode);
        EXPECT_GE(MapPosition(layout.intro.x, 680.0f), s.width) << name;
        EXPECT_GE(MapPosition(layout.scroller.x, 660.0f), s.width) << name;
        // The overshoot past the resting place points left, as composed.
        EXPECT_LT(MapPosition(layout.scroller.x, -29.0f),
                  MapPosition(layout.scroller.x, kScrollRestX))
            << name;
    }
}

}  // namespace

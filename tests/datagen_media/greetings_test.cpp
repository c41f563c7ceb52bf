// The falling greeting columns, played frame by frame with the demo's own
// random sequence at every screen size of the scaled layout: no two names on
// screen at once may touch or crowd each other, measured on the ink of the
// generated glyphs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "demo/font.h"
#include "demo/messages.h"
#include "demo/text_layout.h"
#include "display/display.h"
#include "font_dir.h"

namespace {

// A rectangle of ink whose edges belong to it, so a single pixel has left equal to right. An empty
// box is marked by right < left, as in {0, 0, -1, -1}.
struct Box {
    int32_t left, top, right, bottom;  // inclusive
    bool empty() const { return right < left; }
};

// Empty boxes are passed over, since their corner would otherwise count as ink: joining {0, 0, -1,
// -1} to {5, 6, 7, 8} would stretch the result to (0, 0).
Box Union(Box a, Box b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// At least `gap` empty pixels between the two.
bool Apart(const Box& a, const Box& b, int32_t gap) {
    // A gap along one axis is enough. With a.right = 10 and gap = 3, b.left must be at least 14,
    // which leaves columns 11 to 13 empty.
    return a.right + gap < b.left || b.right + gap < a.left || a.bottom + gap < b.top ||
           b.bottom + gap < a.top;
}

// Where each glyph of a font sheet has ink, inside its cell.
std::vector<Box> GlyphInk(const std::string& path) {
    Sprite font{};
    // One box per possible frame, empty until a pixel is found, so blank codes and a font that
    // failed to load need no special case in TextInk.
    std::vector<Box> ink(MAX_SPRITE_FRAMES, Box{0, 0, -1, -1});
    if (LoadFont(path.c_str(), &font) != 1) {
        ADD_FAILURE() << "cannot load " << path;
        return ink;
    }
    for (int code = 0; code < font.num_frames; ++code) {
        const Surface* glyph = font.frames[code];
        for (int32_t y = 0; y < glyph->height; ++y) {
            for (int32_t x = 0; x < glyph->width; ++x) {
                // The pitch is in bytes and may exceed the width, so the row step is half of it in
                // 16-bit pixels.
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(glyph->pitch / 2) +
                                  static_cast<size_t>(x);
                if (glyph->pixels[at] != 0) {
                    ink[static_cast<size_t>(code)] =
                        Union(ink[static_cast<size_t>(code)], {x, y, x, y});
                }
            }
        }
    }
    ReleaseSprite(&font);
    return ink;
}

// The ink of a text drawn with its first glyph's corner at (x, y).
Box TextInk(const std::vector<Box>& ink, const char* text, int32_t x, int32_t y, int32_t advance) {
    Box box{0, 0, -1, -1};
    for (size_t i = 0; text[i] != '\0'; ++i) {
        // The cast keeps codes above 127 from becoming negative indices where char is signed.
        const Box& g = ink[static_cast<unsigned char>(text[i])];
        if (g.empty()) continue;
        // The position comes from the index, so a space skipped above still takes up its advance:
        // at 20 pixels a step the third character starts at x + 40.
        const int32_t gx = x + static_cast<int32_t>(i) * advance;
        box = Union(box, {gx + g.left, y + g.top, gx + g.right, y + g.bottom});
    }
    return box;
}

struct ScreenSize {
    int32_t width, height;
};

// Plays the message timeline without a surface. The state it changes is global, so each case
// starts from a reset and the same random seed, and TearDown puts back the surface and the screen
// height.
class GreetingColumnsTest : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        display_state.pixel_bits = 16;
        saved_surface_ = display_state.back_surface;
        saved_height_ = app_settings.screen_height;
        display_state.back_surface = nullptr;  // the timeline only: nothing is drawn
        ResetDemoState();
        SeedDemoRandom(kDemoRandomSeed);
    }
    void TearDown() override {
        display_state.back_surface = saved_surface_;
        app_settings.screen_height = saved_height_;
        ResetDemoState();
    }

private:
    Surface* saved_surface_ = nullptr;
    int32_t saved_height_ = 0;
};

TEST_P(GreetingColumnsTest, NoTwoNamesTouchOnAnyFrame) {
    const ScreenSize size = GetParam();
    app_settings.screen_height = size.height;
    const TextLayout layout = ComputeTextLayout(size.width, size.height, TextLayoutMode::kScaled);
    // The demo's path below its data directory, "./data/2d/".
    const std::string sheet = std::string(layout.fonts->large_path).substr(10);
    const std::vector<Box> ink = GlyphInk(FontDir(sheet) + "/2d/" + sheet);
    const int32_t advance = layout.fonts->large_advance;
    // Names closer than half a character's step read as one.
    const int32_t gap = advance / 2;

    int frames_with_names = 0;
    std::vector<std::string> touches;
    // Starts true so that the loop lasts through the intro, when the columns are not looked at. If
    // the greetings never begin it stays true, and the check after the loop fails.
    bool any_active = true;
    for (int frame = 0; frame < 4000 && any_active; ++frame) {
        // Advances the timeline by one frame, so it must come before the columns are read.
        DrawMessageTexts();
        if (message_text_state.message_stage < kIntroLines) continue;
        struct Shown {
            int row;
            Box box;
        };
        std::vector<Shown> shown;
        any_active = false;
        for (int c = 0; c < kGreetingColumns; ++c) {
            const GreetingColumn& column = message_text_state.columns[c];
            any_active = any_active || column.active;
            // Just reset: the next row was drawn below the screen.
            if (!column.active || column.fall_phase == 0.0f) continue;
            const int row = column.first_row + column.row;
            const auto y = static_cast<int32_t>(GreetingLineY(column.fall_phase, size.height));
            const int32_t x = MapPosition(layout.greeting_x[c], static_cast<float>(column.x));
            const Box box = TextInk(ink, MessageTable[row], x, y, advance);
            // Text still below the bottom edge cannot be seen, so it is left out of the
            // comparison.
            if (!box.empty() && box.top < size.height) shown.push_back({row, box});
        }
        if (!shown.empty()) ++frames_with_names;
        for (size_t a = 0; a < shown.size(); ++a) {
            // Starting at a + 1 compares each pair once and never a name with itself.
            for (size_t b = a + 1; b < shown.size(); ++b) {
                if (Apart(shown[a].box, shown[b].box, gap)) continue;
                std::ostringstream line;
                line << "frame " << frame << ": \"" << MessageTable[shown[a].row] << "\" and \""
                     << MessageTable[shown[b].row] << "\"";
                // Collected rather than reported at once, because the same pair can touch for many
                // frames in a row.
                touches.push_back(line.str());
            }
        }
    }
    EXPECT_FALSE(any_active) << "the columns never finish";
    // Guards against passing with nothing measured, for instance when no glyph has ink.
    EXPECT_GT(frames_with_names, 300);
    std::string list;
    for (size_t i = 0; i < touches.size() && i < 20; ++i) list += "\n  " + touches[i];
    EXPECT_TRUE(touches.empty()) << touches.size() << " touching pairs, the first:" << list;
}

INSTANTIATE_TEST_SUITE_P(EverySize, GreetingColumnsTest,
                         testing::Values(ScreenSize{320, 240}, ScreenSize{400, 300},
                                         ScreenSize{512, 384}, ScreenSize{640, 480},
                                         ScreenSize{800, 600}, ScreenSize{1024, 768},
                                         ScreenSize{1280, 800}),
                         [](const testing::TestParamInfo<ScreenSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace

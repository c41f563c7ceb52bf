/*
 * Draws the texts of scene B and advances them one step per call, so their pace follows frames and
 * not the clock. The introduction gives way to the greeting columns, while the scroller runs
 * beside them after its own delay. Progress is kept in message_text_state as phases, whose sine
 * gives the sliding lines their x and the falling words their y. After its last page the scroller
 * sets demo_over and is no longer drawn; the columns go on.
 */
#include "demo/messages.h"

#include <cmath>

#include "core/settings.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "display/display.h"

// Rows 0-37: greeting columns (rows 5, 11, 17 and 30 are never shown);
// 38-42: introduction; 48-96: the four scroller pages; 97 is never shown.
const char* const MessageTable[kMessageRows] = {
    /*  0 */ "Auk",
    /*  1 */ "Quillfox",
    /*  2 */ "Hex",
    /*  3 */ "Pixelhare",
    /*  4 */ "Kea",
    /*  5 */ "Oxbow",
    /*  6 */ "Orb",
    /*  7 */ "Kite",
    /*  8 */ "Jot",
    /*  9 */ "Ferrocene",
    /* 10 */ "Sprocket",
    /* 11 */ "",
    /* 12 */ "Elk",
    /* 13 */ " Coriolis",
    /* 14 */ "Ivy",
    /* 15 */ "Owl",
    /* 16 */ "Halyard",
    /* 17 */ "Petrel",
    /* 18 */ "Fez",
    /* 19 */ "Yak",
    /* 20 */ "Lux",
    /* 21 */ "Zircon",
    /* 22 */ "Pip",
    /* 23 */ "Esker",
    /* 24 */ "Coot",
    /* 25 */ "Smew",
    /* 26 */ "Dith",
    /* 27 */ "Rhea",
    /* 28 */ "Moth",
    /* 29 */ "Raster Rat",
    /* 30 */ "",
    /* 31 */ "   Plover",
    /* 32 */ "   Murmel",
    /* 33 */ "   Taiga",
    /* 34 */ "   Sintrix",
    /* 35 */ "   Anvilcat",
    /* 36 */ "   Yarrow",
    /* 37 */ " ",
    /* 38 */ "",
    /* 39 */ "Well... And now a scroller time!",
    /* 40 */ "",
    /* 41 */ "Greetings fly out to ex-USSR sceners...",
    /* 42 */ "",
    /* 43 */ "",
    /* 44 */ "",
    /* 45 */ "",
    /* 46 */ "",
    /* 47 */ "",
    /* 48 */ "",
    /* 49 */ "            Happy spring to everyone!",
    /* 50 */ "",
    /* 51 */ "                Peace, Labour, May!",
    /* 52 */ "",
    /* 53 */ "                  Communism!",
    /* 54 */ "",
    /* 55 */ "",
    /* 56 */ "                  Be cool! =)",
    /* 57 */ "",
    /* 58 */ "",
    /* 59 */ "",
    /* 60 */ "",
    /* 61 */ "",
    /* 62 */ "C'est la lutte finale,",
    /* 63 */ "Groupons-nous, et demain",
    /* 64 */ "L'Internationale sera le genre humain!",
    /* 65 */ "",
    /* 66 */ "",
    /* 67 */ "",
    /* 68 */ "",
    /* 69 */ "",
    // "With the holiday of Spring and Labour!" in Windows-1251.
    /* 70 */
    ("      \xD1 \xEF\xF0\xE0\xE7\xE4\xED\xE8\xEA\xEE\xEC \xC2\xE5\xF1\xED\xFB \xE8 "
     "\xD2\xF0\xF3\xE4\xE0!"),
    /* 71 */ "",
    /* 72 */ "",
    /* 73 */ "",
    /* 74 */ "",
    /* 75 */ "",
    /* 76 */ "            Our demo goes to end...",
    /* 77 */ "",
    /* 78 */ "",
    /* 79 */ "",
    /* 80 */ "As you can see, we need an artist to work on demos",
    /* 81 */ "If you can, and want work on demo connect us!",
    /* 82 */ "kestrel.example.org  crew@example.org  msgr 555-0142",
    /* 83 */ "",
    /* 84 */ "",
    /* 85 */ "",
    /* 86 */ "",
    /* 87 */ "",
    /* 88 */ "",
    /* 89 */ "Marlin ..... idea, concept art, visual QA",
    /* 90 */ "",
    /* 91 */ "Tansy ...... sound",
    /* 92 */ "",
    /* 93 */ "Wrenfield .. code, models",
    /* 94 */ "",
    /* 95 */ "",
    /* 96 */ "             see ya! =)",
    /* 97 */ "",
};

namespace {

constexpr float kRandomScale = 1.0f / 32767.0f;
constexpr float kMaxFallSpeed = 0.04f;

// Needs message_stage below kIntroLines, as it indexes the phases; DrawMessageTexts checks that.
// Lines already in stay drawn, but just the newest one moves.
void DrawIntroduction(MessageTextState& s, Surface* surface) {
    const BlockMap& place = text_layout.intro;
    for (int32_t i = 0; i <= s.message_stage; ++i) {
        // Starts at 680, reaches about 1 at pi / 2, then swings back to rest near 38, before
        // mapping.
        const float x = 680.0f - 679.0f * std::sin(s.intro_phase[i]);
        const float y = kIntroLineSpacing * static_cast<float>(i);
        DrawText(&small_font, MapPosition(place.x, x), MapPosition(place.y, y),
                 MessageTable[kIntroFirstRow + i], text_layout.fonts->small_advance, surface);
    }
    float& phase = s.intro_phase[s.message_stage];
    if (phase < kSlideInEndPhase) {
        phase += kIntroPhaseStep;
    } else if (++s.intro_wait > kIntroWaitFrames) {
        // A line slides for 48 frames and waits 6, so the five lines take 270.
        ++s.message_stage;
        s.intro_wait = 0;
    }
}

void DrawGreetingColumns(MessageTextState& s, Surface* surface) {
    for (int c = 0; c < kGreetingColumns; ++c) {
        GreetingColumn& column = s.columns[c];
        column.fall_phase += column.speed;
        // Taken before the reset below, so when a word ends, the next one is first placed near the
        // bottom edge and falls from the top a frame later.
        const float y = GreetingLineY(column.fall_phase, app_settings.screen_height);
        // Finished columns go on falling unseen and keep drawing speeds.
        if (column.fall_phase > kFallEndPhase) {
            column.fall_phase = 0.0f;
            // The columns share one random sequence: if finished ones stopped drawing from it, the
            // speeds of the others would change.
            column.speed = DrawFallSpeed();
            if (++column.row > column.row_count - 1) {
                column.row = 0;
                column.active = false;
                continue;
            }
        }
        if (column.active) {
            DrawText(&large_font,
                     MapPosition(text_layout.greeting_x[c], static_cast<float>(column.x)),
                     static_cast<int32_t>(y), MessageTable[column.first_row + column.row],
                     text_layout.fonts->large_advance, surface);
        }
    }
}

void DrawScroller(MessageTextState& s, Surface* surface) {
    // Calls 1 to 1000 draw nothing; the first line appears on call 1001.
    if (++s.scroll_delay <= kScrollStartDelay) return;
    const BlockMap& place = text_layout.scroller;
    for (int32_t i = 0; i <= s.scroll_line; ++i) {
        const float x = 660.0f - 689.0f * std::sin(s.scroll_phase[i]);
        const float y = kScrollLineSpacing * static_cast<float>(i);
        DrawText(&small_font, MapPosition(place.x, x), MapPosition(place.y, y),
                 MessageTable[kScrollerFirstRow + s.scroll_page + i],
                 text_layout.fonts->small_advance, surface);
    }
    if (s.scroll_phase[s.scroll_line] < kSlideInEndPhase) {
        s.scroll_phase[s.scroll_line] += kScrollInStep;
    } else if (s.scroll_line < kScrollLines - 1) {
        if (++s.scroll_wait > 0) {
            ++s.scroll_line;
            s.scroll_wait = 0;
        }
    } else {
        // The page's last line stays where it is; the others slide out together.
        for (int i = 0; i < kScrollLines - 1; ++i) s.scroll_phase[i] -= kScrollOutStep;
        // The twelve phases took equal steps, so the first stands for all. Running back to 0 sends
        // the lines out on the right, where they came in, in 41 frames.
        if (s.scroll_phase[0] < 0.0f) {
            s.scroll_page += kScrollPageStep;
            if (s.scroll_page == kScrollPagesEnd) {
                scene_b_state.demo_over = true;
                s.scroll_page = 0;
            }
            s.scroll_line = 0;
            // The last line's phase stays past its end, so on later pages that line appears in
            // place without sliding.
            for (int i = 0; i < kScrollLines - 1; ++i) s.scroll_phase[i] = 0.0f;
        }
    }
}

}  // namespace

// Draws again until the speed exceeds kMinFallSpeed, so one call may use several random numbers.
// For example, 8000 gives about 0.0098 and is rejected; 16384 gives about 0.02, a fall of 79
// frames.
float DrawFallSpeed() {
    float speed;
    do {
        speed = static_cast<float>(DemoRandom()) * kRandomScale * kMaxFallSpeed;
    } while (!(speed > kMinFallSpeed));
    return speed;
}

void DrawMessageTexts() {
    MessageTextState& s = message_text_state;
    // May be null: DrawText then draws nothing, yet phases and counters still advance, which
    // CountDemoFrames relies on. text_layout.fonts is read even then, so it must be set first.
    Surface* surface = display_state.back_surface;
    if (s.message_stage < kIntroLines) {
        DrawIntroduction(s, surface);
    } else {
        DrawGreetingColumns(s, surface);
    }
    // Without this test the scroller would start again from its first page, since scroll_page is
    // back at 0.
    if (!scene_b_state.demo_over) DrawScroller(s, surface);
}

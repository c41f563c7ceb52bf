// The texts of scene B: the sliding introduction lines, the falling greeting
// columns and the paged scroller, all rows of one fixed table.
#pragma once

#include <cmath>
#include <cstdint>

inline constexpr int kMessageRows = 98;

// Windows-1251 text, one row per entry; empty rows are empty strings.
extern const char* const MessageTable[kMessageRows];

// Rows by use.
inline constexpr int kIntroFirstRow = 38;     // introduction line i is row 38 + i
inline constexpr int kScrollerFirstRow = 48;  // scroller line i of page p is row 48 + p + i

inline constexpr int kIntroLines = 5;
inline constexpr int kGreetingColumns = 6;
inline constexpr int kScrollLines = 13;             // rows shown per page
inline constexpr int kScrollPageStep = 12;          // a page's last row is the next one's first
inline constexpr int kScrollPagesEnd = 48;          // scroll_page reaching this ends the scroller
inline constexpr int32_t kScrollStartDelay = 1000;  // frames of scene B before the scroller

// Phases are f32 radians.
inline constexpr float kSlideInEndPhase = 1.884955644607544f;  // 0.6 pi
inline constexpr float kFallEndPhase = 1.5707963705062866f;    // pi / 2
inline constexpr float kIntroPhaseStep = 0.03965464f;
inline constexpr int32_t kIntroWaitFrames =
    5;  // the line after waits until intro_wait exceeds this
inline constexpr float kScrollInStep = 0.03446879f;
inline constexpr float kScrollOutStep = 0.04684217f;
inline constexpr float kMinFallSpeed = 0.01f;

struct GreetingColumn {
    int32_t x;
    int32_t first_row;
    int32_t row_count;
    float speed;       // fall phase step per frame
    float fall_phase;  // 0 at the top, pi / 2 just below the bottom
    int32_t row;       // index within the column
    bool active;
};

// The columns as scene B starts them.
inline constexpr GreetingColumn kGreetingColumnStart[kGreetingColumns] = {
    {10, 0, 5, 0.0356464f, 0.0f, 0, true},   {90, 6, 5, 0.0243451f, 0.0f, 0, true},
    {180, 12, 5, 0.0245641f, 0.0f, 0, true}, {270, 18, 6, 0.0198741f, 0.0f, 0, true},
    {360, 24, 6, 0.0304854f, 0.0f, 0, true}, {405, 31, 8, 0.0446551f, 0.0f, 0, true},
};

// Draws the introduction (or, after it, the greeting columns) and the scroller
// onto the unlocked back surface; the scroller sets demo_over after its last page.
void DrawMessageTexts();
// One new random fall speed between 0.01 and 0.04, as the columns draw it.
float DrawFallSpeed();
// The top of a greeting line at this fall phase: from the top edge at 0 to just
// below the bottom edge at pi / 2.
inline float GreetingLineY(float fall_phase, int32_t screen_height) {
    return std::sin(fall_phase) * static_cast<float>(screen_height + 1);
}

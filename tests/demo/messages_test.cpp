#include "demo/messages.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "display/display.h"

namespace {

class MessagesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDemoState();
        SeedDemoRandom(kDemoRandomSeed);
        saved_surface_ = display_state.back_surface;
        display_state.back_surface = nullptr;  // timelines only: nothing is drawn
        app_settings.screen_height = 480;
    }
    void TearDown() override {
        display_state.back_surface = saved_surface_;
        ResetDemoState();
    }

    // Runs frames of scene B's texts, calling watch after each with its index.
    template <typename Watch>
    void RunFrames(int count, Watch watch) {
        for (int frame = 0; frame < count; ++frame) {
            DrawMessageTexts();
            watch(frame);
        }
    }

    Surface* saved_surface_ = nullptr;
};

TEST_F(MessagesTest, GeneratorFollowsTheClassicRecurrence) {
    SeedDemoRandom(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int32_t value : expected) EXPECT_EQ(DemoRandom(), value);
    for (int i = 0; i < 10000; ++i) {
        const int32_t v = DemoRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kDemoRandomMax);
    }
}

TEST_F(MessagesTest, IntroductionLinesStartEvery54Frames) {
    std::vector<int> stage_frames;
    int stage = 0;
    RunFrames(300, [&](int frame) {
        if (message_text_state.message_stage != stage) {
            stage = message_text_state.message_stage;
            stage_frames.push_back(frame);
        }
    });
    // 48 frames of slide-in, then 6 of wait; the columns take over after 270 frames.
    EXPECT_EQ(stage_frames, (std::vector<int>{53, 107, 161, 215, 269}));
    EXPECT_EQ(message_text_state.message_stage, 5);
    for (float phase : message_text_state.intro_phase) EXPECT_GE(phase, kSlideInEndPhase);
}

TEST_F(MessagesTest, ScrollerTimeline) {
    std::vector<int> line_frames;
    std::vector<int> page_frames;
    int demo_over_frame = -1;
    int line = 0, page = 0;
    float first_last_line_phase = 0.0f;
    RunFrames(4000, [&](int frame) {
        const MessageTextState& s = message_text_state;
        if (frame == 999) {
            EXPECT_EQ(s.scroll_phase[0], 0.0f);  // nothing moves before the 1001st frame
        }
        if (frame == 1000) {
            EXPECT_EQ(s.scroll_phase[0], kScrollInStep);
        }
        if (s.scroll_line != line) {
            if (s.scroll_line == line + 1 && page == 0) line_frames.push_back(frame);
            line = s.scroll_line;
        }
        if (s.scroll_page != page) {
            page_frames.push_back(frame);
            page = s.scroll_page;
            if (page == 12) first_last_line_phase = s.scroll_phase[12];
        }
        if (scene_b_state.demo_over && demo_over_frame < 0) demo_over_frame = frame;
    });

    // Page 0: a new line every 56 frames from the 1001st frame of the scene.
    ASSERT_EQ(line_frames.size(), 12u);
    for (size_t k = 0; k < line_frames.size(); ++k) {
        EXPECT_EQ(line_frames[k], 1000 + 56 * static_cast<int>(k + 1) - 1) << k;
    }
    // Page turns: 768 frames for the first page (the 13th line slides in too),
    // 713 for each later one (its 13th line is in place at once).
    EXPECT_EQ(page_frames, (std::vector<int>{1767, 2480, 3193, 3906}));
    EXPECT_EQ(demo_over_frame, 3906);
    EXPECT_EQ(message_text_state.scroll_page, 0);
    EXPECT_GE(first_last_line_phase, kSlideInEndPhase);
    // The scroller stops for good: its counters stay as demo_over left them.
    EXPECT_EQ(message_text_state.scroll_line, 0);
    EXPECT_EQ(message_text_state.scroll_delay, 3907);
}

TEST_F(MessagesTest, GreetingColumnsFallWithTheSeededSpeeds) {
    message_text_state.message_stage = kIntroLines;
    const MessageTextState start = message_text_state;

    // The speeds each reset draws, in order, from a generator seeded the same way.
    SeedDemoRandom(kDemoRandomSeed);
    std::vector<float> speeds;
    for (int i = 0; i < 400; ++i) speeds.push_back(DrawFallSpeed());
    SeedDemoRandom(kDemoRandomSeed);

    size_t resets = 0;
    int finished[kGreetingColumns] = {-1, -1, -1, -1, -1, -1};
    float phase_before[kGreetingColumns];
    int rows_shown[kGreetingColumns] = {};
    int first_reset[kGreetingColumns] = {-1, -1, -1, -1, -1, -1};
    for (int c = 0; c < kGreetingColumns; ++c) phase_before[c] = start.columns[c].fall_phase;
    for (int frame = 0; frame < 3000 && resets < speeds.size(); ++frame) {
        DrawMessageTexts();
        for (int c = 0; c < kGreetingColumns; ++c) {
            const GreetingColumn& col = message_text_state.columns[c];
            if (col.fall_phase < phase_before[c]) {  // a reset: in column order within a frame
                ASSERT_LT(resets, speeds.size());
                EXPECT_EQ(col.speed, speeds[resets]) << "reset " << resets << " column " << c;
                EXPECT_EQ(col.fall_phase, 0.0f);
                ++resets;
                if (first_reset[c] < 0) first_reset[c] = frame;
                if (col.active) ++rows_shown[c];
                if (!col.active && finished[c] < 0) finished[c] = frame;
            }
            phase_before[c] = col.fall_phase;
        }
    }
    for (float s : speeds) {
        EXPECT_GT(s, kMinFallSpeed);
        EXPECT_LE(s, 0.04f);
    }
    for (int c = 0; c < kGreetingColumns; ++c) {
        const GreetingColumn& col = message_text_state.columns[c];
        EXPECT_FALSE(col.active) << c;
        EXPECT_GE(finished[c], 0) << c;
        EXPECT_EQ(rows_shown[c], start.columns[c].row_count - 1) << c;
    }
    // The first falls use the fixed start speeds: column 1 (0.0356464 per
    // frame) passes pi / 2 on its 45th frame.
    EXPECT_EQ(first_reset[0], 44);
}

TEST_F(MessagesTest, TableLayout) {
    const std::string credits[] = {MessageTable[89], MessageTable[91], MessageTable[93]};
    const char* const roles[] = {"idea, concept art, visual QA", "sound", "code, models"};
    for (int i = 0; i < 3; ++i) {
        const std::string& line = credits[i];
        ASSERT_GT(line.size(), 13u);
        EXPECT_EQ(line.substr(13), roles[i]);
        // nickname, a blank, dots, a blank
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos);
        EXPECT_GT(blank, 0u);
        EXPECT_EQ(line[12], ' ');
        for (size_t k = blank + 1; k < 12; ++k) EXPECT_EQ(line[k], '.') << line;
    }
    const int empty_rows[] = {11, 30, 38, 40, 42, 43, 44, 45, 46, 47, 48, 50, 52, 54, 55,
                              57, 58, 59, 60, 61, 65, 66, 67, 68, 69, 71, 72, 73, 74, 75,
                              77, 78, 79, 83, 84, 85, 86, 87, 88, 90, 92, 94, 95};
    for (int row : empty_rows) EXPECT_STREQ(MessageTable[row], "") << row;
    EXPECT_STREQ(MessageTable[37], " ");
    EXPECT_STREQ(MessageTable[53], "                  Communism!");
    EXPECT_STREQ(MessageTable[96], "             see ya! =)");
    EXPECT_EQ(std::string(MessageTable[49]).find_first_not_of(' '), 12u);
    EXPECT_EQ(std::string(MessageTable[49]).back(), '!');
    EXPECT_EQ(std::string(MessageTable[51]).find_first_not_of(' '), 16u);
    // The holiday greeting is Windows-1251: Cyrillic letters are single bytes 0xC0-0xFF.
    int cyrillic = 0;
    for (const char* p = MessageTable[70]; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        EXPECT_TRUE(byte < 0x80 || byte >= 0xC0) << static_cast<int>(byte);
        if (byte >= 0xC0) ++cyrillic;
    }
    EXPECT_GT(cyrillic, 10);
    // Greeting rows are nicknames.
    for (const GreetingColumn& col : MessageTextState{}.columns) {
        for (int r = 0; r < col.row_count; ++r) {
            const int row = col.first_row + r;
            if (row < 37) {
                EXPECT_GT(std::strlen(MessageTable[row]), 0u) << row;
            }
        }
    }
}

}  // namespace

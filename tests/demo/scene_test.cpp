#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_messages.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo/demo_state.h"
#include "demo/scene_common.h"
#include "demo_fixture.h"
#include "display/display.h"

namespace {

class DemoSceneTest : public DemoFixture {
protected:
    // DemoInit on the scratch data (no models, no fonts), with scene A's track.
    void StartWithTrackA(const std::string& track) {
        WriteData("cam/scene1.trk", track);
        DemoInit();
    }
    uint16_t BackPixel(int32_t x, int32_t y) {
        return SurfacePixel(display_state.back_surface, x, y);
    }

    // One frame the way the frame loop runs it.
    void Frame(void (*scene)()) {
        scene();
        UnlockBackBuffer();
        frame_clock.frame_counter += 1;
    }
};

TEST_F(DemoSceneTest, InsideBoxBoundaries) {
    struct Case {
        Vector4 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, true},      {{3500, 0, 0, 1}, false},    {{3499.9f, 0, 0, 1}, true},
        {{-3500, 0, 0, 1}, false}, {{-3499.9f, 0, 0, 1}, true}, {{0, -100, 0, 1}, false},
        {{0, -99, 0, 1}, true},    {{0, 3500, 0, 1}, false},    {{0, 3499, 0, 1}, true},
        {{0, 0, 3500, 1}, false},  {{0, 0, -3499, 1}, true},    {{0, 0, -3500, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCameraInsideSceneA(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
    }
}

TEST_F(DemoSceneTest, OutsideTheBoxTheFrameIsWhiteAndTheGridSmaller) {
    StartWithTrackA(StillTrack(5, 3500, 50, 0, 0.5f));
    Frame(RunSceneA);  // the camera moves onto the track on this frame
    Frame(RunSceneA);
    EXPECT_FALSE(scene_a_state.camera_inside);
    EXPECT_EQ(scene_a_state.ground_grid, 6);
    EXPECT_EQ(BackPixel(0, 0), 0xFFFF);
    EXPECT_EQ(BackPixel(319, 239), 0xFFFF);

    TearDown();
    SetUp();
    StartWithTrackA(StillTrack(5, 3499, 50, 0, 0.5f));
    Frame(RunSceneA);
    Frame(RunSceneA);
    EXPECT_TRUE(scene_a_state.camera_inside);
    EXPECT_EQ(scene_a_state.ground_grid, 8);
    EXPECT_EQ(BackPixel(0, 0), 0);
}

TEST_F(DemoSceneTest, SceneAFadesInTheLightsUnderTheTitle) {
    StartWithTrackA(StillTrack(5, 0, 50, 0, 0.01f));
    Frame(RunSceneA);
    EXPECT_EQ(debug_options.blur, -1);
    EXPECT_EQ(active_lights, 2);
    EXPECT_TRUE(track_active);
    EXPECT_EQ(light_table[0].ambient_color, 0u);  // written before the first step
    EXPECT_EQ(light_table[1].diffuse_color, 0u);
    int frames = 1;
    while (!scene_a_state.title_done && frames < 1000) {
        Frame(RunSceneA);
        ++frames;
    }
    // 643 frames write a colour; the 644th finds the fade over.
    EXPECT_EQ(frames, 644);
    EXPECT_EQ(light_table[0].ambient_color, 0x90809000u);  // (144, 128, 144)
    EXPECT_EQ(light_table[1].diffuse_color, 0xE7DBAD00u);  // (231, 219, 173)
}

TEST_F(DemoSceneTest, SceneAHandsOverWhenTheFollowerPassesKey31) {
    // Speed 1: one frame per segment, so key k is used on frame k + 1.
    StartWithTrackA(StillTrack(40, 0, 50, 0, 1.0f));
    int frame = 0;
    while (scene_index == 0 && frame < 100) {
        Frame(RunSceneA);
        ++frame;
    }
    EXPECT_EQ(frame, 33);
    EXPECT_EQ(track_key, 32);
}

TEST_F(DemoSceneTest, SceneBTimelineToTheQuit) {
    WriteData("cam/scene2.trk", StillTrack(10, 0, 50, 0, 0.5f));
    DemoInit();
    // Scene B goes on from where scene A left the follower.
    track_key = 5;
    track_t = 0.5f;
    frame_clock.frame_counter = 1234;

    int points_from = -1, quit_frame = -1, quits = 0;
    for (int frame = 0; frame < 4100 && quits == 0; ++frame) {
        Frame(RunSceneB);
        if (frame == 0) {
            EXPECT_EQ(debug_options.blur, 1);
            EXPECT_EQ(active_lights, 7);
            EXPECT_EQ(scene_b_state.scene_b_start_frame, 1234);
            EXPECT_EQ(track_key, 5);
            EXPECT_FLOAT_EQ(track_t, 1.0f);
            EXPECT_EQ(light_table[0].ambient_color, 0x36263600u);
            EXPECT_EQ(light_table[5].diffuse_color, 0x2D0AF800u);
            // The lights start on their paths at t = 60, at height 500.
            EXPECT_NEAR(light_table[4].position.x, 3500.0f * std::sin(1.0546f * 60.0f), 0.05f);
            EXPECT_NEAR(light_table[5].position.z, 2845.0f * std::cos(1.1203f * 60.0f), 0.05f);
            for (int i = 2; i <= 5; ++i) EXPECT_EQ(light_table[i].position.y, 500.0f);
            // The black frame around the picture.
            EXPECT_EQ(BackPixel(7, 100), 0);
            EXPECT_EQ(BackPixel(312, 100), 0);
        }
        if (points_from < 0 && debug_options.draw_faces == 0) points_from = frame;
        AppMessage message;
        int32_t code = 1;
        while (PeekAppMessage(&message, &code)) {
            if (message == AppMessage::kQuit) {
                ++quits;
                quit_frame = frame;
                EXPECT_EQ(code, 0);
            }
        }
    }
    EXPECT_EQ(points_from, 1801);
    EXPECT_EQ(light_table[0].ambient_color, 0xA272A200u);
    EXPECT_EQ(light_table[1].diffuse_color, 0xEAC9AE00u);
    // The scroller's last page ends on frame 3906; the quit comes 61 frames later.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(quit_frame, 3967);
    EXPECT_EQ(scene_b_state.end_counter, 61);
}

}  // namespace

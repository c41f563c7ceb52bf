// Scene B: the second flight under four circling coloured lights, blurred on
// every frame, with the texts; late in the scene only the faces' corners are
// drawn, and the demo ends 61 frames after the scroller's last page.
#include <cmath>

#include "core/app_messages.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/stage_timers.h"
#include "demo/demo.h"
#include "demo/demo_state.h"
#include "demo/messages.h"
#include "demo/scene_common.h"
#include "display/display.h"
#include "display/lines.h"

namespace {

constexpr int32_t kSceneBLights = 7;  // lights 0 to 6; 6 is the cleared record
constexpr int32_t kEndFrames = 60;    // frames after demo_over before the quit
constexpr float kLightHeight = 500.0f;
constexpr float kLightTimeStep = 0.01f;
constexpr int32_t kFrameWidth = 8;

struct LightColors {
    uint32_t ambient0, diffuse1, diffuse2, diffuse3, diffuse4, diffuse5;
};
constexpr LightColors kStartColors = {0x36263600, 0x4E433A00, 0xC82DC000,
                                      0xB8000F00, 0xF55E0C00, 0x2D0AF800};
constexpr uint32_t kLateAmbient0 = 0xA272A200;
constexpr uint32_t kLateDiffuse1 = 0xEAC9AE00;

void SetLightXZ(Light& light, float x, float z) {
    light.position.x = x;
    light.position.y = kLightHeight;
    light.position.z = z;
}

// Lissajous-like paths; t in radians.
void MoveLights(float t) {
    SetLightXZ(light_table[2], 4000.0f * std::cos(3.0f * t) * std::cos(0.84f * t),
               3000.0f * std::sin(t) * std::cos(3.9354f * t));
    SetLightXZ(light_table[3], 2000.0f * std::sin(3.0f * t) * std::cos(5.546f * t),
               3000.0f * std::sin(2.4554f * t) * std::cos(2.6184f * t));
    SetLightXZ(light_table[4], 3500.0f * std::sin(1.0546f * t), 2000.0f * std::sin(1.1203f * t));
    SetLightXZ(light_table[5], 3345.0f * std::sin(1.48456f * t), 2845.0f * std::cos(1.1203f * t));
}

void DrawBlackFrame() {
    Surface* surface = display_state.back_surface;
    const int32_t w = app_settings.screen_width;
    const int32_t h = app_settings.screen_height;
    const uint16_t black = PackRgb(0, 0, 0);
    FillRectangle(0, 0, kFrameWidth, h, black, surface);
    FillRectangle(0, 0, w, kFrameWidth, black, surface);
    FillRectangle(w - kFrameWidth, 0, w, h, black, surface);
    FillRectangle(0, h - kFrameWidth, w, h, black, surface);
}

}  // namespace

void RunSceneB() {
    SceneBState& s = scene_b_state;
    if (s.scene_b_first_frame) {
        s.demo_over = false;
        s.scene_b_first_frame = false;
        debug_options.blur = 1;
        track_active = false;
        // The follower's key and parameter go on from where scene A left them.
        s.track.num_keys = LoadSceneTrack(kSceneBTrack, s.track.keys);
        track_active = true;
        light_table[0].ambient_color = kStartColors.ambient0;
        light_table[1].diffuse_color = kStartColors.diffuse1;
        light_table[2].diffuse_color = kStartColors.diffuse2;
        light_table[3].diffuse_color = kStartColors.diffuse3;
        light_table[4].diffuse_color = kStartColors.diffuse4;
        light_table[5].diffuse_color = kStartColors.diffuse5;
        s.scene_b_start_frame = frame_clock.frame_counter;
        active_lights = kSceneBLights;
    }

    if (frame_clock.frame_counter > s.scene_b_start_frame + kCornerPointsAfter) {
        debug_options.draw_faces = 0;
        debug_options.backface_removal = 1;
        light_table[0].ambient_color = kLateAmbient0;
        light_table[1].diffuse_color = kLateDiffuse1;
    }

    if (s.demo_over && ++s.end_counter > kEndFrames) {
        PostAppMessage(AppMessage::kQuit, 0);
        return;
    }

    {
        const StageMark mark(RenderStage::kTransformLighting);
        ResetRenderList(&demo_render_list);
        MoveSceneCamera(s.track);

        MoveLights(s.light_time);
        s.light_time += kLightTimeStep;

        InsertGroundTiles(&ground_alpha_object, s.ground_grid_b);
        InsertPlacedObjects();
        InsertTurningObject(&stay_object);
        InsertTurningObject(&sky_b_object);
    }
    DrawSceneFrame(!s.demo_over);

    {
        const StageMark mark(RenderStage::kText);
        DrawMessageTexts();
    }
    DrawBlackFrame();
    LockBackBuffer();  // left locked; the frame loop goes on from here
}

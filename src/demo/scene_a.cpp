// Scene A: the first flight, with the light fade-in under the title, the sky
// dome while inside the island's box and the white outside view beyond it.
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/stage_timers.h"
#include "demo/demo.h"
#include "demo/demo_state.h"
#include "demo/scene_common.h"
#include "display/display.h"
#include "pipeline/object_transform.h"

namespace {

constexpr float kSceneAFov = 146.5f;
constexpr int32_t kSceneALights = 2;

// The fade-in runs while the ambient green is at most this.
constexpr float kFadeEndGreen = 128.4f;
constexpr float kAmbientStep[3] = {0.225f, 0.2f, 0.225f};
constexpr float kDiffuseStep[3] = {0.3609375f, 0.3421875f, 0.2703125f};

// Tiles along a side, kept even because InsertGroundTiles halves it: 8 runs from -4 to 3 on both
// axes and, less the four corners, tries 60 tiles, while 6 tries 32.
constexpr int32_t kInsideGrid = 8;
constexpr int32_t kOutsideGrid = 6;

// Red, green and blue (0 to 255) into a light colour word.
uint32_t LightColor(const float rgb[3]) {
    // The casts drop the fraction, so 128.4 gives 0x80 and a colour changes only when its ramp
    // passes a whole number. A value of 256 or more would spill into the neighbouring byte.
    return static_cast<uint32_t>(rgb[0]) << 24 | static_cast<uint32_t>(rgb[1]) << 16 |
           static_cast<uint32_t>(rgb[2]) << 8;
}

void FadeInLights(SceneAState& s) {
    // Once green passes the limit, the last colours written stay in the light table.
    if (!(s.ambient_ramp[1] <= kFadeEndGreen)) {
        s.title_done = true;
        return;
    }
    light_table[0].ambient_color = LightColor(s.ambient_ramp);
    light_table[1].diffuse_color = LightColor(s.diffuse_ramp);
    for (int c = 0; c < 3; ++c) {
        s.ambient_ramp[c] += kAmbientStep[c];
        s.diffuse_ramp[c] += kDiffuseStep[c];
    }
}

}  // namespace

void RunSceneA() {
    SceneAState& s = scene_a_state;
    if (s.scene_a_first_frame) {
        s.scene_a_first_frame = false;
        debug_options.blur = -1;
        s.track.num_keys = LoadSceneTrack(kSceneATrack, s.track.keys);
        track_active = true;
        s.title_done = false;
        SetCameraFov(&demo_camera, kSceneAFov);
        active_lights = kSceneALights;
    }

    FadeInLights(s);

    // Tested before MoveSceneCamera runs, so it sees the position the previous frame left.
    // Background, grid and sky all follow this one answer, even if the camera crosses the boundary
    // below.
    s.camera_inside = IsCameraInsideSceneA(demo_camera.position);
    if (s.camera_inside) {
        s.ground_grid = kInsideGrid;
    } else {
        s.ground_grid = kOutsideGrid;
        FillBackSurface(0xFFFF);
    }

    {
        const StageMark mark(RenderStage::kTransformLighting);
        ResetRenderList(&demo_render_list);

        // The camera moves before any cull or insertion, since both work from its new place.
        // Without an active track the key is -1 and the scene does not advance.
        const int key = MoveSceneCamera(s.track);
        if (key > kLastTrackKeyOfScene) scene_index += 1;  // scene B from the next frame

        if (s.camera_inside && IsObjectLoaded(&sky_object)) {
            // Reset before the cull, because InsertObjectIntoWorld, unlike ResetAndInsertObject,
            // does not clear the state itself.
            ResetObject(&sky_object);
            RotateObject(&sky_object, 0, kTurnPerFrame, 0, 0);
            if (CullObject(&sky_object, &demo_camera, CULL_X | CULL_Y | CULL_Z) == 0) {
                InsertObjectIntoWorld(&sky_object);
            }
        }
        InsertGroundTiles(&ground_object, s.ground_grid);
        InsertPlacedObjects();
        if (!s.camera_inside) {
            InsertTurningObject(&stay_object);
            InsertTurningObject(&sky_outside_object);
        }
    }
    DrawSceneFrame(true);

    // Drawn after DrawSceneFrame, so the text lies over the finished picture. FadeInLights sets
    // the flag earlier in the frame, so the title is already gone in the frame that ends the fade.
    if (!s.title_done) {
        const StageMark mark(RenderStage::kText);
        Surface* surface = display_state.back_surface;
        const TextLayout& place = text_layout;
        DrawText(&large_font, MapPosition(place.title_x, kTitleX),
                 MapPosition(place.title_y, kTitleY), kTitleText, place.fonts->large_advance,
                 surface);
        DrawText(&small_font, MapPosition(place.subtitle_x, kSubtitleX),
                 MapPosition(place.title_y, kSubtitleY), kSubtitleText, place.fonts->small_advance,
                 surface);
    }
}

// Every process-wide record of the demo, in one place: the resources built by
// DemoInit, the state of each scene and of the scene B texts. Tests set them
// up through the Reset functions below.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "demo/camera_track.h"
#include "demo/font.h"
#include "demo/messages.h"
#include "pipeline/camera.h"
#include "pipeline/lighting.h"
#include "pipeline/render_list.h"
#include "raster/zbuffer.h"

inline constexpr int MAX_PLACED_OBJECTS = 117;

// Resources, built once by DemoInit and kept until the process ends.
extern Camera demo_camera;
extern Light light_table[MAX_LIGHTS];
extern int32_t active_lights;  // records of light_table the lighting uses
extern ZBuffer demo_zbuffer;
extern RenderList demo_render_list;
extern Object3D sky_object;
extern Object3D sky_outside_object;
extern Object3D sky_b_object;
extern Object3D stay_object;
extern Object3D ground_object;
extern Object3D ground_alpha_object;
extern Object3D placed_objects[MAX_PLACED_OBJECTS];
extern int32_t placed_count;
extern Sprite large_font;
extern Sprite small_font;
extern bool track_active;

struct SceneAState {
    bool scene_a_first_frame = true;
    bool title_done = false;
    float ambient_ramp[3] = {0.0f, 0.0f, 0.0f};  // red, green, blue of light 0
    float diffuse_ramp[3] = {0.0f, 0.0f, 0.0f};  // red, green, blue of light 1
    bool camera_inside = false;
    int32_t ground_grid = 8;  // tiles per side
    CameraTrack track{};
};

struct SceneBState {
    bool scene_b_first_frame = true;
    int32_t scene_b_start_frame = 0;  // frame_counter at the first call
    float light_time = 60.0f;         // parameter of the light paths
    int32_t ground_grid_b = 8;
    bool demo_over = false;  // set by the scroller after its last page
    int32_t end_counter = 0;  // frames counted after demo_over
    CameraTrack track{};
};

struct MessageTextState {
    // Introduction.
    int32_t message_stage = 0;
    float intro_phase[kIntroLines] = {};
    int32_t intro_wait = 0;
    // Greeting columns.
    GreetingColumn columns[kGreetingColumns] = {
        {10, 0, 5, 0.0356464f, 0.0f, 0, true},   {90, 6, 5, 0.0243451f, 0.0f, 0, true},
        {180, 12, 5, 0.0245641f, 0.0f, 0, true}, {270, 18, 6, 0.0198741f, 0.0f, 0, true},
        {360, 24, 6, 0.0304854f, 0.0f, 0, true}, {405, 31, 8, 0.0446551f, 0.0f, 0, true},
    };
    // Scroller.
    int32_t scroll_delay = 0;
    int32_t scroll_line = 0;  // 0 to 12
    int32_t scroll_page = 0;  // 0, 12, 24 or 36
    int32_t scroll_wait = 0;
    float scroll_phase[kScrollLines] = {};
};

extern SceneAState scene_a_state;
extern SceneBState scene_b_state;
extern MessageTextState message_text_state;

// Back to the start values of a fresh process (the scenes and texts only; the
// resources are left as they are).
void ResetDemoState();

// True when the model holds geometry; a model whose file failed to load is
// nothing to cull, transform or draw.
bool IsObjectLoaded(const Object3D* object);

// Every process-wide record of the demo, in one place: the resources built by
// DemoInit, the state of each scene and of the scene B texts. Tests set them
// up through the Reset functions below.
#pragma once

#include <cstdint>

#include "assets/object.h"
#include "core/thread_pool.h"
#include "demo/blur.h"
#include "demo/camera_track.h"
#include "demo/font.h"
#include "demo/messages.h"
#include "demo/text_layout.h"
#include "pipeline/camera.h"
#include "pipeline/lighting.h"
#include "pipeline/render_list.h"
#include "raster/alpha_tables.h"
#include "raster/tiled_draw.h"
#include "raster/zbuffer.h"

inline constexpr int MAX_PLACED_OBJECTS = 117;

// Resources, built once by DemoInit and kept until the process ends.
extern Camera demo_camera;
extern Light light_table[MAX_LIGHTS];
extern int32_t active_lights;  // records of light_table the lighting uses
extern ZBuffer demo_zbuffer;
extern AlphaTables alpha_tables;  // every blend of the rasterizers
extern RenderList demo_render_list;
// The drawing threads (engine_choice.threads of them) and the screen's tiles.
extern ThreadPool demo_threads;
extern TileGrid demo_tiles;
// The blur's bands on those threads.
extern BlurBands demo_blur_bands;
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
// Where the texts go on this screen, and with which font set: computed by
// DemoInit from the screen size and the layout option.
extern TextLayout text_layout;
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
    bool demo_over = false;   // set by the scroller after its last page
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
        kGreetingColumnStart[0], kGreetingColumnStart[1], kGreetingColumnStart[2],
        kGreetingColumnStart[3], kGreetingColumnStart[4], kGreetingColumnStart[5],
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

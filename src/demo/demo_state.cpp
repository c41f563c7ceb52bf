/*
 * Holds the globals shared by the scenes and their texts, with a reset for the scene part and a
 * test that a model can be used.
 */
#include "demo/demo_state.h"

Camera demo_camera{};
Light light_table[MAX_LIGHTS]{};
int32_t active_lights = 0;
ZBuffer demo_zbuffer{};
AlphaTables alpha_tables{};
RenderList demo_render_list{};
ThreadPool demo_threads;
TileGrid demo_tiles;
BlurBands demo_blur_bands;
Object3D sky_object{};
Object3D sky_outside_object{};
Object3D sky_b_object{};
Object3D stay_object{};
Object3D ground_object{};
Object3D ground_alpha_object{};
Object3D placed_objects[MAX_PLACED_OBJECTS]{};
int32_t placed_count = 0;
Sprite large_font{};
Sprite small_font{};
TextLayout text_layout{};
bool track_active = false;

SceneAState scene_a_state;
SceneBState scene_b_state;
MessageTextState message_text_state;

// Assigning fresh structs brings back their member defaults, such as ground_grid 8 and light_time
// 60.
void ResetDemoState() {
    scene_a_state = SceneAState{};
    scene_b_state = SceneBState{};
    message_text_state = MessageTextState{};
    ResetTrackFollower();
    track_active = false;
}

bool IsObjectLoaded(const Object3D* object) {
    // The null test comes first, so a null object gives false before any member is read.
    return object && object->num_vertices > 0 && object->num_polys > 0 && object->local_vertices &&
           object->world_vertices && object->polys && object->max_radius;
}

// Settings of the run: what the command line chose, the build-time render
// switches, and the window title every message box carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AppSettings {
    int32_t screen_width = 640;
    int32_t screen_height = 480;
    int32_t windowed = 0;
    bool no_sound = false;
    int32_t client_offset_x = 0;
    int32_t client_offset_y = 0;
    int32_t screen_center_x = 0;
    int32_t screen_center_y = 0;
    bool fixed_text_layout = false;  // texts at their 640 x 480 pixel places at every size
};

// A switch is on only when it holds exactly its on-value; -1 is off.
struct DebugOptions {
    int32_t solid_mode = 1;
    int32_t draw_faces = 1;
    int32_t backface_removal = 1;
    int32_t lighting = 1;
    int32_t crosshair = -1;
    int32_t sort_polys = -1;
    int32_t free_camera_mode = -1;
    int32_t frame_pacing = 1;
    int32_t blur = -1;
    int32_t hide_cursor = 1;
};

extern AppSettings app_settings;
extern DebugOptions debug_options;

// The window title, also the caption of every message box.
extern const char* const kWindowTitle;

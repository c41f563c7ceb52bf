// Process-wide state of the application shell: settings from the command line,
// the build-time render switches, the scene index and the frame clock.
#pragma once

#include <cstdint>
#include <string>

struct AppSettings {
    int32_t screen_width = 640;
    int32_t screen_height = 480;
    int32_t windowed = 0;
    bool no_sound = false;
    int32_t client_offset_x = 0;
    int32_t client_offset_y = 0;
    int32_t screen_center_x = 0;
    int32_t screen_center_y = 0;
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

struct FrameClock {
    uint32_t frame_start_ticks = 0;
    int32_t frame_counter = 0;
};

inline constexpr uint32_t FRAME_PACING_MS = 25;

extern AppSettings app_settings;
extern DebugOptions debug_options;
extern FrameClock frame_clock;
extern int32_t scene_index;

// Where the "./data/" files are looked up (-data=DIR); "./data" by default.
extern std::string data_dir;
// Maps a path that starts with "./data/" onto data_dir; other paths come back unchanged.
std::string DataPath(const char* path);

// The window title, also the caption of every message box.
extern const char* const kWindowTitle;

// The shell's message queue (in place of the window system's): the Escape path
// posts destroy, the window procedure answers with quit, and scene B posts quit
// when the demo is over.
enum class AppMessage { kNone, kDestroy, kQuit, kPaint };

void PostAppMessage(AppMessage message, int32_t code = 0);
// Removes the oldest pending message; false when there is none.
bool PeekAppMessage(AppMessage* message, int32_t* code);
void ClearAppMessages();

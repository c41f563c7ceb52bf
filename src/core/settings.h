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

struct ShotRequest {
    int32_t frame;  // counting presented frames from 1
    std::string path;
};

// Options for users and tests beyond the demo's own four (app/run_options.h
// reads them from the command line). Unlike those, they are whole
// blank-separated words, and none contains "-w", "-ns" or "-?".
struct RunOptions {
    bool headless = false;           // -headless
    bool verbose = false;            // -verbose: one line about the output at start
    bool scalar = false;             // -scalar: the reference engine, not the fast paths
    bool print_help = false;         // --help, -h
    int32_t frame_limit = -1;        // -frames=N; -1 = no limit
    std::vector<ShotRequest> shots;  // -shot=N:PATH, may repeat
    std::string data_dir;            // -data=DIR; empty = the default lookup
    std::string record_path;         // -record=PATH: the whole run into a video (headless)
    int32_t record_scale = 0;        // -record-scale=N; 0 = the smallest reaching 1080 lines
    bool force = false;              // -force: -record may replace an existing file
    bool bench = false;              // -bench (headless) or -bench=screen
    bool bench_on_screen = false;
    int32_t threads = 0;         // -threads=N; 0 = the cores of the process's affinity mask
    bool float_nearest = false;  // -float=nearest: round to nearest, as the browser build does
    bool fixed_layout = false;   // -layout=fixed: texts at their 640 x 480 pixel places
    // The words that are none of these options: the demo's own, or nothing.
    std::vector<std::string> other_words;
};

// Reading the options beyond the demo's own four (RunOptions) from the command
// line, and where the data is looked up by default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/run_capture.h"

struct ShotRequest {
    int32_t frame;  // counting presented frames from 1
    std::string path;
};

// Options for users and tests beyond the demo's own four. Unlike those, they
// are whole blank-separated words, and none contains "-w", "-ns" or "-?".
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
    int32_t size_width = 0;      // -size=WxH; 0 = the demo's own resolution options
    int32_t size_height = 0;
    bool size_desktop = false;  // -size=desktop
    // The words that are none of these options: the demo's own, or nothing.
    std::vector<std::string> other_words;
};

// What the run asks of the capture layer.
CaptureRequest CaptureRequestOf(const RunOptions& options);

// The help text printed by --help: the demo's help and these options.
extern const char* const kExtraHelpText;

// False with a one-line reason for a malformed option.
bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error);

struct DesktopArea;

// The picture size of -size=desktop: in full screen the desktop's own size,
// in a window the largest size of the desktop's shape that fits its window
// area; either way no larger than -size= allows (then the largest of that
// shape inside it) and no smaller.
void DesktopPictureSize(const DesktopArea& desktop, bool windowed, int32_t* width, int32_t* height);

// ./data when it exists in the working directory, else the data directory
// beside the executable when that exists, else ./data.
std::string DefaultDataDir();

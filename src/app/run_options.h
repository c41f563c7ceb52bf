// Options for users and tests beyond the demo's own four. Unlike those, they
// are whole blank-separated words, and none contains "-w", "-ns" or "-?".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShotRequest {
    int32_t frame;  // counting presented frames from 1
    std::string path;
};

struct RunOptions {
    bool headless = false;           // -headless
    bool verbose = false;            // -verbose: one line about the output at start
    bool print_help = false;         // --help, -h
    int32_t frame_limit = -1;        // -frames=N; -1 = no limit
    std::vector<ShotRequest> shots;  // -shot=N:PATH, may repeat
    std::string data_dir;            // -data=DIR; empty = the default lookup
    std::string record_path;         // -record=PATH: the whole run into a video (headless)
    int32_t record_scale = 0;        // -record-scale=N; 0 = the smallest reaching 1080 lines
    bool force = false;              // -force: -record may replace an existing file
    bool bench = false;              // -bench (headless) or -bench=screen
    bool bench_on_screen = false;
    // The words that are none of these options: the demo's own, or nothing.
    std::vector<std::string> other_words;
};

// The help text printed by --help: the demo's help and these options.
extern const char* const kExtraHelpText;

// False with a one-line reason for a malformed option.
bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error);

// ./data when it exists in the working directory, else the data directory
// beside the executable when that exists, else ./data.
std::string DefaultDataDir();

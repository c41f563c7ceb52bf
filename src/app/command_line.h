// The demo's own command line: help, resolution, window or full screen, sound.
// Every option is found by a case-sensitive substring search anywhere in the
// text; there is no tokenising.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Platform;

struct ResolutionOption {
    const char* text;
    int32_t width;
    int32_t height;
};

inline constexpr int kNumResolutionOptions = 7;
// Tested in this order; the last row that occurs wins.
extern const ResolutionOption kResolutionOptions[kNumResolutionOptions];

// The text of the help box.
extern const char* const kHelpText;

enum class CommandLineAction { kRun, kHelpShown };

// Reads the options into app_settings. "-?" shows the help box and changes
// nothing else; without "-w" the "Full screen?" question is asked through the
// platform, unless `ask_full_screen` is false (an output with no screen to
// fill: headless runs, recording), which runs windowed as answering No does.
CommandLineAction ReadCommandLine(const char* command_line, Platform* platform,
                                  bool ask_full_screen = true);

// One line on standard error for each word in which none of the demo's options
// occurs, and for each resolution option that is not in the table; the run
// goes on as it would without them.
void WarnAboutUnmatchedWords(const std::vector<std::string>& words);

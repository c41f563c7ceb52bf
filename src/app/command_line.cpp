/*
 * Finds the demo's own options by plain substring search and reports the words in which that
 * search finds nothing. ReadCommandLine searches the whole joined text and stores what it finds in
 * app_settings, asking the platform for what the text leaves open. WarnAboutUnmatchedWords takes
 * words that are already split and puts the same test to each, so both agree on what counts as an
 * option. It only prints and changes no setting.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "core/settings.h"
#include "platform/platform.h"

const ResolutionOption kResolutionOptions[kNumResolutionOptions] = {
    {"-resolution=320x240", 320, 240},   {"-resolution=400x300", 400, 300},
    {"-resolution=512x384", 512, 384},   {"-resolution=640x480", 640, 480},
    {"-resolution=800x600", 800, 600},   {"-resolution=1024x768", 1024, 768},
    {"-resolution=1280x800", 1280, 800},
};

const char* const kHelpText =
    "Help. You can use args:\n"
    " -w  Run in window\n"
    " -ns  No Sound\n"
    " -resolution=?x?  Resolution (320x240, 400x300, 512x384, 640x480, 800x600, 1024x768, "
    "1280x800)\n"
    "\n"
    "examlpe:\tkestrel.exe -w -resolution=800x600";

namespace {

constexpr char kResolutionPrefix[] = "-resolution=";

bool Occurs(const char* command_line, const char* option) {
    return std::strstr(command_line, option) != nullptr;
}

}  // namespace

CommandLineAction ReadCommandLine(const char* command_line, Platform* platform,
                                  bool ask_full_screen) {
    const char* line = command_line ? command_line : "";
    if (Occurs(line, "-?")) {
        platform->ShowMessageBox(kHelpText, kWindowTitle, MessageBoxKind::kOk);
        return CommandLineAction::kHelpShown;
    }
    // There is no break, so table order decides, not typing order: "-resolution=640x480
    // -resolution=320x240" gives 640x480. With no match the size stays as it was.
    for (const ResolutionOption& option : kResolutionOptions) {
        if (Occurs(line, option.text)) {
            app_settings.screen_width = option.width;
            app_settings.screen_height = option.height;
        }
    }
    if (Occurs(line, "-w") || !ask_full_screen) {
        app_settings.windowed = 1;
    } else {
        const MessageBoxAnswer answer =
            platform->ShowMessageBox("Full screen?", kWindowTitle, MessageBoxKind::kYesNo);
        // Only a Yes fills the screen; every other answer runs windowed.
        app_settings.windowed = answer == MessageBoxAnswer::kYes ? 0 : 1;
    }
    app_settings.no_sound = Occurs(line, "-ns");
    return CommandLineAction::kRun;
}

void WarnAboutUnmatchedWords(const std::vector<std::string>& words) {
    for (const std::string& text : words) {
        const char* word = text.c_str();
        // "-window" passes without a warning because ReadCommandLine acts on the "-w" inside it.
        bool matched = Occurs(word, "-w") || Occurs(word, "-ns") || Occurs(word, "-?");
        for (const ResolutionOption& option : kResolutionOptions) {
            matched = matched || Occurs(word, option.text);
        }
        if (matched) continue;
        if (Occurs(word, kResolutionPrefix)) {
            std::string table;
            for (const ResolutionOption& option : kResolutionOptions) {
                if (!table.empty()) table += ", ";
                // sizeof counts the closing zero, so 13 - 1 skips the 12 characters of
                // "-resolution=" and leaves "320x240".
                table += option.text + sizeof kResolutionPrefix - 1;
            }
            std::fprintf(stderr, "kestrel: %s: not one of the %d resolutions (%s); ignored\n", word,
                         kNumResolutionOptions, table.c_str());
        } else {
            std::fprintf(stderr, "kestrel: %s: no such option; ignored (see --help)\n", word);
        }
    }
}

#include "app/run_options.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

const char* const kExtraHelpText =
    "More options:\n"
    " -headless  No window and no sound; frames run on a virtual clock\n"
    " -frames=N  End after N frames\n"
    " -shot=N:PATH  Save the N-th presented frame (from 1) as a PNG file; may repeat\n"
    " -data=DIR  Read the data files from DIR (default: ./data, else data beside the program)\n"
    " -verbose  Print one line about the output at start\n"
    " --help, -h  Print this text\n";

namespace {

bool StartsWith(const std::string& word, const char* prefix, std::string* rest) {
    const std::string p = prefix;
    if (word.compare(0, p.size(), p) != 0) return false;
    *rest = word.substr(p.size());
    return true;
}

// A whole decimal number in [min_value, INT32_MAX].
bool ParseCount(const std::string& text, int32_t min_value, int32_t* value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || n < min_value || n > INT32_MAX) return false;
    *value = static_cast<int32_t>(n);
    return true;
}

}  // namespace

bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error) {
    std::istringstream words(command_line ? command_line : "");
    std::string word;
    std::string rest;
    while (words >> word) {
        if (word == "-headless") {
            options->headless = true;
        } else if (word == "-verbose") {
            options->verbose = true;
        } else if (word == "--help" || word == "-h") {
            options->print_help = true;
        } else if (StartsWith(word, "-frames=", &rest)) {
            if (!ParseCount(rest, 0, &options->frame_limit)) {
                *error = "bad option " + word + ": expected -frames=N with N >= 0";
                return false;
            }
        } else if (StartsWith(word, "-shot=", &rest)) {
            const size_t colon = rest.find(':');
            ShotRequest shot{0, ""};
            if (colon == std::string::npos || !ParseCount(rest.substr(0, colon), 1, &shot.frame) ||
                colon + 1 == rest.size()) {
                *error = "bad option " + word + ": expected -shot=N:PATH with N >= 1";
                return false;
            }
            shot.path = rest.substr(colon + 1);
            options->shots.push_back(shot);
        } else if (StartsWith(word, "-data=", &rest)) {
            if (rest.empty()) {
                *error = "bad option " + word + ": expected -data=DIR";
                return false;
            }
            options->data_dir = rest;
        }
    }
    return true;
}

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("./data", ec)) return "./data";
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "./data";
}

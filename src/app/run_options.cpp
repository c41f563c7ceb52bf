/*
 * Reads the options that must be whole words into RunOptions and works out the values that depend
 * on the machine: a picture size that suits the desktop and the default data directory.
 * ParseRunOptions goes through the words once from left to right, with StartsWith, ParseCount and
 * ParseSize checking the values. The first bad value ends the parse with a reason in `error`,
 * while an unknown word is merely collected. CaptureRequestOf then copies out the part of the
 * result that concerns recording and benchmarks.
 */
#include "app/run_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/settings.h"
#include "platform/platform.h"

#include "core/thread_pool.h"

// The limits are written out here, while ParseRunOptions tests against kMinFreeWidth,
// kMaxFreeWidth and their like. A change to those constants or to the option list has to be
// repeated in this text by hand.
const char* const kExtraHelpText =
    "example: kestrel -w -resolution=800x600\n"
    " -?  Show this help in a message box and exit\n"
    "Without -w the program asks \"Full screen?\"; the default size is 640x480. These\n"
    "four options are found anywhere in the command line, even inside longer words.\n"
    "Escape ends the demo at any time; otherwise it ends by itself after about 2.5 minutes.\n"
    "\n"
    "More options, each a whole word:\n"
    " -headless  No window and no sound; frames run on a virtual clock, as fast as they render\n"
    " -frames=N  End after N frames\n"
    " -shot=N:PATH  Save the N-th presented frame (from 1) as a PNG file; may repeat\n"
    " -data=DIR  Read the data files from DIR (default: ./data, else data beside the program)\n"
    " -record=PATH  Render the whole demo at 40 fps into an MP4 video with the soundtrack\n"
    "   (needs ffmpeg; -ns leaves the sound out); no window, no question\n"
    " -record-scale=N  Enlarge the video N times (default: the least reaching 1080 lines;\n"
    "   1 with -size=)\n"
    " -force  Let -record replace an existing file\n"
    " -bench  Run the demo headless without pacing and print frame and stage times\n"
    " -bench=screen  The same with the demo's window or full screen\n"
    " -scalar  Draw with the scalar reference engine instead of the vector fast paths\n"
    " -threads=N  Draw on N threads (default: the cores this process may run on); every\n"
    "   count draws the same pixels\n"
    " -layout=fixed  Texts at their 640x480 pixel places with the 640x480 fonts at every\n"
    "   resolution (default -layout=scaled: the 640x480 composition kept at every size)\n"
    " -size=WxH  Any picture size from 320x200 to 3840x2160 (wins over -resolution=);\n"
    "   the view keeps the 4:3 picture's height and widens across, the texts grow\n"
    " -size=desktop  Full screen at the desktop's own size (with -w: the largest window\n"
    "   of the desktop's shape that fits)\n"
    " -verbose  Print one line about the output at the start and, at the end, one about\n"
    "   frame pacing and CPU use\n"
    " -float=nearest  Round float results to nearest instead of toward zero (the\n"
    "   browser build's mode; -float=truncate is the default)\n"
    " --help, -h  Print this text and exit\n"
    "\n"
    "Examples:\n"
    " kestrel -w -ns -resolution=1280x800\n"
    " kestrel -headless -frames=2000 -shot=100:f100.png -shot=2000:f2000.png\n"
    " kestrel -record=kestrel.mp4 -record-scale=2 -force\n"
    " kestrel -bench -resolution=1280x800 -scalar\n"
    " taskset -c 0-3 kestrel -bench -threads=2\n"
    " kestrel -w -ns -bench=screen\n"
    " kestrel -w -resolution=320x240 -layout=fixed -data=build/bin/data\n"
    " kestrel -w -verbose -float=nearest\n"
    " kestrel -ns -size=desktop\n"
    " kestrel -headless -size=3840x2160 -record=kestrel-4k.mp4\n"
    "\n"
    "Exit codes: 0 when the demo has ended (by itself, by Escape or after -frames) and\n"
    "after the help; 1 when it cannot start (missing data, no display) or a shot or the\n"
    "recording fails; 2 for a bad option value (say -frames=x, or a -size beyond\n"
    "3840x2160); 130 for an interrupted recording. A word that matches no option is\n"
    "named on standard error and the demo plays as without it.\n";

namespace {

// Writes `rest` only on a match, and then it may be empty, as for "-data=", so callers that need a
// value must test for that.
bool StartsWith(const std::string& word, const char* prefix, std::string* rest) {
    const std::string p = prefix;
    if (word.compare(0, p.size(), p) != 0) return false;
    *rest = word.substr(p.size());
    return true;
}

// A whole decimal number in [min_value, INT32_MAX].
bool ParseCount(const std::string& text, int32_t min_value, int32_t* value) {
    // The digit test comes first because strtoll would accept a sign, leading blanks or trailing
    // text: "+5", "-5" and "12x" are all refused here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    // errno catches numbers too long even for long long, the comparison those just past 32 bits,
    // such as 2147483648. On failure `value` is left as it was.
    if (errno != 0 || n < min_value || n > INT32_MAX) return false;
    *value = static_cast<int32_t>(n);
    return true;
}

// "WxH" as two whole decimal numbers.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
    // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is not all digits. `width` may already be written when the height fails.
    const size_t x = text.find('x');
    return x != std::string::npos && ParseCount(text.substr(0, x), 0, width) &&
           ParseCount(text.substr(x + 1), 0, height);
}

}  // namespace

// Null reads as an empty line. When this returns false, `options` may be partly filled and should
// not be used. A repeated value option takes its last value, whereas -shot= adds a request each
// time. Words end at whitespace, so "-data=my dir" sets "my" and leaves "dir" as an unknown word.
bool ParseRunOptions(const char* command_line, RunOptions* options, std::string* error) {
    std::istringstream words(command_line ? command_line : "");
    std::string word;
    std::string rest;
    while (words >> word) {
        if (word == "-headless") {
            options->headless = true;
        } else if (word == "-scalar") {
            options->scalar = true;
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
            // The first colon ends the frame number and later ones belong to the path:
            // "-shot=100:a:b.png" saves frame 100 to "a:b.png". The test for a missing colon must
            // stay first, since the other two use its position.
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
        } else if (StartsWith(word, "-record=", &rest)) {
            if (rest.empty()) {
                *error = "bad option " + word + ": expected -record=PATH";
                return false;
            }
            options->record_path = rest;
            // Recording implies headless, so HostPlatform picks the back end without a window even
            // if -headless was not given.
            options->headless = true;
        } else if (StartsWith(word, "-record-scale=", &rest)) {
            // ParseCount stores the number before the upper limit is tested, so 17 is already in
            // record_scale when the parse fails.
            if (!ParseCount(rest, 1, &options->record_scale) || options->record_scale > 16) {
                *error = "bad option " + word + ": expected -record-scale=N with N from 1 to 16";
                return false;
            }
        } else if (StartsWith(word, "-threads=", &rest)) {
            if (!ParseCount(rest, 1, &options->threads) || options->threads > kMaxPoolThreads) {
                *error = "bad option " + word + ": expected -threads=N with N from 1 to " +
                         std::to_string(kMaxPoolThreads);
                return false;
            }
        } else if (word == "-force") {
            options->force = true;
        } else if (word == "-bench") {
            options->bench = true;
            options->headless = true;
        } else if (word == "-float=nearest" || word == "-float=truncate") {
            // The two exact spellings have to be tested before the "-float=" prefix below, which
            // then sees only wrong values. "-size=desktop" stands before "-size=" for the same
            // reason.
            options->float_nearest = word == "-float=nearest";
        } else if (StartsWith(word, "-float=", &rest)) {
            *error = "bad option " + word + ": expected -float=truncate or -float=nearest";
            return false;
        } else if (word == "-bench=screen") {
            options->bench = true;
            // Unlike plain -bench, this does not set headless, so HostPlatform can still choose
            // the SDL back end.
            options->bench_on_screen = true;
        } else if (word == "-size=desktop") {
            // Each form of -size clears the other, so the last one typed wins: "-size=desktop
            // -size=800x600" ends as 800x600 with size_desktop false.
            options->size_desktop = true;
            options->size_width = options->size_height = 0;
        } else if (StartsWith(word, "-size=", &rest)) {
            // Parsed into locals so that a refused size never reaches `options`.
            int32_t width = 0, height = 0;
            if (!ParseSize(rest, &width, &height)) {
                *error = "bad option " + word + ": expected -size=WxH or -size=desktop";
                return false;
            }
            if (width < kMinFreeWidth || width > kMaxFreeWidth || height < kMinFreeHeight ||
                height > kMaxFreeHeight) {
                *error = word + ": outside the sizes the demo draws, " +
                         std::to_string(kMinFreeWidth) + "x" + std::to_string(kMinFreeHeight) +
                         " to " + std::to_string(kMaxFreeWidth) + "x" +
                         std::to_string(kMaxFreeHeight);
                return false;
            }
            options->size_desktop = false;
            options->size_width = width;
            options->size_height = height;
        } else if (StartsWith(word, "-layout=", &rest)) {
            if (rest != "fixed" && rest != "scaled") {
                *error = "bad option " + word + ": expected -layout=fixed or -layout=scaled";
                return false;
            }
            options->fixed_layout = rest == "fixed";
        } else {
            // Not an error: -w, -ns and -resolution= also end up here, because ReadCommandLine
            // finds them by its own search. The list has the form WarnAboutUnmatchedWords takes.
            options->other_words.push_back(word);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (options->bench && !options->record_path.empty()) {
        *error = "-bench and -record do not go together";
        return false;
    }
    return true;
}

// Fits the desktop's shape into the room available: the whole desktop for full screen, the window
// area otherwise, both capped at the largest picture. For a 1920x1080 desktop with a 1900x1000
// window area, the height allows 1000 * 1920 / 1080 = 1777 across, and the result is 1777x1000.
void DesktopPictureSize(const DesktopArea& desktop, bool windowed, int32_t* width,
                        int32_t* height) {
    // At least 1, since both are divisors below. The 64-bit type keeps the products from
    // overflowing.
    const int64_t shape_w = std::max(desktop.width, 1);
    const int64_t shape_h = std::max(desktop.height, 1);
    const int64_t room_w = std::min(windowed ? desktop.window_width : desktop.width, kMaxFreeWidth);
    const int64_t room_h =
        std::min(windowed ? desktop.window_height : desktop.height, kMaxFreeHeight);
    // The widest picture of the desktop's shape inside the room, rounded to
    // the nearest whole height.
    int64_t w = std::min(room_w, room_h * shape_w / shape_h);
    // Adding half the divisor rounds to nearest, and the min keeps that from exceeding the room.
    // The clamps that follow put the minimum size above both shape and room: a 0x0 desktop yields
    // kMinFreeWidth x kMinFreeHeight.
    int64_t h = std::min(room_h, (w * shape_h + shape_w / 2) / shape_w);
    *width = static_cast<int32_t>(std::clamp<int64_t>(w, kMinFreeWidth, kMaxFreeWidth));
    *height = static_cast<int32_t>(std::clamp<int64_t>(h, kMinFreeHeight, kMaxFreeHeight));
}

// Copied field by field, so a new capture option must be added here too or it stays at its
// default.
CaptureRequest CaptureRequestOf(const RunOptions& options) {
    CaptureRequest request;
    request.record_path = options.record_path;
    request.record_scale = options.record_scale;
    request.force = options.force;
    request.bench = options.bench;
    request.bench_on_screen = options.bench_on_screen;
    request.frame_limit = options.frame_limit;
    return request;
}

// Tries the working directory first, then the directory of the executable. If neither has a data
// directory it still returns "./data", so a result does not prove that the directory exists.
std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    // The overloads taking `ec` report failure instead of throwing; a path that cannot be examined
    // counts as no directory.
    std::error_code ec;
    if (fs::is_directory("./data", ec)) return "./data";
    // On Linux this link names the running executable, so /opt/demo/kestrel leads to
    // /opt/demo/data whatever the working directory is. Where the link cannot be read, `ec` is set
    // and the step is skipped.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "./data";
}

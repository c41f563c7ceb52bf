/*
 * Carries the platform calls over to functions the page provides, keeping only a little state
 * here: cursor count, error text, picture size and whether frames are shown. MeasureDesktop turns
 * the page's size into a picture size within the pixel limit, and OpenWindow records the size it
 * is given as the whole desktop. The full-screen choice both selects the page size to measure and
 * answers Yes/No boxes. Frame reports, captured frames and the run's clock pass straight through.
 */
#include "platform/web/web_platform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

// The page's side, in web_platform.js.
extern "C" {
int kestrel_web_open(const char* title, int width, int height, int full_screen);
void kestrel_web_close();
void kestrel_web_page_size(int full_screen, int* width, int* height);
void kestrel_web_present(const uint16_t* pixels, int pitch_bytes, int width, int height);
int kestrel_web_take_quit();
int kestrel_web_take_escape();
void kestrel_web_notice(const char* text);
void kestrel_web_cursor(int visible);
void kestrel_web_keep_awake(int awake);
int kestrel_web_audio_open();
int kestrel_web_music_play(const char* path);
void kestrel_web_music_stop();
void kestrel_web_frame(int frame, int scene, double cost_ms);
void kestrel_web_shot(int frame, const uint16_t* pixels, int pitch_bytes, int width, int height);
void kestrel_web_end(int exit_code);
double kestrel_web_run_clock_ms();
void kestrel_web_hold_run_clock_back(double ms);
}

bool WebPlatform::OpenWindow(const char* title, int width, int height, bool windowed) {
    // Each opening starts the ticks and the cursor count afresh.
    ticks_ = 0;
    cursor_count_ = 0;
    // The result tells the outcome: 1 is WebGL, another positive number a 2D canvas, 0 no usable
    // output, and a negative one a lost context.
    const int kind = kestrel_web_open(title ? title : "", width, height, windowed ? 0 : 1);
    if (kind == 0) {
        last_error_ = "this browser can show no picture: neither WebGL nor a 2D canvas works";
        return false;
    }
    if (kind < 0) {
        last_error_ = "the graphics context was lost and did not come back; reload the page";
        return false;
    }
    output_kind_ = kind == 1 ? "WebGL" : "a 2D canvas";
    // The page is the desktop: the picture is centred in it, no frame around it.
    geometry_ = OutputGeometry{0, 0, width, height};
    return true;
}

void WebPlatform::CloseWindow() { kestrel_web_close(); }

bool WebPlatform::MeasureDesktop(DesktopArea* area) {
    int width = 0, height = 0;
    kestrel_web_page_size(full_screen_choice_ ? 1 : 0, &width, &height);
    // The sizes start at 0, so a page that reports nothing fails here too.
    if (width <= 0 || height <= 0) {
        last_error_ = "the page has no size to draw at";
        return false;
    }
    // Beyond this many pixels a frame takes longer than the pacing allows in
    // a browser tab; a larger page gets the largest picture of its shape
    // within it, enlarged by the page.
    const int64_t pixels = int64_t{width} * height;
    if (pixels > kMaxPicturePixels) {
        // The square root, because both sides shrink by it: at four times the limit each side is
        // halved. The casts round down, towards fewer pixels.
        const double shrink =
            std::sqrt(static_cast<double>(kMaxPicturePixels) / static_cast<double>(pixels));
        width = static_cast<int>(width * shrink);
        height = static_cast<int>(height * shrink);
    }
    *area = DesktopArea{width, height, width, height};
    return true;
}

std::string WebPlatform::Describe() const {
    return "browser output " + std::to_string(geometry_.desktop_width) + "x" +
           std::to_string(geometry_.desktop_height) + " through " + output_kind_;
}

bool WebPlatform::Present(const uint16_t* pixels, int pitch_bytes, int width, int height) {
    if (!pixels) return false;
    // With presenting_ off the frame is not drawn but still counts as a success, so the caller
    // need not tell the two apart.
    if (presenting_) kestrel_web_present(pixels, pitch_bytes, width, height);
    return true;
}

PlatformEvent WebPlatform::PollEvent() {
    // Reports only quit requests; kOther never comes from here.
    return kestrel_web_take_quit() ? PlatformEvent::kQuit : PlatformEvent::kNone;
}

// A press between two frames still counts: the page keeps it until read.
bool WebPlatform::IsEscapeDown() { return kestrel_web_take_escape() != 0; }

MessageBoxAnswer WebPlatform::ShowMessageBox(const char* text, const char* caption,
                                             MessageBoxKind kind) {
    if (kind == MessageBoxKind::kYesNo) {
        // No box is shown: every Yes/No question gets the full-screen choice, whatever its text
        // asks.
        return full_screen_choice_ ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
    }
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    kestrel_web_notice(text ? text : "");
    return MessageBoxAnswer::kOk;
}

void WebPlatform::ShowCursor(bool show) {
    // The count works as on the desktop: one hide gives -1 and hides the cursor, and a matching
    // show returns it to 0 and visible.
    cursor_count_ += show ? 1 : -1;
    kestrel_web_cursor(cursor_count_ >= 0 ? 1 : 0);
}

// The sense is reversed: allowing the screen saver means not keeping the screen awake.
void WebPlatform::EnableScreenSaver(bool enable) { kestrel_web_keep_awake(enable ? 0 : 1); }

// The requested frequency is not passed on to the page.
bool WebPlatform::OpenAudio(int /*frequency*/) { return kestrel_web_audio_open() != 0; }

bool WebPlatform::PlayMusicFile(const char* path) {
    // A null path fails here without reaching the page.
    return path && kestrel_web_music_play(path) != 0;
}

void WebPlatform::StopMusic() { kestrel_web_music_stop(); }

// Does no more than StopMusic: the page is not told to close its audio.
void WebPlatform::CloseAudio() { kestrel_web_music_stop(); }

void WebPlatform::ReportFrame(int32_t frame, int32_t scene, double cost_ms) {
    kestrel_web_frame(frame, scene, cost_ms);
}

void WebPlatform::HandShotToPage(int32_t frame, const uint16_t* pixels, int pitch_bytes, int width,
                                 int height) {
    kestrel_web_shot(frame, pixels, pitch_bytes, width, height);
}

double WebPlatform::RunClockMs() { return kestrel_web_run_clock_ms(); }

void WebPlatform::HoldRunClockBack(double ms) { kestrel_web_hold_run_clock_back(ms); }

void WebPlatform::ReportEnd(int32_t exit_code) { kestrel_web_end(exit_code); }

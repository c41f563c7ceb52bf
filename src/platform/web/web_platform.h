// The browser back end. The page (index.html) owns the canvas, the start
// overlay and the status object; this side hands it finished frames, sound
// and notices through the functions of web_platform.js.
//
// - Picture: the RGB565 frame goes into one WebGL texture as it is
//   (UNSIGNED_SHORT_5_6_5), drawn with the aspect kept, black bars and
//   nearest-neighbour sampling at the screen's device pixel ratio; a lost
//   context is rebuilt; without WebGL a 2D canvas shows it.
// - Clock: virtual, as the headless one: the pacing wait moves it at once,
//   since a pass must not block. The page's animation frames pace the demo
//   on the page's run clock (frame_scheduler.h), which stands still while
//   the demo is paused or the page hidden; the music follows that clock.
// - A frame run to catch up is not shown (SetPresenting(false)).
// - The "Full screen?" question is answered by the choice the user clicked
//   on the overlay; other message boxes become a line on the page.
// - Screen saver off: the page holds a screen wake lock.
// - Sound: WebAudio decodes the MP3's bytes and plays them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

class WebPlatform final : public Platform {
public:
    // The most pixels a browser tab draws (1920 x 1080), chosen by measured
    // frame times of the WebAssembly build.
    static constexpr int64_t kMaxPicturePixels = int64_t{1920} * 1080;

    bool OpenWindow(const char* title, int width, int height, bool windowed) override;
    void CloseWindow() override;
    // The page's size in device pixels (the screen's for full screen), at
    // most kMaxPicturePixels.
    bool MeasureDesktop(DesktopArea* area) override;
    int64_t MaxPicturePixels() const override { return kMaxPicturePixels; }
    const char* LastError() const override { return last_error_.c_str(); }
    OutputGeometry Geometry() const override { return geometry_; }
    std::string Describe() const override;
    bool Present(const uint16_t* pixels, int pitch_bytes, int width, int height) override;

    PlatformEvent PollEvent() override;
    bool IsEscapeDown() override;

    uint32_t TickCount() override { return ticks_; }
    void WaitTick(uint32_t target) override { ticks_ = target; }

    MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                    MessageBoxKind kind) override;

    void ShowCursor(bool show) override;
    void WarpCursor(int /*x*/, int /*y*/) override {}  // a page cannot move the pointer
    void EnableScreenSaver(bool enable) override;

    bool OpenAudio(int frequency) override;
    bool OpenSilentAudio(int /*frequency*/) override { return true; }
    bool PlayMusicFile(const char* path) override;
    void StopMusic() override;
    void CloseAudio() override;

    // The overlay's choice, asked before the run starts.
    void SetFullScreenChoice(bool full_screen) { full_screen_choice_ = full_screen; }
    // Whether Present shows the frame or only accepts it.
    void SetPresenting(bool presenting) { presenting_ = presenting; }

    // The page's run clock in ms from the run's first frame; it stands still
    // while the run is paused or the page hidden.
    static double RunClockMs();
    // Sets the run clock back by `ms`; the music moves back with it.
    static void HoldRunClockBack(double ms);

    // Status for the page: after each frame, at a shot, at the end.
    static void ReportFrame(int32_t frame, int32_t scene, double cost_ms);
    static void HandShotToPage(int32_t frame, const uint16_t* pixels, int pitch_bytes, int width,
                               int height);
    static void ReportEnd(int32_t exit_code);

private:
    std::string last_error_;
    OutputGeometry geometry_;
    uint32_t ticks_ = 0;
    bool full_screen_choice_ = false;
    bool presenting_ = true;
    int32_t cursor_count_ = 0;
    std::string output_kind_;
};

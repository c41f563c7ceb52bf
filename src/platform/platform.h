// The small platform layer: a window that shows a finished RGB565 frame, a
// non-blocking event poll, the keyboard, a millisecond clock, message boxes,
// the cursor, the screen saver and the soundtrack. Two back ends: SDL2 for
// the desktop and a headless one for tests and capture.
#pragma once

#include <cstdint>
#include <string>

enum class MessageBoxKind { kOk, kOkError, kYesNo };
enum class MessageBoxAnswer { kOk, kYes, kNo };

// kNone: nothing pending. kQuit: the user asked to close the output. kOther:
// anything else, already handled by the back end.
enum class PlatformEvent { kNone, kQuit, kOther };

// Where the output landed, valid after a successful OpenWindow.
struct OutputGeometry {
    int32_t client_offset_x = 0;  // outer top-left corner to client top-left; 0 in full screen
    int32_t client_offset_y = 0;
    int32_t desktop_width = 0;  // size of the desktop the output is on, in its pixels
    int32_t desktop_height = 0;
};

// The desktop an output would open on, in its pixels: the whole screen, and
// the largest client area a window can have there.
struct DesktopArea {
    int32_t width = 0;
    int32_t height = 0;
    int32_t window_width = 0;
    int32_t window_height = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Opens the output: a window whose client area is width x height, or full
    // screen. Returns false when no display can be opened; LastError says why.
    virtual bool OpenWindow(const char* title, int width, int height, bool windowed) = 0;
    virtual void CloseWindow() = 0;
    // The desktop, before any output is open. False when there is none;
    // LastError says why.
    virtual bool MeasureDesktop(DesktopArea* area) = 0;
    virtual const char* LastError() const = 0;
    virtual OutputGeometry Geometry() const = 0;
    // One line about the open output (driver, window and picture sizes).
    virtual std::string Describe() const = 0;
    // The most pixels a picture of this back end may have.
    virtual int64_t MaxPicturePixels() const { return int64_t{3840} * 2160; }
    // RGB bits of the output's pixel format: 16 (565) on both back ends.
    virtual int32_t PixelBits() const { return 16; }
    // Shows a finished frame of width x height RGB565 pixels.
    virtual bool Present(const uint16_t* pixels, int pitch_bytes, int width, int height) = 0;

    // Removes one pending event without waiting.
    virtual PlatformEvent PollEvent() = 0;
    virtual bool IsEscapeDown() = 0;

    // Monotonic milliseconds; wraps at 2^32.
    virtual uint32_t TickCount() = 0;
    // Called by the pacing spin while it waits for `target` ticks: the
    // desktop clock sleeps until shortly before it, the headless clock jumps
    // straight there.
    virtual void WaitTick(uint32_t target) = 0;

    // Blocks until answered. When no box can be shown the text goes to
    // standard error and the default answer comes back (Ok, or No).
    virtual MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                            MessageBoxKind kind) = 0;

    // One step of a display count, as the desktop's cursor API counts: the
    // cursor is visible while shows minus hides is >= 0 (it starts at 0).
    virtual void ShowCursor(bool show) = 0;
    // Screen coordinates of the output: desktop pixels for a window, picture
    // pixels in full screen (the picture is the screen there).
    virtual void WarpCursor(int x, int y) = 0;
    virtual void EnableScreenSaver(bool enable) = 0;

    // Soundtrack. OpenAudio returns false when no device can be opened;
    // OpenSilentAudio then opens a device that plays nothing. PlayMusicFile
    // plays the file once from its start; false when it cannot be read.
    virtual bool OpenAudio(int frequency) = 0;
    virtual bool OpenSilentAudio(int frequency) = 0;
    virtual bool PlayMusicFile(const char* path) = 0;
    virtual void StopMusic() = 0;
    virtual void CloseAudio() = 0;
};

// The back end in use; set once by the entry point, read by the shell and the demo.
Platform* CurrentPlatform();
void SetCurrentPlatform(Platform* platform);

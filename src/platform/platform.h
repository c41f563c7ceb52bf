// The small platform layer: a window that shows a finished RGB565 frame, a
// non-blocking event poll, the keyboard, a millisecond clock, message boxes,
// the cursor, the screen saver and the soundtrack. Two back ends: SDL2 for
// the desktop and a headless one for tests and capture.
#pragma once

#include <cstdint>

enum class MessageBoxKind { kOk, kOkError, kYesNo };
enum class MessageBoxAnswer { kOk, kYes, kNo };

enum class PlatformEvent { kNone, kQuit };

class Platform {
public:
    virtual ~Platform() = default;

    // Opens the output: a window whose client area is width x height, or full
    // screen. Returns false when no display can be opened.
    virtual bool OpenWindow(const char* title, int width, int height, bool windowed) = 0;
    virtual void CloseWindow() = 0;
    // Shows a finished frame of width x height RGB565 pixels.
    virtual bool Present(const uint16_t* pixels, int pitch_bytes, int width, int height) = 0;

    // Removes one pending event without waiting.
    virtual PlatformEvent PollEvent() = 0;
    virtual bool IsEscapeDown() = 0;

    // Monotonic milliseconds; wraps at 2^32.
    virtual uint32_t TickCount() = 0;
    // Called by the pacing spin while it waits for `target` ticks; the
    // headless clock jumps straight there.
    virtual void WaitTick(uint32_t target) = 0;

    virtual MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                            MessageBoxKind kind) = 0;

    virtual void ShowCursor(bool show) = 0;
    virtual void WarpCursor(int x, int y) = 0;
    virtual void EnableScreenSaver(bool enable) = 0;

    // Soundtrack. OpenAudio returns false when no device can be opened;
    // OpenSilentAudio then opens a device that plays nothing.
    virtual bool OpenAudio(int frequency) = 0;
    virtual bool OpenSilentAudio(int frequency) = 0;
    virtual bool PlayMusicFile(const char* path) = 0;
    virtual void StopMusic() = 0;
    virtual void CloseAudio() = 0;
};

// The back end in use; set once by the entry point, read by the shell and the demo.
Platform* CurrentPlatform();
void SetCurrentPlatform(Platform* platform);

// The desktop back end on SDL2 and SDL2_mixer. A window whose client area is
// the picture size (the user may resize it), or full screen as a borderless
// desktop-sized window, with the picture scaled to fit (aspect kept, black
// bars, nearest neighbour). Frames go to a streaming RGB565 texture.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own tag

class SdlPlatform final : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool OpenWindow(const char* title, int width, int height, bool windowed) override;
    void CloseWindow() override;
    bool MeasureDesktop(DesktopArea* area) override;
    const char* LastError() const override { return last_error_.c_str(); }
    OutputGeometry Geometry() const override { return geometry_; }
    std::string Describe() const override;
    bool Present(const uint16_t* pixels, int pitch_bytes, int width, int height) override;

    PlatformEvent PollEvent() override;
    bool IsEscapeDown() override;

    uint32_t TickCount() override;
    void WaitTick(uint32_t target) override;

    MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                    MessageBoxKind kind) override;

    void ShowCursor(bool show) override;
    void WarpCursor(int x, int y) override;
    void EnableScreenSaver(bool enable) override;

    bool OpenAudio(int frequency) override;
    bool OpenSilentAudio(int frequency) override;
    bool PlayMusicFile(const char* path) override;
    void StopMusic() override;
    void CloseAudio() override;

    struct PictureRect {
        int x, y, w, h;  // renderer output pixels
    };
    // Where the picture lands in the renderer's real output.
    PictureRect FitPicture() const;
    // The window's client area in window coordinates; 0 x 0 with no window.
    void ClientSize(int* width, int* height) const;
    // Resizes the window's client area, as the user's dragging of its frame does.
    void SetClientSize(int width, int height);

private:
    bool MixerOpen(int frequency);
    // Starts SDL's video; false, with last_error_ set, when there is no display.
    bool StartVideo();

    std::chrono::steady_clock::time_point clock_start_;
    std::string last_error_;
    OutputGeometry geometry_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool windowed_ = true;
    bool video_ready_ = false;
    int cursor_count_ = 0;
    bool audio_ready_ = false;
    bool mixer_open_ = false;
    _Mix_Music* music_ = nullptr;
};

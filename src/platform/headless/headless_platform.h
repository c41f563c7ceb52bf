// A platform with no window and no sound, for tests and frame capture. Its
// clock is virtual: it stands still until the pacing wait moves it, so a run
// takes only as long as the rendering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    MessageBoxKind kind;
};

// Tests may derive from it to script the clock.
class HeadlessPlatform : public Platform {
public:
    bool OpenWindow(const char* title, int width, int height, bool windowed) override;
    void CloseWindow() override;
    // A desktop of 1920 x 1080 unless a test sets another.
    bool MeasureDesktop(DesktopArea* area) override {
        *area = desktop_;
        return true;
    }
    const char* LastError() const override { return ""; }
    OutputGeometry Geometry() const override { return geometry_; }
    std::string Describe() const override;
    int32_t PixelBits() const override { return pixel_bits_; }
    bool Present(const uint16_t* pixels, int pitch_bytes, int width, int height) override;

    PlatformEvent PollEvent() override;
    bool IsEscapeDown() override { return escape_down_; }

    uint32_t TickCount() override { return ticks_; }
    void WaitTick(uint32_t target) override { ticks_ = target; }

    MessageBoxAnswer ShowMessageBox(const char* text, const char* caption,
                                    MessageBoxKind kind) override;

    void ShowCursor(bool show) override { cursor_count_ += show ? 1 : -1; }
    void WarpCursor(int x, int y) override;
    void EnableScreenSaver(bool enable) override { screen_saver_on_ = enable; }

    bool OpenAudio(int /*frequency*/) override { return true; }
    bool OpenSilentAudio(int /*frequency*/) override { return true; }
    bool PlayMusicFile(const char* /*path*/) override { return true; }
    void StopMusic() override {}
    void CloseAudio() override {}

    // Hooks for tests and tools.
    void SetTicks(uint32_t ticks) { ticks_ = ticks; }
    void SetEscapeDown(bool down) { escape_down_ = down; }
    void PostQuitEvent() { pending_quit_events_ += 1; }
    // When false, message boxes print nothing (tests keep their output clean).
    void SetEchoMessageBoxes(bool echo) { echo_message_boxes_ = echo; }
    // The answer to Yes/No boxes; No unless changed.
    void SetQuestionAnswer(MessageBoxAnswer answer) { question_answer_ = answer; }
    void SetPixelBits(int32_t bits) { pixel_bits_ = bits; }
    void SetDesktop(const DesktopArea& desktop) { desktop_ = desktop; }
    const std::vector<MessageBoxRecord>& message_boxes() const { return message_boxes_; }
    int32_t presented_frames() const { return presented_frames_; }
    int32_t cursor_count() const { return cursor_count_; }
    bool screen_saver_on() const { return screen_saver_on_; }
    bool window_open() const { return window_open_; }
    int32_t cursor_x() const { return cursor_x_; }
    int32_t cursor_y() const { return cursor_y_; }

private:
    OutputGeometry geometry_;
    DesktopArea desktop_{1920, 1080, 1920, 1080};
    uint32_t ticks_ = 0;
    bool escape_down_ = false;
    int32_t pending_quit_events_ = 0;
    bool echo_message_boxes_ = true;
    MessageBoxAnswer question_answer_ = MessageBoxAnswer::kNo;
    std::vector<MessageBoxRecord> message_boxes_;
    int32_t pixel_bits_ = 16;
    int32_t presented_frames_ = 0;
    int32_t cursor_count_ = 0;
    int32_t cursor_x_ = 0;
    int32_t cursor_y_ = 0;
    bool screen_saver_on_ = true;
    bool window_open_ = false;
};

/*
 * Stands in for a display by keeping state alone. OpenWindow takes the requested size as the
 * desktop geometry, and Present accepts frames only between it and CloseWindow. Events and answers
 * come from what the hooks have set, and each message box is recorded for later reading.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>

bool HeadlessPlatform::OpenWindow(const char* /*title*/, int width, int height, bool /*windowed*/) {
    // No desktop: the output is its own desktop, with no frame around it.
    geometry_ = OutputGeometry{0, 0, width, height};
    window_open_ = true;
    return true;
}

std::string HeadlessPlatform::Describe() const {
    return "headless output " + std::to_string(geometry_.desktop_width) + "x" +
           std::to_string(geometry_.desktop_height);
}

void HeadlessPlatform::CloseWindow() { window_open_ = false; }

bool HeadlessPlatform::Present(const uint16_t* pixels, int /*pitch_bytes*/, int /*width*/,
                               int /*height*/) {
    // The pixels are checked for null but never read, and a refused frame leaves the count alone.
    if (!window_open_ || !pixels) return false;
    presented_frames_ += 1;
    return true;
}

PlatformEvent HeadlessPlatform::PollEvent() {
    // Two posted quits give kQuit twice, then kNone.
    if (pending_quit_events_ == 0) return PlatformEvent::kNone;
    pending_quit_events_ -= 1;
    return PlatformEvent::kQuit;
}

MessageBoxAnswer HeadlessPlatform::ShowMessageBox(const char* text, const char* caption,
                                                  MessageBoxKind kind) {
    const bool question = kind == MessageBoxKind::kYesNo;
    // The scripted answer serves Yes/No boxes only.
    const MessageBoxAnswer answer = question ? question_answer_ : MessageBoxAnswer::kOk;
    // Recorded before the echo test, so silenced boxes still show up.
    message_boxes_.push_back(MessageBoxRecord{text ? text : "", caption ? caption : "", kind});
    if (echo_message_boxes_) {
        const char* note = "";
        if (question)
            note = answer == MessageBoxAnswer::kYes ? " (answered Yes)" : " (answered No)";
        std::fprintf(stderr, "[%s] %s%s\n", caption ? caption : "", text ? text : "", note);
    }
    return answer;
}

void HeadlessPlatform::WarpCursor(int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
}

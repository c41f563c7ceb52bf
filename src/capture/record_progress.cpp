/*
 * Turns a frame count and the elapsed time into progress text on standard error.
 * StartRecordProgress resets the state and takes the start time, UpdateRecordProgress decides
 * after a frame whether a draw is due, and FinishRecordProgress shows the final count. On a
 * terminal the limit is time since the last draw; elsewhere it is the tenths of the run already
 * logged.
 */
#include "capture/record_progress.h"

#include <algorithm>
#include <cstdio>

#include "core/stage_timers.h"

namespace {

constexpr int32_t kBarWidth = 30;
constexpr int64_t kRedrawNs = 100000000;

// Callers decide whether a draw is due; this one always writes, then records what the next
// decision needs.
void Draw(RecordProgress* progress, int32_t frames_done, int64_t now_ns) {
    char line[160];
    const double elapsed = static_cast<double>(now_ns - progress->start_ns) * 1e-9;
    FormatProgressLine(line, sizeof line, frames_done, progress->expected_frames, elapsed);
    if (progress->on_terminal) {
        // Clear to the end of the line: the text may get shorter.
        std::fprintf(stderr, "\r%s\x1b[K", line);
    } else {
        std::fprintf(stderr, "%s\n", line);
        progress->frames_shown = frames_done;
    }
    std::fflush(stderr);
    progress->last_draw_ns = now_ns;
}

}  // namespace

void FormatProgressLine(char* out, size_t size, int32_t frames_done, int32_t expected_frames,
                        double elapsed_seconds) {
    const double fps = elapsed_seconds > 0 ? frames_done / elapsed_seconds : 0.0;
    if (expected_frames <= 0) {
        std::snprintf(out, size, "recording: %d frames, %.1f fps", frames_done, fps);
        return;
    }
    // A run that goes past the count stops the bar at full and the time at 0.
    const int32_t shown = std::min(frames_done, expected_frames);
    // Widened to 64 bits before multiplying, as a large frame count times 30 or 100 could overflow
    // 32 bits. For 50 of 200 frames, 50 * 30 / 200 = 7 cells are filled and the percentage is 25.
    const auto filled =
        static_cast<int32_t>(static_cast<int64_t>(shown) * kBarWidth / expected_frames);
    char bar[kBarWidth + 1];
    for (int32_t i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '-';
    bar[kBarWidth] = '\0';
    const int32_t percent =
        static_cast<int32_t>(static_cast<int64_t>(shown) * 100 / expected_frames);
    // Rounded to the nearest second: 150 frames left at 40 fps is 3.75 s, shown as 0:04.
    const int32_t left = fps > 0 ? static_cast<int32_t>((expected_frames - shown) / fps + 0.5) : 0;
    if (fps > 0) {
        std::snprintf(out, size, "[%s] %3d%% %d/%d frames, %.1f fps, about %d:%02d left", bar,
                      percent, frames_done, expected_frames, fps, left / 60, left % 60);
    } else {
        std::snprintf(out, size, "[%s] %3d%% %d/%d frames", bar, percent, frames_done,
                      expected_frames);
    }
}

void StartRecordProgress(RecordProgress* progress, int32_t expected_frames, bool on_terminal) {
    *progress = RecordProgress{};
    progress->on_terminal = on_terminal;
    progress->expected_frames = expected_frames;
    progress->start_ns = MonotonicNs();
}

void UpdateRecordProgress(RecordProgress* progress, int32_t frames_done) {
    const int64_t now = MonotonicNs();
    if (progress->on_terminal) {
        if (now - progress->last_draw_ns >= kRedrawNs) Draw(progress, frames_done, now);
        return;
    }
    // Without a known length there are no tenths to log, so a log gets only the line from
    // FinishRecordProgress.
    if (progress->expected_frames <= 0) return;
    const int64_t shown = std::min(frames_done, progress->expected_frames);
    const auto tenths = static_cast<int32_t>(shown * 10 / progress->expected_frames);
    // A tenth is logged once, and short runs skip some: 3 frames give tenths 3, 6 and 10.
    if (tenths <= progress->tenths_shown) return;
    progress->tenths_shown = tenths;
    Draw(progress, frames_done, now);
}

void FinishRecordProgress(RecordProgress* progress, int32_t frames_done) {
    if (progress->on_terminal) {
        // Drawn regardless of the redraw interval, so the last frames are not left out of the
        // display.
        Draw(progress, frames_done, MonotonicNs());
        std::fputc('\n', stderr);
    } else if (frames_done != progress->frames_shown) {
        // Skipped when the last logged line already showed this count. As frames_shown starts at
        // -1, a run of 0 frames still gets a line.
        Draw(progress, frames_done, MonotonicNs());
    }
}

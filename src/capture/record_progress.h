// The recorder's progress bar on standard error: frames done, frames per
// second and the time left. When standard error is not a terminal, one line
// at each tenth of the run instead (and one at the end).
#pragma once

#include <cstddef>
#include <cstdint>

// One line of the bar, without the carriage return. `expected_frames` <= 0
// means the length is not known: then no bar and no time left.
void FormatProgressLine(char* out, size_t size, int32_t frames_done, int32_t expected_frames,
                        double elapsed_seconds);

struct RecordProgress {
    bool on_terminal = false;
    int32_t expected_frames = 0;
    int64_t start_ns = 0;
    int64_t last_draw_ns = 0;
    int32_t tenths_shown = 0;   // not a terminal: the tenths of the run logged so far
    int32_t frames_shown = -1;  // not a terminal: frames done in the last line
};

void StartRecordProgress(RecordProgress* progress, int32_t expected_frames, bool on_terminal);
// Redraws at most ten times a second on a terminal.
void UpdateRecordProgress(RecordProgress* progress, int32_t frames_done);
// Draws the final state and ends the line.
void FinishRecordProgress(RecordProgress* progress, int32_t frames_done);

// The recorder's progress bar on standard error: frames done, frames per
// second and the time left. Silent when standard error is not a terminal.
#pragma once

#include <cstddef>
#include <cstdint>

// One line of the bar, without the carriage return. `expected_frames` <= 0
// means the length is not known: then no bar and no time left.
void FormatProgressLine(char* out, size_t size, int32_t frames_done, int32_t expected_frames,
                        double elapsed_seconds);

struct RecordProgress {
    bool enabled = false;
    int32_t expected_frames = 0;
    int64_t start_ns = 0;
    int64_t last_draw_ns = 0;
};

void StartRecordProgress(RecordProgress* progress, int32_t expected_frames);
// Redraws at most ten times a second.
void UpdateRecordProgress(RecordProgress* progress, int32_t frames_done);
// Draws the final state and ends the line.
void FinishRecordProgress(RecordProgress* progress, int32_t frames_done);

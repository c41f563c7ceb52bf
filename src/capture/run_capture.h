// The -record and -bench runs: what they do before the demo starts, around
// each frame and after the loop. Inert in every other run.
#pragma once

#include <cstdint>
#include <string>

// What a run asks of -record and -bench.
struct CaptureRequest {
    std::string record_path;   // -record=PATH; empty: no recording
    int32_t record_scale = 0;  // 0: the smallest reaching 1080 lines
    bool force = false;        // the recording may replace an existing file
    bool bench = false;
    bool bench_on_screen = false;
    int32_t frame_limit = -1;  // -frames=N; -1: no limit
};

// After the command line has been read and before the output opens: checks
// the record target and starts the encoder, or readies the bench buffers and
// turns pacing off. `demo_frames` is the demo's length in frames (0: not
// known), for the recording's progress. False (the reason printed) when the
// run cannot go on.
bool StartRunCapture(const CaptureRequest& options, int32_t demo_frames);
// Undoes StartRunCapture when the run ends before its first frame.
void CancelRunCapture();

void BeforeCapturedFrame();
// Sends the presented frame to the encoder or stores the frame's times. False
// when the run must stop: the encoder failed or the user interrupted it.
bool AfterCapturedFrame();

// Finishes the video or prints the bench report. Returns 0, or the exit code
// for a failed or interrupted recording.
int FinishRunCapture();

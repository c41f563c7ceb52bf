// The -record and -bench runs: what they do before the demo starts, around
// each frame and after the loop. Inert in every other run.
#pragma once

#include <cstdint>

struct RunOptions;

// After the command line has been read and before the output opens: checks
// the record target and starts the encoder, or readies the bench buffers and
// turns pacing off. `demo_frames` is the demo's length in frames (0: not
// known), for the recording's progress. False (the reason printed) when the
// run cannot go on.
bool StartRunCapture(const RunOptions& options, int32_t demo_frames);
// Undoes StartRunCapture when the run ends before its first frame.
void CancelRunCapture();

void BeforeCapturedFrame();
// Sends the presented frame to the encoder or stores the frame's times. False
// when the run must stop: the encoder failed or the user interrupted it.
bool AfterCapturedFrame();

// Finishes the video or prints the bench report. Returns 0, or the exit code
// for a failed or interrupted recording.
int FinishRunCapture();

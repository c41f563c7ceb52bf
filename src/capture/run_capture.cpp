/*
 * Wraps the frame loop to either record its frames as a video or time them for a report, keeping
 * the state in the single capture_run. StartRunCapture chooses the mode, a record path taking
 * precedence over the bench; BeforeCapturedFrame and AfterCapturedFrame then bracket each frame,
 * and FinishRunCapture or CancelRunCapture ends the run. With neither mode chosen these calls
 * leave the frames alone. Both ways of ending also undo the global changes: signal handlers for a
 * recording, frame pacing and stage timers for the bench.
 */
#include "capture/run_capture.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "capture/frame_bench.h"
#include "capture/record_progress.h"
#include "capture/video_recorder.h"
#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/frame_clock.h"
#include "core/settings.h"
#include "core/stage_timers.h"
#include "demo/soundtrack.h"
#include "display/display.h"

namespace {

enum class CaptureMode { kNone, kRecord, kBench };

struct CaptureRun {
    CaptureMode mode = CaptureMode::kNone;
    // Once set, no further frame is written, and FinishRunCapture drops the video and prints
    // error.
    bool failed = false;
    std::string error;
    // Recording.
    VideoRecorder recorder;
    RecordProgress progress;
    int32_t scale = 1;
    // Bench.
    FrameBench bench;
    bool on_screen = false;
    int64_t frame_start_ns = 0;
    // Stays 0 until the first frame begins, which FinishRunCapture uses to tell that no frame ran.
    int64_t run_start_ns = 0;
    FrameStats stats_before;
};

CaptureRun capture_run;

// volatile sig_atomic_t is a type a signal handler may write portably. The handler does nothing
// but set it; the cleanup happens in ordinary code that polls it.
volatile sig_atomic_t interrupted = 0;
struct sigaction saved_sigint {};
struct sigaction saved_sigterm {};

void OnInterrupt(int) { interrupted = 1; }

// Ctrl-C or a termination request ends the recording at the next frame, so
// the temporary file can be removed.
void CatchInterrupts() {
    // Cleared before the handlers go in, so a signal arriving right after that is not wiped out.
    interrupted = 0;
    // Zeroed flags mean no SA_RESTART: a blocking system call hit by the signal can return early
    // with EINTR.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &saved_sigint);
    sigaction(SIGTERM, &action, &saved_sigterm);
}

void ReleaseInterrupts() {
    sigaction(SIGINT, &saved_sigint, nullptr);
    sigaction(SIGTERM, &saved_sigterm, nullptr);
}

// The frames the run will record: the demo's own length, or less with -frames.
int32_t ExpectedFrames(const CaptureRequest& options, int32_t demo_frames) {
    // A negative limit means none, and demo_frames of 0 does not count as a length. A limit of 500
    // gives 500 for a demo of 3000 frames or of 0, while a limit of 5000 gives 3000 for the
    // former.
    if (options.frame_limit >= 0 && (demo_frames == 0 || options.frame_limit < demo_frames)) {
        return options.frame_limit;
    }
    return demo_frames;
}

bool StartRecording(const CaptureRequest& options, int32_t demo_frames) {
    CaptureRun& run = capture_run;
    const int32_t width = app_settings.screen_width;
    const int32_t height = app_settings.screen_height;
    std::string error;
    if (!CheckRecordTarget(options.record_path, options.force, &error)) {
        std::fprintf(stderr, "kestrel: %s\n", error.c_str());
        return false;
    }
    VideoRecorderConfig config;
    config.output_path = options.record_path;
    config.width = width;
    config.height = height;
    // A size asked with -size= is the video's own; the resolution options'
    // pictures are enlarged to reach 1080 lines.
    const int32_t default_scale = app_settings.free_size ? 1 : DefaultRecordScale(height);
    config.scale = options.record_scale > 0 ? options.record_scale : default_scale;
    // Integer division drops any fraction. FinishRunCapture prints the rate from the same
    // expression, so the two have to change together.
    config.frames_per_second = static_cast<int32_t>(1000 / FRAME_PACING_MS);
    config.force = options.force;
    const std::string soundtrack = DataPath(kSoundtrackPath);
    if (app_settings.no_sound) {
        // -ns: the video has no sound either.
    } else if (access(soundtrack.c_str(), R_OK) == 0) {
        config.soundtrack_path = soundtrack;
    } else {
        std::fprintf(stderr, "kestrel: %s not found; the video has no sound\n", soundtrack.c_str());
    }
    if (!StartVideoRecorder(&run.recorder, config, &error)) {
        std::fprintf(stderr, "kestrel: %s\n", error.c_str());
        return false;
    }
    run.scale = config.scale;
    // Set only after the recorder has started: after a failed start the mode is still kNone, so
    // neither ending tries to abandon a recorder or restore signal actions that were not saved.
    run.mode = CaptureMode::kRecord;
    CatchInterrupts();
    StartRecordProgress(&run.progress, ExpectedFrames(options, demo_frames),
                        isatty(STDERR_FILENO) == 1);
    return true;
}

// "fast path, AVX2", "scalar path": which engine drew the frames.
std::string DescribeEngine() {
    if (!UseFastPath()) return "scalar path";
    switch (engine_choice.isa) {
        case VectorIsa::kAvx2:
            return "fast path, AVX2";
        case VectorIsa::kSse2:
            return "fast path, SSE2";
        case VectorIsa::kSimd128:
            return "fast path, WebAssembly SIMD";
        case VectorIsa::kNone:
            break;
    }
    return "fast path, no vector instructions";
}

// Compares the running scene counters with the copy taken in BeforeCapturedFrame. If both counters
// moved during the frame, scene A wins.
BenchScene SceneOfLastFrame() {
    const FrameStats& before = capture_run.stats_before;
    if (frame_stats.scene_a_frames != before.scene_a_frames) return BenchScene::kSceneA;
    if (frame_stats.scene_b_frames != before.scene_b_frames) return BenchScene::kSceneB;
    return BenchScene::kNone;
}

}  // namespace

bool StartRunCapture(const CaptureRequest& options, int32_t demo_frames) {
    // A fresh value drops the error, frames and times of an earlier run.
    capture_run = CaptureRun{};
    if (!options.record_path.empty()) return StartRecording(options, demo_frames);
    if (options.bench) {
        CaptureRun& run = capture_run;
        run.mode = CaptureMode::kBench;
        run.on_screen = options.bench_on_screen;
        StartFrameBench(&run.bench,
                        options.frame_limit >= 0 ? options.frame_limit : kDefaultBenchCapacity);
        // Waiting for the next frame slot would otherwise be part of what is measured.
        debug_options.frame_pacing = -1;
        stage_timers.on = true;
        ClearStageTimes();
    }
    return true;
}

void CancelRunCapture() {
    CaptureRun& run = capture_run;
    if (run.mode == CaptureMode::kRecord) {
        AbandonVideoRecorder(&run.recorder);
        ReleaseInterrupts();
    } else if (run.mode == CaptureMode::kBench) {
        // Puts back the default of DebugOptions, not the value held before the run.
        debug_options.frame_pacing = DebugOptions{}.frame_pacing;
        stage_timers.on = false;
    }
    run.mode = CaptureMode::kNone;
}

void BeforeCapturedFrame() {
    CaptureRun& run = capture_run;
    if (run.mode != CaptureMode::kBench) return;
    // Stage times are cleared per frame, so AfterCapturedFrame hands on this frame's alone. The
    // clock is read after this bookkeeping to keep it out of the frame time.
    ClearStageTimes();
    run.stats_before = frame_stats;
    run.frame_start_ns = MonotonicNs();
    if (run.run_start_ns == 0) run.run_start_ns = run.frame_start_ns;  // the loop, not the start-up
}

bool AfterCapturedFrame() {
    CaptureRun& run = capture_run;
    if (run.mode == CaptureMode::kBench) {
        const int64_t frame_ns = MonotonicNs() - run.frame_start_ns;
        AddBenchFrame(&run.bench, frame_ns, stage_timers.frame_ns, SceneOfLastFrame());
        return true;
    }
    // Without a capture the result is true; a recording that has already failed keeps returning
    // false and its first error stands.
    if (run.mode != CaptureMode::kRecord || run.failed) return run.mode != CaptureMode::kRecord;
    if (interrupted) {
        run.failed = true;
        run.error = "interrupted; no video written";
        return false;
    }
    const Surface* back = display_state.back_surface;
    if (!back) {
        run.failed = true;
        run.error = "no frame to record (the display did not start)";
        return false;
    }
    if (!WriteVideoFrame(&run.recorder, back->pixels.data(), back->pitch, &run.error)) {
        run.failed = true;
        return false;
    }
    UpdateRecordProgress(&run.progress, run.recorder.frames);
    return true;
}

int FinishRunCapture() {
    CaptureRun& run = capture_run;
    int code = 0;
    if (run.mode == CaptureMode::kRecord) {
        const int32_t frames = run.recorder.frames;
        // Ends the progress line first, so the messages below start on a line of their own.
        FinishRecordProgress(&run.progress, frames);
        if (!run.failed && frames == 0) {
            run.failed = true;
            run.error = "no frames to record; no video written";
        }
        // Checked again because a signal can arrive after the last AfterCapturedFrame. It replaces
        // an earlier error.
        if (interrupted) {
            run.failed = true;
            run.error = "interrupted; no video written";
        }
        if (run.failed) {
            AbandonVideoRecorder(&run.recorder);
            // 130 is the shell convention for an end by SIGINT, 128 + 2. SIGTERM gives it too, as
            // the flag does not tell the signals apart.
            code = interrupted ? 130 : 1;
        } else if (!FinishVideoRecorder(&run.recorder, &run.error)) {
            run.failed = true;
            code = 1;
        } else {
            std::printf(
                "recorded: %s (%d frames at %d fps, %dx%d)\n", run.recorder.final_path.c_str(),
                frames, static_cast<int32_t>(1000 / FRAME_PACING_MS),
                app_settings.screen_width * run.scale, app_settings.screen_height * run.scale);
        }
        if (run.failed) std::fprintf(stderr, "kestrel: %s\n", run.error.c_str());
        // The handlers stay until the video is finished or dropped, so a signal during that work
        // only sets the flag instead of ending the process halfway.
        ReleaseInterrupts();
    } else if (run.mode == CaptureMode::kBench) {
        const int64_t loop_ns = run.run_start_ns == 0 ? 0 : MonotonicNs() - run.run_start_ns;
        const double seconds = static_cast<double>(loop_ns) * 1e-9;
        char title[200];
        // The scalar path is reported as one thread, whatever engine_choice.threads holds.
        const int32_t threads = UseFastPath() ? engine_choice.threads : 1;
        // The frame count includes the overflow, because the seconds beside it span the whole loop
        // and not just the stored frames.
        std::snprintf(title, sizeof title,
                      "bench: %dx%d, %s, no pacing, %d frames in %.2f s; engine: %s, %d thread%s",
                      app_settings.screen_width, app_settings.screen_height,
                      run.on_screen ? "on screen" : "headless",
                      run.bench.count + static_cast<int32_t>(run.bench.overflow), seconds,
                      DescribeEngine().c_str(), threads, threads == 1 ? "" : "s");
        PrintBenchReport(run.bench, title, stdout);
        debug_options.frame_pacing = DebugOptions{}.frame_pacing;
        stage_timers.on = false;
    }
    std::fflush(stdout);
    run.mode = CaptureMode::kNone;
    return code;
}

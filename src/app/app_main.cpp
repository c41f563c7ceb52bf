/*
 * Takes the program from its command line to its exit code. AppStart resets the run's global
 * state, reads the options, chooses the platform and opens the window; AppLoopPass then handles at
 * most one queued message and draws one frame per call until it returns false; AppFinish shuts
 * down and settles the exit code. The last two belong only after a start that returned
 * kAppKeepRunning. app_run carries the options and the outcome between the three, and
 * frame_stats.frames decides when the frame limit and the requested shots fall due.
 */
#include "app/app_main.h"

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/frame_loop.h"
#include "app/host.h"
#include "app/run_options.h"
#include "capture/run_capture.h"
#include "core/data_path.h"
#include "core/engine_path.h"
#include "core/settings.h"
#include "core/thread_pool.h"
#include "demo/demo.h"
#include "demo/float_mode.h"
#include "display/display.h"
#include "platform/platform.h"

// Returns 0 with the size filled in, 1 when the desktop cannot be measured, or 2 when the picture
// has too many pixels. Both failures zero the size and set error. A width of 0 with result 0 means
// that no free size was asked for.
int FreePictureSize(const RunOptions& options, Platform* platform, bool windowed, int32_t* width,
                    int32_t* height, std::string* error) {
    *width = options.size_width;
    *height = options.size_height;
    if (options.size_desktop) {
        DesktopArea desktop;
        if (!platform->MeasureDesktop(&desktop)) {
            *width = *height = 0;
            *error = std::string("-size=desktop: ") + platform->LastError();
            return 1;
        }
        DesktopPictureSize(desktop, windowed, width, height);
    }
    const int64_t most = platform->MaxPicturePixels();
    // Widened before multiplying: 65536 x 65536 is 4294967296, which would overflow 32 bits and
    // could slip under the limit.
    if (int64_t{*width} * *height > most) {
        *error = "-size=" + std::to_string(*width) + "x" + std::to_string(*height) +
                 ": more pixels than this program draws (" + std::to_string(most) + ")";
        *width = *height = 0;
        return 2;
    }
    return 0;
}

namespace {

struct AppRun {
    RunOptions options;
    int32_t exit_code = 0;
    // Stays set once a shot fails; only the fresh record made by the next AppStart clears it.
    bool shot_failed = false;
};

AppRun app_run;

// Several requests may name the same frame, and each is written. A failed write is reported and
// remembered but does not stop the run.
void TakeShots() {
    for (const ShotRequest& shot : app_run.options.shots) {
        if (shot.frame != frame_stats.frames) continue;
        const Surface* back = display_state.back_surface;
        if (!back || !SaveFrameShot(*back, shot.frame, shot.path.c_str())) {
            std::fprintf(stderr, "kestrel: could not write frame %d to %s\n", shot.frame,
                         shot.path.c_str());
            app_run.shot_failed = true;
        }
    }
}

// -size= takes the place of the resolution options. 0, or the exit code
// after a line on standard error.
int ChooseFreeSize(const RunOptions& options, Platform* platform) {
    int32_t width = 0;
    int32_t height = 0;
    std::string error;
    if (const int refused =
            FreePictureSize(options, platform, app_settings.windowed != 0, &width, &height, &error);
        refused != 0) {
        std::fprintf(stderr, "kestrel: %s\n", error.c_str());
        return refused;
    }
    if (width == 0) return 0;
    app_settings.screen_width = width;
    app_settings.screen_height = height;
    app_settings.free_size = true;
    return 0;
}

// The demo's length, counted ahead; 0 when scene A would never end.
int32_t DemoFrames() {
    // A count of 0 for scene A gives 0 for the whole, whatever scene B counts: 300 and 200 give
    // 500, but 0 and 200 give 0.
    const DemoLength length = CountDemoFrames();
    return length.scene_a_frames > 0 ? length.scene_a_frames + length.scene_b_frames : 0;
}

}  // namespace

// Destroy only queues the quit message, so the loop ends on a later pass and the current one still
// draws its frame.
int32_t DemoWindowProc(AppMessage message, int32_t /*code*/) {
    if (message == AppMessage::kDestroy) PostAppMessage(AppMessage::kQuit, 0);
    return 0;
}

int AppStart(const char* command_line, Platform* platform) {
    const char* line = command_line ? command_line : "";
    app_run = AppRun{};
    app_settings = AppSettings{};
    debug_options = DebugOptions{};  // scene B turns switches off; a second run starts afresh
    frame_clock = FrameClock{};
    frame_stats = FrameStats{};
    pacing_stats = PacingStats{};
    ClearAppMessages();

    std::string error;
    if (!ParseRunOptions(line, &app_run.options, &error)) {
        std::fprintf(stderr, "kestrel: %s (see --help)\n", error.c_str());
        return 2;
    }
    const RunOptions& options = app_run.options;
    if (options.print_help) {
        std::printf("%s\n\n%s", kHelpText, kExtraHelpText);
        return 0;
    }
    engine_choice.threads = options.threads > 0 ? options.threads : AvailableCores();
    ChooseEnginePath(options.scalar);
    data_dir = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
    float_mode_choice =
        options.float_nearest ? FloatModeChoice::kNearest : FloatModeChoice::kTruncate;

    // A null platform is chosen here, after parsing, because the choice depends on the options. It
    // is then made current so that AppLoopPass and AppFinish can reach it.
    if (!platform) platform = HostPlatform(options);
    SetCurrentPlatform(platform);

    // Headless runs and recordings have no screen to fill, so nothing to ask.
    if (ReadCommandLine(line, platform, !options.headless) == CommandLineAction::kHelpShown) {
        return 0;
    }
    // Nothing plays the sound of a headless run; a recording takes it from the
    // soundtrack file unless -ns.
    if (options.headless && options.record_path.empty()) app_settings.no_sound = true;
    WarnAboutUnmatchedWords(options.other_words);
    if (const int refused = ChooseFreeSize(options, platform); refused != 0) return refused;
    app_settings.fixed_text_layout = options.fixed_layout;
    // Without its data the demo would play black to the end: say so and stop.
    const std::string missing_data = DescribeMissingData();
    if (!missing_data.empty()) {
        platform->ShowMessageBox(missing_data.c_str(), kWindowTitle, MessageBoxKind::kOkError);
        return 1;
    }
    // The demo's length is counted only for a recording; other runs pass 0. From here on, a
    // failing start has to cancel the capture.
    if (!StartRunCapture(CaptureRequestOf(options),
                         options.record_path.empty() ? 0 : DemoFrames())) {
        return 1;
    }

    if (!platform->OpenWindow(kWindowTitle, app_settings.screen_width, app_settings.screen_height,
                              app_settings.windowed != 0)) {
        std::fprintf(stderr, "kestrel: %s\n", platform->LastError());
        CancelRunCapture();
        return 1;
    }
    const OutputGeometry geometry = platform->Geometry();
    // In a window the centre is that of the desktop, so 1920 x 1080 gives 960, 540. Otherwise it
    // is that of the picture, so 640 x 480 gives 320, 240, with no client offset.
    if (app_settings.windowed) {
        app_settings.client_offset_x = geometry.client_offset_x;
        app_settings.client_offset_y = geometry.client_offset_y;
        app_settings.screen_center_x = geometry.desktop_width / 2;
        app_settings.screen_center_y = geometry.desktop_height / 2;
    } else {
        app_settings.client_offset_x = 0;
        app_settings.client_offset_y = 0;
        app_settings.screen_center_x = app_settings.screen_width / 2;
        app_settings.screen_center_y = app_settings.screen_height / 2;
    }
    if (options.verbose) std::printf("output: %s\n", platform->Describe().c_str());
    pacing_stats.on = options.verbose;

    DemoInit();
    return kAppKeepRunning;
}

bool AppLoopPass() {
    const int32_t limit = app_run.options.frame_limit;
    // Tested before drawing: a limit of 0 draws nothing, and a negative limit never ends the run.
    if (limit >= 0 && frame_stats.frames >= limit) {
        app_run.exit_code = 0;  // as if the quit message had come
        return false;
    }
    // Platform events become the shell's messages: a close request is the
    // window's destroy. Draining them also keeps the keyboard state current.
    if (Platform* platform = CurrentPlatform()) {
        for (PlatformEvent event = platform->PollEvent(); event != PlatformEvent::kNone;
             event = platform->PollEvent()) {
            if (event == PlatformEvent::kQuit) PostAppMessage(AppMessage::kDestroy);
        }
    }
    AppMessage message = AppMessage::kNone;
    int32_t code = 0;
    // One message is taken per pass; the rest wait for later passes.
    if (PeekAppMessage(&message, &code)) {
        if (message == AppMessage::kQuit) {
            app_run.exit_code = code;
            return false;
        }
        DemoWindowProc(message, code);
    }
    BeforeCapturedFrame();
    DemoFrame();
    const bool go_on = AfterCapturedFrame();
    // Runs even when the capture has asked to stop, so a shot of the last frame is still taken.
    TakeShots();
    return go_on;
}

int AppFinish() {
    if (pacing_stats.on) PrintPacingReport();
    DemoShutdown();
    if (Platform* platform = CurrentPlatform()) platform->CloseWindow();
    for (const ShotRequest& shot : app_run.options.shots) {
        // Catches requests the run never reached, such as frame 500 in a run that ended at 300.
        if (shot.frame > frame_stats.frames) {
            std::fprintf(stderr, "kestrel: the run ended before frame %d; %s not written\n",
                         shot.frame, shot.path.c_str());
            app_run.shot_failed = true;
        }
    }
    const int capture_code = FinishRunCapture();
    if (app_run.options.headless) {
        std::printf("frames: %d (scene A: %d, scene B: %d)\n", frame_stats.frames,
                    frame_stats.scene_a_frames, frame_stats.scene_b_frames);
    }
    std::fflush(stdout);
    // A capture failure outranks a failed shot, which in turn outranks the code from the quit
    // message.
    if (capture_code != 0) return capture_code;
    return app_run.shot_failed ? 1 : app_run.exit_code;
}

int AppMain(const char* command_line) {
    const int start = AppStart(command_line, nullptr);
    // AppFinish is skipped here because DemoInit has not run and there is nothing for DemoShutdown
    // to undo.
    if (start != kAppKeepRunning) return start;
    while (AppLoopPass()) {
    }
    return AppFinish();
}

/*
 * Runs the application shell on a headless platform with a scripted demo and checks when a run
 * ends, how many frames it presents and which exit code it gives. Some tests step the loop
 * themselves through Start, AppLoopPass and Finish, with lambdas in fake_demo acting from inside a
 * frame. Others call AppMain with a whole command line and judge the captured output, the exit
 * code and the PNG files written. A test that starts several runs must finish one before starting
 * the next, since settings, statistics and scene index are process-wide.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "app_fixture.h"
#include "core/data_path.h"

namespace {

using AppLoop = ShellTest;

TEST_F(AppLoop, EachPassHandlesOneMessageAndRunsOneFrame) {
    Start("-w -ns");
    PostAppMessage(AppMessage::kPaint);
    PostAppMessage(AppMessage::kPaint);
    PostAppMessage(AppMessage::kDestroy);
    // paint, paint, destroy (which posts quit): three frames, then the quit ends it.
    for (int pass = 1; pass <= 3; ++pass) {
        ASSERT_TRUE(AppLoopPass());
        EXPECT_EQ(frame_stats.frames, pass);
        EXPECT_EQ(platform_.presented_frames(), pass);
    }
    // The pass that takes the quit returns false without running a frame, so the count stays at 3.
    EXPECT_FALSE(AppLoopPass());
    EXPECT_EQ(frame_stats.frames, 3);
    EXPECT_EQ(Finish(), 0);
}

// The demo reads the layout choice from the settings it starts with.
TEST_F(AppLoop, TheLayoutOptionReachesTheDemoSettings) {
    Start("-w -ns -resolution=320x240 -layout=fixed");
    EXPECT_TRUE(app_settings.fixed_text_layout);
    EXPECT_EQ(Finish(), 0);
    Start("-w -ns -resolution=320x240");
    // The second command line leaves the option out, so a value kept from the first run would show
    // here.
    EXPECT_FALSE(app_settings.fixed_text_layout);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(AppLoop, TheQuitMessageCarriesTheExitCode) {
    Start("-w -ns");
    // The quit is queued before the first pass, so no frame runs, and its argument 7 comes back
    // from AppFinish.
    PostAppMessage(AppMessage::kQuit, 7);
    EXPECT_FALSE(AppLoopPass());
    EXPECT_EQ(frame_stats.frames, 0);
    EXPECT_EQ(Finish(), 7);
}

TEST_F(AppLoop, EscapeEndsTheRunAfterExactlyOneMoreFrame) {
    for (const int pressed_in_frame : {1, 5}) {
        Start("-w -ns");
        // platform_ serves both rounds and its counter is not reset here, so the frames of this
        // round are taken as a difference.
        const int32_t presented_before = platform_.presented_frames();
        fake_demo.scene_a = [&] {
            // The frame counter already includes the running frame. Escape pressed in frame 1
            // therefore gives 2 frames in all, and in frame 5 it gives 6.
            if (frame_stats.frames == pressed_in_frame) platform_.SetEscapeDown(true);
        };
        EXPECT_EQ(RunToEnd(), pressed_in_frame + 1);
        EXPECT_EQ(frame_stats.frames, pressed_in_frame + 1);
        EXPECT_EQ(platform_.presented_frames() - presented_before, pressed_in_frame + 1);
        EXPECT_EQ(Finish(), 0);
        // The key is released so that it is not still held when the next round starts.
        platform_.SetEscapeDown(false);
    }
}

TEST_F(AppLoop, ClosingTheOutputEndsTheRunInTheSamePass) {
    Start("-w -ns");
    EXPECT_TRUE(AppLoopPass());
    EXPECT_TRUE(AppLoopPass());
    platform_.PostQuitEvent();  // destroy, answered by quit, still one frame
    EXPECT_TRUE(AppLoopPass());
    EXPECT_FALSE(AppLoopPass());
    EXPECT_EQ(frame_stats.frames, 3);
    EXPECT_EQ(Finish(), 0);
}

TEST_F(AppLoop, FramesOptionEndsAsIfQuitHadCome) {
    Start("-w -ns -frames=4");
    PostAppMessage(AppMessage::kDestroy);  // would end after two frames; the limit does not wait
    fake_demo.scene_a = [] {
        // Pass 1 handles the destroy, which queues the quit, and then runs frame 1. This paint
        // lands behind that quit, so pass 2 ends the run.
        if (frame_stats.frames == 1) PostAppMessage(AppMessage::kPaint);
    };
    EXPECT_EQ(RunToEnd(), 1);  // destroy -> quit: ends after one frame, before the limit
    EXPECT_EQ(Finish(), 0);

    // The hook is still set, but its extra paint does not alter the count: a pass that handles a
    // paint runs a frame as well, so the limit gives four passes and four frames.
    Start("-w -ns -frames=4");
    EXPECT_EQ(RunToEnd(), 4);
    EXPECT_EQ(frame_stats.frames, 4);
    EXPECT_EQ(Finish(), 0);
}

// A host that plays the demo again in one process (the browser page) gets a
// fresh run: scene B's late switch to corner points does not carry over.
TEST_F(AppLoop, ASecondRunStartsWithTheDefaultSwitches) {
    Start("-w -ns -frames=3");
    fake_demo.scene_a = [] { debug_options.draw_faces = 0; };
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(Finish(), 0);
    fake_demo.scene_a = nullptr;
    Start("-w -ns -frames=3");
    // Checked before any pass, so this is the value the second start left, not one changed by a
    // frame.
    EXPECT_EQ(debug_options.draw_faces, DebugOptions{}.draw_faces);
    EXPECT_EQ(frame_stats.frames, 0);
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(Finish(), 0);
}

// Scene A moves the index on in its third frame, so frame 4 is scene B's first. Scene B posts the
// quit in its fifth frame, the eighth overall, and the following pass ends the loop: 3 + 5 = 8.
TEST_F(AppLoop, SceneBEndsTheDemoByPostingQuit) {
    Start("-w -ns");
    fake_demo.scene_a = [] {
        if (frame_stats.frames == 3) scene_index += 1;
    };
    fake_demo.scene_b = [] {
        if (frame_stats.scene_b_frames == 5) PostAppMessage(AppMessage::kQuit, 0);
    };
    EXPECT_EQ(RunToEnd(), 8);
    EXPECT_EQ(frame_stats.scene_a_frames, 3);
    EXPECT_EQ(frame_stats.scene_b_frames, 5);
    // Read before Finish, so it covers the loop alone.
    EXPECT_EQ(fake_demo.stop_calls, 0);
    EXPECT_EQ(Finish(), 0);
    EXPECT_FALSE(platform_.window_open());
}

TEST_F(AppLoop, HeadlessRunReportsItsFrames) {
    fake_demo.scene_a = [] {
        // The switch takes effect from the next frame, so of the five frames two belong to scene A
        // and three to scene B.
        if (frame_stats.frames == 2) scene_index = 1;
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = AppMain("-headless -w -ns -frames=5");
    const std::string out = testing::internal::GetCapturedStdout();
    // stderr is captured and dropped, so the exact comparison below concerns stdout alone.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "frames: 5 (scene A: 2, scene B: 3)\n");
    EXPECT_EQ(fake_demo.init_calls, 1);
}

TEST_F(AppLoop, BadOptionsAndHelpExitAtOnce) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A malformed value gives exit code 2 and is named on stderr, while help gives 0 and goes to
    // stdout. Neither path initializes the demo.
    EXPECT_EQ(AppMain("-headless -frames=ten"), 2);
    EXPECT_EQ(AppMain("--help"), 0);
    EXPECT_EQ(AppMain("-headless -h"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("-frames=ten"), std::string::npos) << err;
    EXPECT_NE(out.find("Help. You can use args:"), std::string::npos) << out;
    EXPECT_NE(out.find("-headless"), std::string::npos) << out;
    EXPECT_EQ(fake_demo.init_calls, 0);
}

TEST_F(AppLoop, MissingDataIsToldOnceAndFailsBeforeTheWindowOpens) {
    fake_demo.missing_data = "The data folder /nowhere does not exist";
    // AppStart is called directly because Start asserts that the loop is wanted. running_ stays
    // false, so TearDown does not call AppFinish for a run that never began.
    EXPECT_EQ(AppStart("-w -ns -data=/nowhere", &platform_), 1);
    ASSERT_EQ(platform_.message_boxes().size(), 1u);
    EXPECT_EQ(platform_.message_boxes()[0].text, fake_demo.missing_data);
    EXPECT_EQ(platform_.message_boxes()[0].caption, kWindowTitle);
    EXPECT_EQ(platform_.message_boxes()[0].kind, MessageBoxKind::kOkError);
    EXPECT_FALSE(platform_.window_open());
    EXPECT_EQ(fake_demo.init_calls, 0);
}

// A fresh directory under /tmp that lives as long as the object and is removed with its contents.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char name[] = "/tmp/kestrel-app-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Reads an 8-bit RGB PNG.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with the version set before the read
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be chosen before the size is computed, since PNG_IMAGE_SIZE depends on it:
    // 320 x 240 at three bytes a pixel is 230400 bytes.
    image.format = PNG_FORMAT_RGB;
    rgb->resize(PNG_IMAGE_SIZE(image));
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // A row stride of 0 means tightly packed rows, which lets callers walk the buffer in steps of
    // three.
    return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

TEST_F(AppLoop, ShotsSaveTheFramePresentedAsTheNthFrame) {
    TempDir dir;
    // Frame n (from 1) is filled with colour n - 1 of this table.
    static const uint16_t kColors[] = {0xF800, 0x07E0, 0x001F, 0x8410};
    fake_demo.scene_a = [] {
        // The counter is already 1 in the first frame, hence the minus one: frame 2 gets 0x07E0
        // and frame 4 gets 0x8410.
        FillSurface(display_state.back_surface, kColors[(frame_stats.frames - 1) % 4], nullptr);
    };
    const std::string a = dir.path() + "/two.png";
    const std::string b = dir.path() + "/four.png";
    const std::string line =
        "-headless -w -ns -resolution=320x240 -frames=4 -shot=2:" + a + " -shot=4:" + b;
    testing::internal::CaptureStdout();
    EXPECT_EQ(AppMain(line.c_str()), 0);
    testing::internal::GetCapturedStdout();

    // The RGB565 channels widen to 8 bits by repeating their top bits. 0x8410 holds 16, 32 and 16:
    // 16 becomes 128 + 4 = 132, and 32 becomes 128 + 2 = 130.
    const struct {
        std::string path;
        uint8_t r, g, b;
    } expected[] = {{a, 0, 255, 0}, {b, 132, 130, 132}};
    for (const auto& e : expected) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(ReadPng(e.path, &width, &height, &rgb)) << e.path;
        EXPECT_EQ(width, 320);
        EXPECT_EQ(height, 240);
        for (size_t i = 0; i < rgb.size(); i += 3) {
            // ASSERT stops at the first wrong pixel instead of reporting up to 76800 of them.
            ASSERT_EQ(rgb[i], e.r) << e.path;
            ASSERT_EQ(rgb[i + 1], e.g) << e.path;
            ASSERT_EQ(rgb[i + 2], e.b) << e.path;
        }
    }
}

TEST_F(AppLoop, AShotThatCannotBeTakenFailsTheRun) {
    TempDir dir;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Frame 3 never comes in a two-frame run, so the shot stays untaken and the exit code is 1.
    const std::string late = "-headless -w -ns -frames=2 -shot=3:" + dir.path() + "/late.png";
    EXPECT_EQ(AppMain(late.c_str()), 1);
    // Here the frame does come, but the folder "no" does not exist, so the file cannot be written.
    const std::string nowhere = "-headless -w -ns -frames=2 -shot=1:" + dir.path() + "/no/such.png";
    EXPECT_EQ(AppMain(nowhere.c_str()), 1);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("late.png"), std::string::npos) << err;
    EXPECT_NE(err.find("such.png"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/late.png"));
}

TEST_F(AppLoop, DataDirectoryComesFromTheOptionOrTheDefaultLookup) {
    Start("-w -ns -data=/srv/kestrel-data");
    EXPECT_EQ(data_dir, "/srv/kestrel-data");
    // The leading ./data is replaced by the chosen directory; a path without it passes through
    // unchanged.
    EXPECT_EQ(DataPath("./data/3d/stay-01.cob"), "/srv/kestrel-data/3d/stay-01.cob");
    EXPECT_EQ(DataPath("other/file"), "other/file");
    Finish();

    TempDir dir;
    const std::filesystem::path old_cwd = std::filesystem::current_path();
    // The new directory is empty, so ./data is missing until the test creates it.
    std::filesystem::current_path(dir.path());
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    // Whether a data folder lies beside the executable depends on the build, so the expected
    // answer is worked out at run time.
    const std::string without = std::filesystem::is_directory(beside) ? beside.string() : "./data";
    EXPECT_EQ(DefaultDataDir(), without);
    std::filesystem::create_directory("data");
    // A data folder in the working directory now wins, even if one lies beside the executable.
    EXPECT_EQ(DefaultDataDir(), "./data");
    // Restored before dir is destroyed, so the process is not left in a deleted directory.
    std::filesystem::current_path(old_cwd);
}

}  // namespace

/*
 * Exercises the SDL platform layer's clock, audio and window output through its public calls. The
 * audio path runs end to end: a generated WAV file is played through SDL's disk driver, whose
 * output file is read back and searched for its loudest sample. Audio drivers are chosen through
 * environment variables, which the whole test process shares, so they are set before a device
 * opens and cleared at the end of the test. The window tests compare the fitted picture rectangle
 * with figures worked out for a 1280 x 1024 screen, and are skipped unless the environment says
 * that screen is there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace {

// Owns a fresh directory for the lifetime of the object. Declare it before the platform that
// writes into it: locals are destroyed in reverse order, so the platform goes first and the
// directory after it.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so the name must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/kestrel-platform-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempDir() {
        // With an error_code, a failed removal is reported in ec instead of thrown, which matters
        // in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes the low 16 bits of v, low byte first as WAV requires, whatever the host's byte order:
// 0x1234 goes out as 34 12. Higher bits are masked off.
void Put16(std::ofstream& out, uint32_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One second of a 440 Hz tone, 16-bit stereo at 44100 Hz.
void WriteToneWav(const std::string& path) {
    constexpr uint32_t kRate = 44100, kFrames = 44100;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for the WAVE tag, 24 for the
    // format chunk and 8 for the data chunk's header make 36, plus 4 bytes per stereo frame, so 36
    // + 176400 = 176436.
    Put32(out, 36 + kFrames * 4);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format 1 is plain PCM. The fields after it must agree with each other: 2 channels of 2 bytes
    // make a 4-byte frame, and 44100 frames of 4 bytes make 176400 bytes a second.
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, kRate);
    Put32(out, kRate * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, kFrames * 4);
    for (uint32_t i = 0; i < kFrames; ++i) {
        // The 2.0 makes the whole product floating point. At i = 25 the phase is about 1.567
        // radians, close to a quarter turn, so the sample comes to 11999, near the peak of 12000.
        const auto s = static_cast<int16_t>(12000.0 * std::sin(i * 2.0 * M_PI * 440.0 / kRate));
        // The cast to unsigned keeps the bit pattern of negative samples: -1 is written as FF FF.
        // The same value goes to the left and right channels.
        Put16(out, static_cast<uint16_t>(s));
        Put16(out, static_cast<uint16_t>(s));
    }
}

// The loudest sample SDL's disk driver has written so far.
int PeakOf(const std::string& path) {
    // A file that does not exist yet fails the first read and gives a peak of 0, so this can be
    // polled before the driver has written anything. Samples are widened to int before abs, since
    // 32768 does not fit in 16 bits.
    std::ifstream in(path, std::ios::binary);
    int peak = 0;
    int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

// The disk driver writes the mixed output to a file, so the test can hear it.
// The pacing loop as the frame loop runs it: read the counter, wait a tick.
// One wait sleeps through most of the frame (the rest is spun); the loop ends
// on the mark, never before; a target behind the counter, or one wrapped far
// ahead, is not slept for.
TEST(SdlClock, PacedWaitSleepsMostOfTheFrameAndEndsOnTheMark) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    SdlPlatform platform;
    constexpr uint32_t kWaitMs = 25;
    for (int i = 0; i < 4; ++i) {
        const uint32_t start = platform.TickCount();
        const auto slept_from = steady_clock::now();
        platform.WaitTick(start + kWaitMs);
        // Checks the single wait above: it must take at least 15 of the 25 ms, which leaves up to
        // 10 ms for the loop below.
        EXPECT_GE(steady_clock::now() - slept_from, milliseconds(kWaitMs - 10));
        uint32_t now = platform.TickCount();
        // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to
        // 0x00000009 is still 25.
        while (now - start < kWaitMs) {
            platform.WaitTick(start + kWaitMs);
            now = platform.TickCount();
        }
        EXPECT_GE(now - start, kWaitMs);
    }
    const auto before = steady_clock::now();
    platform.WaitTick(platform.TickCount() - 1);
    // Half the counter's range ahead is about 24.9 days in milliseconds, so sleeping for it would
    // hang the test. The 500 ms limit below covers both calls together.
    platform.WaitTick(platform.TickCount() + 0x80000000u);
    EXPECT_LT(steady_clock::now() - before, milliseconds(500));
}

TEST(SdlAudio, MusicFilePlaysThroughTheOpenedDevice) {
    TempDir dir;
    const std::string tone = dir.File("tone.wav");
    const std::string heard = dir.File("out.raw");
    WriteToneWav(tone);
    // SDL reads these variables when its audio starts, so they must be set before OpenAudio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    SdlPlatform platform;
    EXPECT_FALSE(platform.PlayMusicFile(tone.c_str()));  // nothing open yet
    ASSERT_TRUE(platform.OpenAudio(44100));
    // A file that cannot be loaded must leave the device usable, as the next line plays the tone
    // on it.
    EXPECT_FALSE(platform.PlayMusicFile(dir.File("missing.mp3").c_str()));
    ASSERT_TRUE(platform.PlayMusicFile(tone.c_str()));
    // The driver writes in real time; wait (generously) until the tone shows up.
    int peak = 0;
    // Gives up after 500 waits of 20 ms, about 10 seconds. The threshold of 6000 is half the
    // tone's amplitude, so the output may be somewhat quieter than the source and still count.
    for (int i = 0; i < 500 && peak < 6000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        peak = PeakOf(heard);
    }
    platform.StopMusic();
    platform.CloseAudio();
    EXPECT_GE(peak, 6000);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

TEST(SdlAudio, SilentDeviceOpensWhateverTheUserAskedFor) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlPlatform platform;
    EXPECT_FALSE(platform.OpenAudio(44100));
    // The same platform object must recover from the failed open, with the unusable driver name
    // still in the environment.
    EXPECT_TRUE(platform.OpenSilentAudio(44100));
    platform.CloseAudio();
    unsetenv("SDL_AUDIODRIVER");
}

// The window tests need an X server; tests/platform/sdl_window_test.sh runs
// them inside Xvfb (1280 x 1024) with KESTREL_XVFB_TEST=1.
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so no window is opened on a machine
        // without the X server.
        if (!std::getenv("KESTREL_XVFB_TEST")) GTEST_SKIP() << "runs only inside Xvfb";
    }
};

TEST_F(SdlWindow, WindowedClientAreaIsThePictureSize) {
    const int sizes[][2] = {{640, 480}, {320, 240}, {1280, 800}};
    for (const auto& size : sizes) {
        SdlPlatform platform;
        ASSERT_TRUE(platform.OpenWindow("Kestrel test", size[0], size[1], true))
            << platform.LastError();
        int w = 0, h = 0;
        platform.ClientSize(&w, &h);
        EXPECT_EQ(w, size[0]);
        EXPECT_EQ(h, size[1]);
        const SdlPlatform::PictureRect picture = platform.FitPicture();
        EXPECT_EQ(picture.w, size[0]);
        EXPECT_EQ(picture.h, size[1]);
        EXPECT_EQ(platform.Geometry().desktop_width, 1280);
        EXPECT_EQ(platform.Geometry().desktop_height, 1024);
        std::vector<uint16_t> frame(static_cast<size_t>(size[0] * size[1]), 0xF800);
        EXPECT_TRUE(platform.Present(frame.data(), size[0] * 2, size[0], size[1]));
        // The row pitch is unchanged but the width is halved: a frame that differs in size from
        // the opened picture must be refused.
        EXPECT_FALSE(platform.Present(frame.data(), size[0] * 2, size[0] / 2, size[1]));
        platform.CloseWindow();
        EXPECT_FALSE(platform.Present(frame.data(), size[0] * 2, size[0], size[1]));
    }
}

TEST_F(SdlWindow, FullScreenScalesWithTheAspectKept) {
    // The scale is the smaller of the two screen-to-picture ratios, and the rest is split evenly
    // into bars. For 640 x 480 that is min(1280 / 640, 1024 / 480) = 2, giving 1280 x 960 with y =
    // (1024 - 960) / 2 = 32. The 1280 x 800 picture stays at scale 1 with y = 112.
    const struct {
        int width, height;
        SdlPlatform::PictureRect picture;
    } cases[] = {
        {640, 480, {0, 32, 1280, 960}},
        {320, 240, {0, 32, 1280, 960}},
        {1280, 800, {0, 112, 1280, 800}},
    };
    for (const auto& c : cases) {
        SdlPlatform platform;
        ASSERT_TRUE(platform.OpenWindow("Kestrel test", c.width, c.height, false))
            << platform.LastError();
        const SdlPlatform::PictureRect picture = platform.FitPicture();
        EXPECT_EQ(picture.x, c.picture.x) << c.width;
        EXPECT_EQ(picture.y, c.picture.y) << c.width;
        EXPECT_EQ(picture.w, c.picture.w) << c.width;
        EXPECT_EQ(picture.h, c.picture.h) << c.width;
        EXPECT_EQ(platform.Geometry().client_offset_x, 0);
        std::vector<uint16_t> frame(static_cast<size_t>(c.width * c.height), 0x07E0);
        EXPECT_TRUE(platform.Present(frame.data(), c.width * 2, c.width, c.height));
        platform.WarpCursor(c.width / 2, c.height / 2);
    }
}

// A resized window shows the picture as large as fits, its shape kept.
TEST_F(SdlWindow, ResizedWindowKeepsThePicturesShape) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.OpenWindow("Kestrel test", 320, 240, true)) << platform.LastError();
    // The picture stays 320 x 240 while the window changes. In 800 x 300 the height limits the
    // scale to 1.25, so the picture is 400 x 300 at x = (800 - 400) / 2 = 200; in 400 x 600 the
    // width gives the same scale, and y = 150.
    const struct {
        int width, height;
        SdlPlatform::PictureRect picture;
    } cases[] = {{800, 300, {200, 0, 400, 300}},
                 {400, 600, {0, 150, 400, 300}},
                 {640, 480, {0, 0, 640, 480}}};
    std::vector<uint16_t> frame(320 * 240, 0x001F);
    for (const auto& c : cases) {
        platform.SetClientSize(c.width, c.height);
        // Drains the events the resize caused before measuring, with a cap so that a steady stream
        // of them cannot hang the test.
        for (int i = 0; i < 100 && platform.PollEvent() != PlatformEvent::kNone; ++i) {
        }
        int w = 0, h = 0;
        platform.ClientSize(&w, &h);
        // Stops here if the window did not take the size, since the expected rectangles hold for
        // that size alone.
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        const SdlPlatform::PictureRect picture = platform.FitPicture();
        EXPECT_EQ(picture.x, c.picture.x) << c.width;
        EXPECT_EQ(picture.y, c.picture.y) << c.width;
        EXPECT_EQ(picture.w, c.picture.w) << c.width;
        EXPECT_EQ(picture.h, c.picture.h) << c.width;
        EXPECT_TRUE(platform.Present(frame.data(), 320 * 2, 320, 240));
    }
}

// The desktop is measured before any output opens: Xvfb's whole screen, and
// less for a window's client area; full screen at that size shows the
// picture pixel for pixel.
TEST_F(SdlWindow, DesktopIsMeasuredAndFilledPixelForPixel) {
    SdlPlatform platform;
    DesktopArea desktop;
    ASSERT_TRUE(platform.MeasureDesktop(&desktop)) << platform.LastError();
    EXPECT_EQ(desktop.width, 1280);
    EXPECT_EQ(desktop.height, 1024);
    EXPECT_GT(desktop.window_width, 0);
    EXPECT_LT(desktop.window_width, 1280);
    EXPECT_LT(desktop.window_height, 1024);
    ASSERT_TRUE(platform.OpenWindow("Kestrel test", 1280, 1024, false)) << platform.LastError();
    const SdlPlatform::PictureRect picture = platform.FitPicture();
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_EQ(picture.w, 1280);
    EXPECT_EQ(picture.h, 1024);
}

TEST_F(SdlWindow, PollClockAndKeyboard) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.OpenWindow("Kestrel test", 320, 240, true)) << platform.LastError();
    int events = 0;
    while (platform.PollEvent() != PlatformEvent::kNone && events < 10000) ++events;
    // Reaching the cap would mean that the queue never reported itself empty.
    EXPECT_LT(events, 10000);
    EXPECT_FALSE(platform.IsEscapeDown());
    const uint32_t a = platform.TickCount();
    const uint32_t b = platform.TickCount();
    EXPECT_LE(a, b);
    // These four calls have no result to check; the test asks that they return, in both
    // directions, with a window open.
    platform.ShowCursor(false);
    platform.ShowCursor(true);
    platform.EnableScreenSaver(false);
    platform.EnableScreenSaver(true);
}

}  // namespace

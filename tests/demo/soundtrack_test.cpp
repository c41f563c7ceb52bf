/*
 * Runs StartSoundtrack and StopSoundtrack against a recording platform and compares the order of
 * the audio calls they make. The fixture swaps in that platform and a made-up data directory, then
 * puts both back. One test follows a working device from open to close; the other has a device
 * that fails to open, where a message box appears and playback goes on through a silent one.
 */
#include "demo/soundtrack.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_path.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo_fixture.h"
#include "platform/platform.h"

namespace {

class SoundtrackTest : public testing::Test {
protected:
    void SetUp() override {
        saved_platform_ = CurrentPlatform();
        saved_data_dir_ = data_dir;
        data_dir = "/music/here";
        platform_.SetEchoMessageBoxes(false);
        SetCurrentPlatform(&platform_);
    }
    void TearDown() override {
        // platform_ is destroyed with the fixture, so the global pointer must stop referring to it
        // first.
        SetCurrentPlatform(saved_platform_);
        data_dir = saved_data_dir_;
    }

    AudioRecorder platform_;
    Platform* saved_platform_ = nullptr;
    std::string saved_data_dir_;
};

TEST_F(SoundtrackTest, PlaysFromTheDataDirectoryUntilStopped) {
    StartSoundtrack();
    StopSoundtrack();
    StopSoundtrack();  // once is enough
    EXPECT_EQ(platform_.calls,
              (std::vector<std::string>{"open 44100", "play /music/here/sfx/soundtrack.mp3", "stop",
                                        "close"}));
    EXPECT_TRUE(platform_.message_boxes().empty());
}

TEST_F(SoundtrackTest, NoDeviceTellsTheUserAndGoesOnSilently) {
    platform_.device_works = false;
    StartSoundtrack();
    ASSERT_EQ(platform_.message_boxes().size(), 1u);
    const MessageBoxRecord& box = platform_.message_boxes()[0];
    EXPECT_EQ(box.text, "Couldn't initialize sound device...");
    EXPECT_EQ(box.caption, kWindowTitle);
    EXPECT_EQ(box.kind, MessageBoxKind::kOk);
    EXPECT_EQ(platform_.calls, (std::vector<std::string>{"open 44100", "silent 44100",
                                                         "play /music/here/sfx/soundtrack.mp3"}));
    // Stops while platform_ still exists, so no playback outlives the recorder.
    StopSoundtrack();
}

}  // namespace

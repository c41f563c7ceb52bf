/*
 * Starts and stops the music through the current platform. One flag carries the open state from
 * start to stop, so a stop without a start, or a second stop, does nothing.
 */
#include "demo/soundtrack.h"

#include <cstdio>
#include <string>

#include "core/data_path.h"
#include "core/settings.h"
#include "demo/demo.h"
#include "demo/float_mode.h"
#include "platform/platform.h"

namespace {

bool audio_open = false;

}  // namespace

void StartSoundtrack() {
    Platform* platform = CurrentPlatform();
    if (!platform) return;
    // The audio threads start here; they decode in the default float mode,
    // not in the demo's truncating one.
    DefaultFloatModeScope default_mode;
    if (!platform->OpenAudio(kSoundtrackFrequency)) {
        platform->ShowMessageBox(kNoSoundDeviceText, kWindowTitle, MessageBoxKind::kOk);
        platform->OpenSilentAudio(kSoundtrackFrequency);
    }
    // Set even when the file below does not play, so that StopSoundtrack still closes the device.
    audio_open = true;
    const std::string path = DataPath(kSoundtrackPath);
    if (!platform->PlayMusicFile(path.c_str())) {
        std::fprintf(stderr, "%s: cannot play the soundtrack; running silent\n", path.c_str());
    }
}

void StopSoundtrack() {
    Platform* platform = CurrentPlatform();
    if (!platform || !audio_open) return;
    DefaultFloatModeScope default_mode;
    // The music is stopped while its device is still open.
    platform->StopMusic();
    platform->CloseAudio();
    audio_open = false;
}

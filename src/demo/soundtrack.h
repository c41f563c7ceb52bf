// The soundtrack: one MP3 played from the end of the start-up to shutdown.
#pragma once

inline constexpr int kSoundtrackFrequency = 44100;
inline constexpr char kSoundtrackPath[] = "./data/sfx/soundtrack.mp3";
inline constexpr char kNoSoundDeviceText[] = "Couldn't initialize sound device...";

// Opens the default audio device (or, after telling the user, a silent one)
// and starts the music. Not called with -ns.
void StartSoundtrack();

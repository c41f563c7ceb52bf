// The demo itself: start-up, the two scenes and the sound stop at shutdown.
#pragma once

int DemoInit();
void RunSceneA();
void RunSceneB();
// Stops the soundtrack and releases the audio device (unless -ns).
void StopSoundtrack();

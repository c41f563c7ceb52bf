// The demo itself: start-up, the two scenes and the sound stop at shutdown.
#pragma once

#include <cstdint>
#include <string>

// Scene B draws only the corners of the faces from this many frames after its
// first.
inline constexpr int32_t kCornerPointsAfter = 1800;

int DemoInit();
void RunSceneA();
void RunSceneB();
// Stops the soundtrack and releases the audio device (unless -ns).
void StopSoundtrack();

// Empty when data_dir holds every file the demo opens by name (the soundtrack
// only when the sound is on); else one line naming the folder and the first
// files it lacks. Damaged files are the loaders' business, not this check's.
std::string DescribeMissingData();

struct DemoLength {
    int32_t scene_a_frames;  // 0: scene A's track never passes its last key
    int32_t scene_b_frames;
};
// The frames the demo runs from the first to the quit, counted before it
// starts: scene A's follower run over its track and scene B's texts run,
// both without drawing. Leaves the demo's state as it found it.
DemoLength CountDemoFrames();

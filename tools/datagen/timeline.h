// The demo's timeline in frames at 40 per second, as the picture plays it on a
// machine that keeps the pace. The music places its sections on these moments.
#pragma once

namespace timeline {

inline constexpr int kFramesPerSecond = 40;

// Scene A: the light fade-in under the title lasts 643 frames; the scene ends
// on the frame on which the camera-track follower passes key 31. The track
// generator checks that its track gives exactly this many frames.
inline constexpr int kLightFadeFrames = 643;
inline constexpr int kSceneAFrames = 1921;
// Scene A, counted from its first frame (frame 0): the camera rises out of
// the top of the box on this frame and is back inside from the second one on,
// both times looking straight down on fields drawn on either side of the
// wall, so the picture shows no change there. The generator checks both.
inline constexpr int kSceneAOutsideStart = 645;
inline constexpr int kSceneAOutsideEnd = 1381;

// Scene B, counted from its first frame (frame 0).
inline constexpr int kIntroLinesFrames = 270;    // then the greeting columns fall
inline constexpr int kScrollerStart = 1000;      // the scroller's first frame
inline constexpr int kCornerPointsStart = 1801;  // drawing switches to corner points
// The frame on which the scroller's last page is done; the demo's last frame
// comes 61 frames later, so scene B lasts kScrollerDone + 62 frames. The music
// generator checks kScrollerDone by playing the scroller.
inline constexpr int kScrollerDone = 3906;
inline constexpr int kSceneBFrames = kScrollerDone + 62;

inline constexpr int kDemoFrames = kSceneAFrames + kSceneBFrames;

}  // namespace timeline

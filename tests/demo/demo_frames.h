// Frame counts of the demo that several tests expect, written once.
#pragma once

// Scene B: the scroller's fourth page ends on its frame 3906 (counting from 0)
// and the quit comes 61 frames later, on frame 3967.
inline constexpr int kSceneBFrames = 3968;

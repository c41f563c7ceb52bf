// Where the run is in time: the frame clock, the scene index and the frame
// counts.
#pragma once

#include <cstdint>

struct FrameClock {
    uint32_t frame_start_ticks = 0;
    int32_t frame_counter = 0;
};

inline constexpr uint32_t FRAME_PACING_MS = 25;

extern FrameClock frame_clock;
extern int32_t scene_index;

// Counted by DemoFrame for the end-of-run report; not read by the demo.
struct FrameStats {
    int32_t frames = 0;          // DemoFrame calls
    int32_t scene_a_frames = 0;  // of which scene A ran
    int32_t scene_b_frames = 0;  // of which scene B ran
};

extern FrameStats frame_stats;

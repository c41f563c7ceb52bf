/*
 * Holds the single definitions of the run's shared timing and scene state.
 */
#include "core/frame_clock.h"

FrameClock frame_clock;
int32_t scene_index = 0;
FrameStats frame_stats;

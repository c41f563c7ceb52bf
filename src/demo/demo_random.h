// The demo's own random numbers: a linear congruential generator with values
// 0 to 32767, so the greeting columns fall the same on every platform.
#pragma once

#include <cstdint>

inline constexpr int32_t kDemoRandomMax = 32767;
inline constexpr uint32_t kDemoRandomSeed = 564546;

extern uint32_t demo_random_state;

void SeedDemoRandom(uint32_t seed);
// state = state x 214013 + 2531011 (mod 2^32); value = bits 16-30 of the state.
int32_t DemoRandom();

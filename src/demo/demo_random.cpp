/*
 * Steps one shared 32-bit state, so a seed fixes the draws that follow.
 */
#include "demo/demo_random.h"

uint32_t demo_random_state = 1;

void SeedDemoRandom(uint32_t seed) { demo_random_state = seed; }

int32_t DemoRandom() {
    demo_random_state = demo_random_state * 214013u + 2531011u;
    return static_cast<int32_t>((demo_random_state >> 16) & 0x7FFF);
}

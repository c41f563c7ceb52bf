// Placeholder until the scenes exist: black frames.
#include "demo/demo.h"

int DemoInit() { return 1; }
void RunSceneA() {}
void RunSceneB() {}
void StopSoundtrack() {}

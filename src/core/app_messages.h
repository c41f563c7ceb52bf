// The shell's message queue (in place of the window system's): the Escape path
// posts destroy, the window procedure answers with quit, and scene B posts quit
// when the demo is over.
#pragma once

#include <cstdint>

enum class AppMessage { kNone, kDestroy, kQuit, kPaint };

void PostAppMessage(AppMessage message, int32_t code = 0);
// Removes the oldest pending message; false when there is none.
bool PeekAppMessage(AppMessage* message, int32_t* code);
void ClearAppMessages();

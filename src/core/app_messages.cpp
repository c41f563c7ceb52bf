#include "core/app_messages.h"

#include <deque>

namespace {

struct PendingMessage {
    AppMessage message;
    int32_t code;
};

// Few messages are ever pending at once; the queue does not grow per frame.
std::deque<PendingMessage> pending_messages;

}  // namespace

void PostAppMessage(AppMessage message, int32_t code) {
    pending_messages.push_back({message, code});
}

bool PeekAppMessage(AppMessage* message, int32_t* code) {
    if (pending_messages.empty()) return false;
    *message = pending_messages.front().message;
    *code = pending_messages.front().code;
    pending_messages.pop_front();
    return true;
}

void ClearAppMessages() { pending_messages.clear(); }

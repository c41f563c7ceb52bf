/*
 * Holds the shell's shared settings, clock and scene index, plus a first-in, first-out message
 * queue filled by PostAppMessage and drained one message at a time by PeekAppMessage.
 */
#include "app/app_state.h"

#include <deque>

AppSettings app_settings;
DebugOptions debug_options;
FrameClock frame_clock;
int32_t scene_index = 0;
std::string data_dir = "./data";

std::string DataPath(const char* path) {
    static constexpr char kPrefix[] = "./data/";
    std::string p = path ? path : "";
    // The comparison covers the 7 characters of "./data/" without the terminator. With data_dir
    // "/opt/k", "./data/a.bmp" becomes "/opt/k/a.bmp"; a null path gives an empty string.
    if (p.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return p;
    return data_dir + "/" + p.substr(sizeof kPrefix - 1);
}

const char* const kWindowTitle = "Kestrel - a flight over a floating island, by the Kestrel team";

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
    // On an empty queue both outputs keep their old values.
    if (pending_messages.empty()) return false;
    *message = pending_messages.front().message;
    *code = pending_messages.front().code;
    pending_messages.pop_front();
    return true;
}

void ClearAppMessages() { pending_messages.clear(); }

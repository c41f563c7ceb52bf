// CountDemoFrames: both timelines run ahead of the demo, without drawing.
#include "demo/demo.h"
#include "demo/demo_random.h"
#include "demo/demo_state.h"
#include "demo/float_mode.h"
#include "demo/messages.h"
#include "demo/scene_common.h"
#include "display/display.h"
#include "pipeline/camera.h"

namespace {

// Far beyond any real flight; a track that loops for ever counts as endless.
constexpr int32_t kMaxCountedFrames = 1000000;
// Scene B quits on the 61st frame after the one its scroller ends on.
constexpr int32_t kFramesAfterScroller = 61;

// Scene A: up to and including the frame on which the follower first returns
// a key past the scene's last.
int32_t CountSceneAFrames() {
    static CameraTrack track;
    track.num_keys = LoadSceneTrack(kSceneATrack, track.keys);
    Camera camera = demo_camera;
    ResetTrackFollower();
    for (int32_t frames = 1; frames <= kMaxCountedFrames; ++frames) {
        if (FollowCameraTrack(&camera, track.keys, track.num_keys) > kLastTrackKeyOfScene) {
            return frames;
        }
    }
    return 0;
}

// Scene B: its texts, with no surface to draw on, until the scroller's last page.
int32_t CountSceneBFrames() {
    message_text_state = MessageTextState{};
    scene_b_state.demo_over = false;
    display_state.back_surface = nullptr;
    SeedDemoRandom(kDemoRandomSeed);
    int32_t frames = 0;
    while (!scene_b_state.demo_over && frames < kMaxCountedFrames) {
        DrawMessageTexts();
        ++frames;
    }
    return frames + kFramesAfterScroller;
}

}  // namespace

DemoLength CountDemoFrames() {
    // The timelines step in the demo's float mode, as they do when it plays.
    const uint32_t saved_mode = GetFloatMode();
    const int32_t saved_key = track_key;
    const float saved_t = track_t;
    const MessageTextState saved_texts = message_text_state;
    const SceneBState saved_scene_b = scene_b_state;
    const uint32_t saved_random = demo_random_state;
    Surface* const saved_back = display_state.back_surface;
    SetDemoFloatMode();

    const DemoLength length{CountSceneAFrames(), CountSceneBFrames()};

    display_state.back_surface = saved_back;
    demo_random_state = saved_random;
    scene_b_state = saved_scene_b;
    message_text_state = saved_texts;
    track_t = saved_t;
    track_key = saved_key;
    SetFloatMode(saved_mode);
    return length;
}

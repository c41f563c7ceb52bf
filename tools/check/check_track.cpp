// Camera tracks: the keys, the loop length and where a scene hands over.
#include <cstdio>
#include <string>

#include "assets/load_report.h"
#include "demo/camera_track.h"
#include "demo/float_mode.h"
#include "demo/scene_common.h"
#include "file_kinds.h"
#include "math/math3d.h"
#include "pipeline/camera.h"

namespace {

// Frames of one trip round the loop and the frame (from 1) on which the
// follower first returns a key above 31, 0 when it never does. Counted as the
// demo plays: in its float mode, from key 0 at parameter 0.
void CountFrames(const CameraTrack& track, int* loop_frames, int* handover_frame) {
    Camera camera{};
    const Vector4 origin{0, 0, 0, 1};
    InitCamera(&camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    const int32_t saved_key = track_key;
    const float saved_t = track_t;
    const uint32_t saved_mode = GetFloatMode();
    SetDemoFloatMode();
    ResetTrackFollower();
    *loop_frames = 0;
    *handover_frame = 0;
    bool left_start = false;
    for (int frame = 1; frame <= 10000000; ++frame) {
        const int key = FollowCameraTrack(&camera, track.keys, track.num_keys);
        if (key > kLastTrackKeyOfScene && *handover_frame == 0) *handover_frame = frame;
        if (key != 0) left_start = true;
        if (left_start && key == 0) {
            *loop_frames = frame - 1;
            break;
        }
    }
    SetFloatMode(saved_mode);
    track_key = saved_key;
    track_t = saved_t;
}

}  // namespace

bool CheckTrackFile(const std::string& path, const CheckOptions& /*options*/,
                    std::string* summary) {
    static CameraTrack track;
    ClearLoadRefusal();
    track.num_keys = LoadCameraTrack(path.c_str(), track.keys);
    if (last_load_refusal[0] != '\0') {
        *summary = last_load_refusal;
        return false;
    }
    char text[200];
    if (track.num_keys < 3) {
        std::snprintf(text, sizeof text, "%d keys; a track needs three or more to move the camera",
                      track.num_keys);
        *summary = text;
        return false;
    }
    int loop_frames = 0;
    int handover = 0;
    CountFrames(track, &loop_frames, &handover);
    std::snprintf(text, sizeof text, "%d keys%s, %d segments, one loop of %d frames",
                  track.num_keys,
                  track.num_keys == MAX_TRACK_KEYS ? " (the most a track holds)" : "",
                  track.num_keys - 2, loop_frames);
    *summary = text;
    if (handover > 0) {
        std::snprintf(text, sizeof text, "; passes key %d on frame %d", kLastTrackKeyOfScene,
                      handover);
    } else {
        std::snprintf(text, sizeof text, "; never passes key %d", kLastTrackKeyOfScene);
    }
    *summary += text;
    return true;
}

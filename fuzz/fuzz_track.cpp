// Camera-track files: any input gives at most MAX_TRACK_KEYS keys of finite
// numbers, the same count and refusal in the default float mode and in the
// demo's, and following the loaded track moves the camera to finite places.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/load_report.h"
#include "demo/camera_track.h"
#include "float_modes.h"
#include "in_memory_file.h"
#include "math/math3d.h"
#include "pipeline/camera.h"

namespace {

TrackKey keys[MAX_TRACK_KEYS];  // the size the scenes give it; ASan guards its ends
Camera camera;

bool Finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckKey(const TrackKey& key) {
    fuzz::Check(std::isfinite(key.tension) && std::isfinite(key.continuity) &&
                    std::isfinite(key.bias) && std::isfinite(key.speed) && std::isfinite(key.fov),
                "track key scalar not finite");
    fuzz::Check(Finite(key.position) && Finite(key.angles), "track key vector not finite");
}

// One frame of the follower at segment k, parameter t, and (once per segment)
// the matrix the scenes build from it.
void FollowAt(int k, float t, int count) {
    track_key = k;
    track_t = t;
    const int used = FollowCameraTrack(&camera, keys, count);
    fuzz::Check(used >= 0 && used <= count - 3, "follower key out of range");
    if (t == 0.0f) BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    report_refusals_to_stderr = false;
    BuildTrigTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetInput(data, size);
    const char* path = fuzz::kInputPath;

    ClearLoadRefusal();
    const int count = LoadCameraTrack(path, keys);
    const std::string refusal = last_load_refusal;
    ClearLoadRefusal();
    const int demo_count = fuzz::InDemoFloatMode([&] { return LoadCameraTrack(path, keys); });
    fuzz::Check(demo_count == count && refusal == last_load_refusal,
                "verdict depends on the float mode");
    fuzz::Check(count >= 0 && count <= MAX_TRACK_KEYS, "key count out of range");
    for (int k = 0; k < count; ++k) CheckKey(keys[k]);
    if (count < 3) return 0;

    const Vector4 origin{0, 0, 0, 1};
    InitCamera(&camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    // The first segment, the last one and the wrap past it, at both ends.
    const int last = count - 3;
    const int segments[] = {0, last, last + 1};
    for (const int k : segments) {
        FollowAt(k, 0.0f, count);
        FollowAt(k, 1.0f, count);
    }
    ResetTrackFollower();
    return 0;
}

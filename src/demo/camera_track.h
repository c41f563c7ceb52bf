// Camera tracks: keys of a recorded flight, read from a .trk text file, and the
// follower that moves the camera one step per frame along a Kochanek-Bartels
// spline through three consecutive keys.
#pragma once

#include <cstdint>

#include "math/math3d.h"

struct Camera;

inline constexpr int MAX_TRACK_KEYS = 320;

struct TrackKey {
    float tension, continuity, bias;
    Vector4 position;  // world units; w unused
    Vector4 angles;    // Euler degrees; w unused
    float speed;       // segment parameter step per frame; <= 0 means 0.02
    float fov;         // as SetCameraFov takes it
};

// One scene's track: the keys and how many of them were loaded.
struct CameraTrack {
    TrackKey keys[MAX_TRACK_KEYS];
    int32_t num_keys;
};

// Follower state, shared by every track for the whole run: the second scene
// goes on from where the first one left it.
extern int32_t track_key;  // first of the three keys in use
extern float track_t;      // parameter within the current segment, 0..1

// Puts the follower back on the first key at parameter 0, as a run starts.
inline void ResetTrackFollower() {
    track_key = 0;
    track_t = 0.0f;
}

// Reads up to MAX_TRACK_KEYS keys from path into keys (the rest of the file is
// ignored); returns the number read, 0 when path is not a regular file that
// opens or the file holds a number outside the float range (the file is then
// refused with a reason).
int LoadCameraTrack(const char* path, TrackKey* keys);
// Moves the camera one frame along the track and returns track_key as used for
// this frame. With fewer than three keys the camera is left where it is.
int FollowCameraTrack(Camera* camera, const TrackKey* keys, int num_keys);
// One coordinate of the Hermite segment from p1 (t = 0) to p2 (t = 1).
float EvalTrackSpline(float p0, float p1, float p2, float bias, float continuity, float tension,
                      float t);
// True when path is a regular file that can be opened for reading.
bool FileExists(const char* path);

#include "demo/camera_track.h"

#include <cmath>
#include <cstdio>

#include "assets/data_file.h"
#include "assets/load_report.h"
#include "assets/text_parser.h"
#include "pipeline/camera.h"

int32_t track_key = 0;
float track_t = 0.0f;

namespace {

constexpr float kDefaultTrackSpeed = 0.02f;

// "b, c, t;  x, y, z;  ax, ay, az;  fov;  speed;" -- white space matches any
// run of blanks, tabs and line breaks (or none), also before a separator.
constexpr char kKeyPattern[] = "%f , %f , %f ;\t%f , %f , %f ;\t%f , %f , %f ;\t%f ;\t%f ;\n";

// Skips the rest of a line the key pattern does not match, so that the reader
// always moves on. Returns false at the end of the file.
bool SkipLine(std::FILE* file) {
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '\n') return true;
    }
    return false;
}

}  // namespace

int LoadCameraTrack(const char* path, TrackKey* keys) {
    if (const char* problem = DataFileProblem(path)) {
        ReportLoadRefusal(path, "%s", problem);
        return 0;
    }
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        ReportLoadRefusal(path, "%s", kCannotOpenFile);
        return 0;
    }

    // Scratch values survive between reads: a key read only in part keeps the
    // previous key's values in the fields it did not reach.
    float f[11] = {};
    int count = 0;
    while (count < MAX_TRACK_KEYS) {
        const int read = std::fscanf(file, kKeyPattern, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                     &f[6], &f[7], &f[8], &f[9], &f[10]);
        if (read == EOF) break;
        if (read == 0) {
            if (!SkipLine(file)) break;
            continue;
        }
        // The scanner takes "nan", "inf" and numbers beyond the float range
        // (as infinities, or as the largest float when rounding toward zero);
        // none of them may reach the camera.
        for (const float value : f) {
            if (!IsInFloatRange(value)) {
                std::fclose(file);
                ReportLoadRefusal(path, "key %d: number is not finite (nan, inf or out of range)",
                                  count + 1);
                return 0;
            }
        }
        TrackKey& key = keys[count++];
        key.bias = f[0];
        key.continuity = f[1];
        key.tension = f[2];
        key.position = {f[3], f[4], f[5], 1.0f};
        key.angles = {f[6], f[7], f[8], 1.0f};
        key.fov = f[9];
        key.speed = f[10];
    }
    std::fclose(file);
    return count;
}

float EvalTrackSpline(float p0, float p1, float p2, float bias, float continuity, float tension,
                      float t) {
    const float g = (1.0f + bias) * (p1 - p0);
    const float h = (1.0f - bias) * (p2 - p1) - g;
    const float t1 = (1.0f - tension) * (g + 0.5f * (1.0f + continuity) * h);
    const float t2 = (1.0f - tension) * (g + 0.5f * (1.0f - continuity) * h);
    const float tt = t * t;
    const float ttt = tt * t;
    return (2.0f * ttt - 3.0f * tt + 1.0f) * p1 + (3.0f - 2.0f * t) * tt * p2 +
           (ttt - 2.0f * tt + t) * t1 + (ttt - tt) * t2;
}

int FollowCameraTrack(Camera* camera, const TrackKey* keys, int num_keys) {
    if (num_keys < 3) return track_key;

    if (track_t >= 1.0f) {
        ++track_key;
        track_t = 0.0f;
    }
    if (track_key > num_keys - 3) track_key = 0;

    const TrackKey& k0 = keys[track_key];
    const TrackKey& k1 = keys[track_key + 1];
    const TrackKey& k2 = keys[track_key + 2];
    const float b = k1.bias;
    const float c = k1.continuity;
    const float tn = k1.tension;
    const float t = track_t;
    auto eval = [&](float p0, float p1, float p2) {
        return EvalTrackSpline(p0, p1, p2, b, c, tn, t);
    };

    camera->position.x = eval(k0.position.x, k1.position.x, k2.position.x);
    camera->position.y = eval(k0.position.y, k1.position.y, k2.position.y);
    camera->position.z = eval(k0.position.z, k1.position.z, k2.position.z);
    camera->angles.x = eval(k0.angles.x, k1.angles.x, k2.angles.x);
    camera->angles.y = eval(k0.angles.y, k1.angles.y, k2.angles.y);
    camera->angles.z = eval(k0.angles.z, k1.angles.z, k2.angles.z);
    const float fov = eval(k0.fov, k1.fov, k2.fov);
    camera->fov = fov;
    SetCameraFov(camera, fov);

    track_t += k1.speed > 0.0f ? k1.speed : kDefaultTrackSpeed;
    return track_key;
}

bool FileExists(const char* path) { return DataFileProblem(path) == nullptr; }

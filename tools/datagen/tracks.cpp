#include "tracks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "scene_layout.h"

namespace datagen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;

// How a waypoint aims the camera.
struct Waypoint {
    Vec3 p;
    double velocity;  // world units per frame near this point
    double fov;
    bool look_at;     // aim at `target`; otherwise along the path, `pitch` down
    Vec3 target;
    double pitch;
};

constexpr Vec3 kIsland{0.0, -500.0, 0.0};

Waypoint Low(double x, double y, double z, double velocity = 10.0, double pitch = 9.0) {
    return {{x, y, z}, velocity, 100.0, false, {}, pitch};
}
Waypoint Out(double x, double y, double z, double velocity, double fov = 96.0,
            Vec3 target = kIsland) {
    return {{x, y, z}, velocity, fov, true, target, 0.0};
}

// Heading and pitch that look along d.
void AimAlong(Vec3 d, double* heading, double* pitch) {
    d = Normalized(d);
    *heading = std::atan2(d.x, d.z) * kDeg;
    *pitch = -std::asin(d.y) * kDeg;
}

// Segment speeds are whole multiples of 1/4096: the file holds them exactly
// and the follower's single-precision sums are exact in every rounding mode
// (the demo truncates), so a segment of speed n/4096 lasts ceil(4096/n)
// frames wherever it is played.
double SpeedForFrames(double frames) { return std::round(4096.0 / frames) / 4096.0; }

// Heading values continue from `previous` without a jump of more than 180.
double Unwrap(double heading, double previous) {
    while (heading - previous > 180.0) heading -= 360.0;
    while (heading - previous < -180.0) heading += 360.0;
    return heading;
}

// Keys through the waypoints; key k's speed gives the frames of the segment
// from key k to key k + 1, from the chord length and the velocities.
std::vector<TrackKeyText> KeysThrough(const std::vector<Waypoint>& w, bool closed) {
    const size_t n = w.size();
    std::vector<TrackKeyText> keys(n);
    double previous = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const size_t prev = k == 0 ? (closed ? n - 1 : 0) : k - 1;
        const size_t next = k + 1 == n ? (closed ? 0 : n - 1) : k + 1;
        double heading, pitch;
        if (w[k].look_at) {
            AimAlong(w[k].target - w[k].p, &heading, &pitch);
        } else {
            Vec3 d = w[next].p - w[prev].p;
            d.y = 0.0;
            AimAlong(d, &heading, &pitch);
            pitch = w[k].pitch;
        }
        heading = k == 0 ? heading : Unwrap(heading, previous);
        previous = heading;
        const Waypoint& b = w[next];
        const double chord = Length(b.p - w[k].p);
        const double frames = std::round(chord / (0.5 * (w[k].velocity + b.velocity)));
        const double speed = SpeedForFrames(std::fmax(20.0, std::fmin(150.0, frames)));
        keys[k] = {0.0, 0.0, 0.0, w[k].p, {pitch, heading, 0.0}, w[k].fov, speed};
    }
    return keys;
}

// Scene B's loop: kLoopKeys keys round the island, the angle growing from +x
// towards +z.
constexpr int kLoopKeys = 40;
constexpr int kAnchorKey = 28;  // placed north-east of the centre, at 37 degrees
// Scene A flies the loop's own keys from this one on, through the hand-over
// at key 32 (the follower then stands on key 33) up to its last key, 34.
constexpr int kFirstSharedKey = 26;

Vec3 LoopPoint(double theta) {
    return {2350.0 * std::cos(theta) + 260.0 * std::cos(3.0 * theta + 0.4),
            380.0 + 110.0 * std::sin(2.0 * theta + 0.5),
            2050.0 * std::sin(theta) - 240.0 * std::sin(2.0 * theta)};
}

std::vector<Waypoint> LoopWaypoints() {
    const double theta0 = (37.0 - kAnchorKey * 360.0 / kLoopKeys) * kPi / 180.0;
    std::vector<Waypoint> w;
    for (int k = 0; k < kLoopKeys; ++k) {
        const double theta = theta0 + 2.0 * kPi * k / kLoopKeys;
        w.push_back(Low(LoopPoint(theta).x, LoopPoint(theta).y, LoopPoint(theta).z, 9.0, 10.0));
    }
    return w;
}

// Reads a key back as the demo does: every number through its text.
struct FloatKey {
    float bias, continuity, tension, p[3], a[3], fov, speed;
};

FloatKey Parse(const TrackKeyText& key) {
    const std::string line = FormatTrackKey(key);
    FloatKey f{};
    const int got = std::sscanf(line.c_str(), "%f, %f, %f;\t%f, %f, %f;\t%f, %f, %f;\t%f;\t%f;\n",
                                &f.bias, &f.continuity, &f.tension, &f.p[0], &f.p[1], &f.p[2],
                                &f.a[0], &f.a[1], &f.a[2], &f.fov, &f.speed);
    if (got != 11) std::abort();
    return f;
}

float Spline(float p0, float p1, float p2, float b, float c, float tn, float t) {
    const float g = (1.0f + b) * (p1 - p0);
    const float h = (1.0f - b) * (p2 - p1) - g;
    const float t1 = (1.0f - tn) * (g + 0.5f * (1.0f + c) * h);
    const float t2 = (1.0f - tn) * (g + 0.5f * (1.0f - c) * h);
    const float t_2 = t * t, t_3 = t_2 * t;
    return (2.0f * t_3 - 3.0f * t_2 + 1.0f) * p1 + (3.0f - 2.0f * t) * t_2 * p2 +
           (t_3 - 2.0f * t_2 + t) * t1 + (t_3 - t_2) * t2;
}

}  // namespace

Vec3 LookAngles(Vec3 eye, Vec3 target) {
    double heading, pitch;
    AimAlong(target - eye, &heading, &pitch);
    return {pitch, heading, 0.0};
}

std::string FormatTrackKey(const TrackKeyText& k) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.3f, %.3f, %.3f;\t%.2f, %.2f, %.2f;\t%.3f, %.3f, %.3f;\t%.2f;\t%.12f;\n",
                  k.bias, k.continuity, k.tension, k.position.x, k.position.y, k.position.z,
                  k.angles.x, k.angles.y, k.angles.z, k.fov, k.speed);
    return buf;
}

std::vector<TrackKeyText> SceneBTrack() {
    std::vector<TrackKeyText> loop = KeysThrough(LoopWaypoints(), true);
    // Two more keys repeat the first two, so the last segment ends where the
    // follower lands after it wraps to key 0 (it then stands on key 1). Their
    // headings go on from the end of the loop (a full turn on from the first
    // two), which the camera cannot tell from the originals.
    std::vector<TrackKeyText> keys = loop;
    for (int k = 0; k < 2; ++k) {
        TrackKeyText again = loop[k];
        again.angles.y = Unwrap(again.angles.y, keys.back().angles.y);
        keys.push_back(again);
    }
    return keys;
}

std::vector<TrackKeyText> SceneATrack() {
    std::vector<Waypoint> w = {
        // Low over the fields at dawn, from the south-west across the middle
        // and past the village.
        Low(-3000, 280, -3050), Low(-2600, 270, -2700), Low(-2150, 250, -2350),
        Low(-1650, 240, -2050), Low(-1100, 250, -1750), Low(-550, 270, -1350),
        Low(-150, 290, -850), Low(-250, 300, -250), Low(-450, 300, 300),
        Low(-650, 300, 850), Low(-700, 310, 1450), Low(-500, 340, 2000, 12.0),
        // Up and out of the top of the box.
        Low(100, 700, 2400, 16.0, 2.0), Out(900, 1500, 2300, 22.0, 100.0, {0.0, 800.0, 0.0}),
        Out(1700, 2600, 1700, 28.0, 98.0, {0.0, 0.0, 0.0}), Out(2300, 3700, 900, 34.0),
        // Round the island in the white void, down past the rock beneath it.
        Out(3400, 4800, -200, 38.0), Out(5200, 5200, -1600, 40.0), Out(7000, 4400, -3200, 40.0),
        Out(7800, 2600, -4600, 40.0), Out(7400, 800, -5600, 38.0), Out(6300, -800, -6200, 36.0),
        Out(7400, -700, -3500, 34.0), Out(7600, 200, -1200, 28.0), Out(5400, 450, -450, 20.0),
        Out(3050, 475, 280, 12.0, 100.0),
    };
    std::vector<TrackKeyText> keys = KeysThrough(w, false);
    const std::vector<TrackKeyText> loop = SceneBTrack();
    const int first_shared = kFirstSharedKey;
    keys.resize(first_shared);
    // Whole turns on the approach's headings so that they run on into the
    // loop's without a spin.
    const double turns =
        std::round((loop[first_shared].angles.y - keys.back().angles.y) / 360.0);
    for (TrackKeyText& k : keys) k.angles.y += 360.0 * turns;
    // The last approach key's segment runs into the loop.
    const double chord = Length(loop[first_shared].position - keys.back().position);
    keys.back().speed = SpeedForFrames(std::round(chord / 11.0));
    for (int k = first_shared; k < 35; ++k) keys.push_back(loop[k]);
    return keys;
}

FollowResult FollowTrack(const std::vector<TrackKeyText>& text, int start_key, int last_key,
                         int max_frames) {
    std::vector<FloatKey> keys;
    for (const TrackKeyText& k : text) keys.push_back(Parse(k));
    const int n = static_cast<int>(keys.size());
    FollowResult r;
    int key = start_key;
    float t = 0.0f;
    while (r.frames < max_frames) {
        if (t >= 1.0f) {
            key += 1;
            t = 0.0f;
        }
        if (key > n - 3) key = 0;
        const FloatKey& k0 = keys[key];
        const FloatKey& k1 = keys[key + 1];
        const FloatKey& k2 = keys[key + 2];
        Vec3 p;
        double* out[3] = {&p.x, &p.y, &p.z};
        for (int c = 0; c < 3; ++c) {
            *out[c] = Spline(k0.p[c], k1.p[c], k2.p[c], k1.bias, k1.continuity, k1.tension, t);
        }
        r.positions.push_back(p);
        r.frames += 1;
        t += k1.speed > 0.0f ? k1.speed : 0.02f;
        if (key > last_key) {
            r.passed = true;
            break;
        }
    }
    return r;
}

int SceneAFrameCount() {
    const FollowResult r = FollowTrack(SceneATrack(), 0, 31, 100000);
    return r.passed ? r.frames : -1;
}

std::vector<Vec3> SceneAPath() { return FollowTrack(SceneATrack(), 0, 31, 100000).positions; }

std::vector<Vec3> SceneBPath() {
    // From key 32 (where scene A leaves the follower) round the whole loop.
    return FollowTrack(SceneBTrack(), 32, 1000, 2500).positions;
}

bool WriteTracks(const std::string& data_dir) {
    const struct {
        const char* file;
        std::vector<TrackKeyText> keys;
    } tracks[] = {{"scene1.trk", SceneATrack()}, {"scene2.trk", SceneBTrack()}};
    for (const auto& t : tracks) {
        const std::string path = data_dir + "/cam/" + t.file;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            std::fprintf(stderr, "kestrel-datagen: cannot write %s\n", path.c_str());
            return false;
        }
        for (const TrackKeyText& k : t.keys) std::fputs(FormatTrackKey(k).c_str(), f);
        if (std::fclose(f) != 0) return false;
    }
    return true;
}

}  // namespace datagen

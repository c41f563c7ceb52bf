#include "tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "scene_layout.h"
#include "timeline.h"

namespace datagen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;

// How a waypoint aims the camera.
struct Waypoint {
    Vec3 p;
    double velocity;  // relative speed near this point; scene A's keys are timed by it
    double fov;
    double look;  // 1: aim at `target`; 0: along the path, `pitch` down
    Vec3 target;
    double pitch;
};

constexpr Vec3 kIsland{0.0, -500.0, 0.0};

Waypoint Low(double x, double y, double z, double velocity = 10.0, double pitch = 9.0,
             double fov = 100.0) {
    return {{x, y, z}, velocity, fov, 0.0, {}, pitch};
}
// `pitch` only matters on the way from or to a waypoint that looks along the
// path.
Waypoint Out(double x, double y, double z, double velocity, double fov = 96.0,
             Vec3 target = kIsland, double pitch = 0.0) {
    return {{x, y, z}, velocity, fov, 1.0, target, pitch};
}

// Heading and pitch that look along d.
void AimAlong(Vec3 d, double* heading, double* pitch) {
    d = Normalized(d);
    *heading = std::atan2(d.x, d.z) * kDeg;
    *pitch = -std::asin(d.y) * kDeg;
}

// Every segment of both tracks lasts the same number of frames, and every
// key has continuity -1: the follower then leaves a key along the chord it
// arrived on and reaches the next along its own chord, at the chord's length
// per segment, so speed and direction carry on across every key.
constexpr int kSegmentFrames = 60;
constexpr double kContinuity = -1.0;

// Segment speeds are whole multiples of 2^-20: the file holds them exactly
// and the follower's single-precision sums are exact in every rounding mode
// (the demo truncates), so a segment of speed n / 2^20 lasts ceil(2^20 / n)
// frames wherever it is played. n = ceil(2^20 / frames) keeps the part of a
// step that the follower drops at the next key below a fortieth, so the
// camera does not stall for a frame there.
double SpeedForFrames(double frames) {
    constexpr double kUnit = 1048576.0;
    return std::ceil(kUnit / frames) / kUnit;
}

// Heading values continue from `previous` without a jump of more than 180.
double Unwrap(double heading, double previous) {
    while (heading - previous > 180.0) heading -= 360.0;
    while (heading - previous < -180.0) heading += 360.0;
    return heading;
}

// Angles at a point of the course: between looking along the way (pitched
// down by `pitch`) and looking at the target, by `look`.
Vec3 AimAt(const Waypoint& here, Vec3 along) {
    along.y = 0.0;
    double heading, pitch;
    AimAlong(along, &heading, &pitch);
    const double h = heading * kPi / 180.0, pd = here.pitch * kPi / 180.0;
    const Vec3 forward{std::cos(pd) * std::sin(h), -std::sin(pd), std::cos(pd) * std::cos(h)};
    const Vec3 to_target = Normalized(here.target - here.p);
    AimAlong(forward + (to_target - forward) * here.look, &heading, &pitch);
    return {pitch, heading, 0.0};
}

TrackKeyText MakeKey(const Waypoint& here, Vec3 angles) {
    return {0.0, kContinuity, 0.0, here.p, angles, here.fov, SpeedForFrames(kSegmentFrames)};
}

// The loop that scene A levels out into: kLoopKeys keys evenly spaced round
// the island, the angle growing from +x towards +z. Scene B's file starts
// with its keys up to kLastLoopKey; the follower goes on from key 32 and
// leaves the loop after key kLastLoopKey for a course of its own.
constexpr int kLoopKeys = 30;
constexpr int kLastLoopKey = 34;
constexpr double kLoopSpeed = 7.8;  // units per frame along the loop
constexpr int kAnchorKey = 28;      // placed north-east of the centre, at 37 degrees
// Scene A flies the loop's own keys from this one on, through the hand-over
// at key 32 (the follower then stands on key 33) up to its last key, 34.
constexpr int kFirstSharedKey = 28;
constexpr double kLoopHeight = 380.0;

Vec3 LoopPoint(double theta) {
    return {2350.0 * std::cos(theta) + 260.0 * std::cos(3.0 * theta + 0.4),
            kLoopHeight + 110.0 * std::sin(2.0 * theta + 0.5),
            2050.0 * std::sin(theta) - 240.0 * std::sin(2.0 * theta)};
}

// The loop's keys at equal distances along it.
std::vector<Waypoint> LoopWaypoints() {
    constexpr int kSteps = 7200;
    std::vector<double> theta(kSteps + 1), length(kSteps + 1, 0.0);
    const double start = 37.0 * kPi / 180.0;  // where key kAnchorKey goes
    for (int i = 0; i <= kSteps; ++i) {
        theta[i] = start + 2.0 * kPi * i / kSteps;
        if (i > 0)
            length[i] = length[i - 1] + Length(LoopPoint(theta[i]) - LoopPoint(theta[i - 1]));
    }
    std::vector<Waypoint> w(kLoopKeys);
    for (int k = 0; k < kLoopKeys; ++k) {
        const double want = length[kSteps] * k / kLoopKeys;
        int i = 0;
        while (length[i + 1] < want) ++i;
        const double f = (want - length[i]) / (length[i + 1] - length[i]);
        const Vec3 p = LoopPoint(theta[i] + (theta[i + 1] - theta[i]) * f);
        w[(kAnchorKey + k) % kLoopKeys] = Low(p.x, p.y, p.z, 0.0, 10.0);
    }
    return w;
}

// Scene B after the loop, in the scene's own frames (40 a second): low round
// the village and over the southern fields while the introduction and the
// greetings play (0-770), up into a wide turn high over the west looking
// down on the island under the scroller's first page, and down into a low
// pass along the east for the switch to corner points (1801). Then up over
// the middle, where the four lights draw their coloured paths through the
// points, round high over the south, down through the cloud of points, and
// for the last page, the credits, up to the western rim, looking down so
// that the cloud lies low in the picture under dark sky.
std::vector<Waypoint> SceneBCourse() {
    const Vec3 centre{0.0, 0.0, 0.0};
    return {
        Low(-1700, 300, 1950, 8.0),
        Low(-2450, 330, 1250, 8.0),
        Low(-2500, 380, 250, 8.5, 12.0),
        Low(-1700, 300, -600, 9.0, 12.0),
        Low(-500, 260, -1250, 9.0, 10.0),
        Low(800, 280, -1700, 9.5, 10.0),
        Low(2100, 600, -1300, 10.5, 16.0),
        Out(2800, 1500, -100, 11.5, 100.0, centre, 25.0),
        Out(2300, 2400, 1700, 12.0, 100.0, centre),
        Out(600, 2900, 2800, 12.0, 100.0, centre),
        Out(-1400, 2900, 2600, 12.0, 100.0, centre),
        Out(-2800, 2300, 1000, 11.5, 100.0, centre),
        Out(-2900, 1500, -1000, 11.0, 100.0, {0.0, 0.0, -500.0}),
        Low(-1900, 700, -2300, 10.5, 14.0),
        Low(-1000, 330, -1900, 9.5, 10.0),
        Low(-300, 290, -900, 9.0, 8.0),
        Low(300, 300, 400, 9.0, 8.0),
        Low(900, 340, 1500, 8.5, 8.0),
        Low(700, 480, 2400, 8.0, 8.0),
        Out(-200, 750, 2950, 7.0, 100.0, {-800.0, 300.0, -4500.0}, 8.0),
        Out(-1300, 1000, 3100, 6.0, 100.0, {-1000.0, 300.0, -4500.0}),
        Out(-2400, 1250, 2800, 5.5, 100.0, {-1100.0, 300.0, -4500.0}),
        Out(-3100, 1450, 2000, 5.5, 100.0, {-800.0, 300.0, -4500.0}),
        Out(-3300, 1600, 1000, 5.5, 100.0, {-400.0, 300.0, -4500.0}),
        Out(-3300, 1700, 0, 5.5, 100.0, {0.0, 300.0, -4500.0}),
        Out(-3100, 1800, -1000, 5.5, 100.0, {500.0, 300.0, -4500.0}),
        Out(-2700, 1900, -1900, 5.5, 100.0, {1000.0, 300.0, -4500.0}),
    };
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

// A smooth course through waypoints (uniform Catmull-Rom through the
// positions, the other quantities linear between waypoints), sampled densely
// with the arc length and the flying time up to each sample.
struct CourseSample {
    Waypoint w;
    double time;  // frames from the start at the interpolated velocities
};

std::vector<CourseSample> Course(const std::vector<Waypoint>& w, int per_span) {
    std::vector<CourseSample> out;
    const int n = static_cast<int>(w.size());
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = w[static_cast<size_t>(std::max(i - 1, 0))].p,
                   p1 = w[static_cast<size_t>(i)].p;
        const Vec3 p2 = w[static_cast<size_t>(i) + 1].p,
                   p3 = w[static_cast<size_t>(std::min(i + 2, n - 1))].p;
        const Waypoint& a = w[static_cast<size_t>(i)];
        const Waypoint& b = w[static_cast<size_t>(i) + 1];
        for (int j = (i == 0 ? 0 : 1); j <= per_span; ++j) {
            const double u = static_cast<double>(j) / per_span;
            const Vec3 p =
                (p1 * 2.0 + (p2 - p0) * u + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * (u * u) +
                 (p1 * 3.0 - p0 - p2 * 3.0 + p3) * (u * u * u)) *
                0.5;
            auto mix = [u](double x, double y) { return x + (y - x) * u; };
            const Waypoint here{p,
                                mix(a.velocity, b.velocity),
                                mix(a.fov, b.fov),
                                mix(a.look, b.look),
                                a.target + (b.target - a.target) * u,
                                mix(a.pitch, b.pitch)};
            double time = 0.0;
            if (!out.empty()) {
                const CourseSample& last = out.back();
                time = last.time + Length(p - last.w.p) / (0.5 * (last.w.velocity + here.velocity));
            }
            out.push_back({here, time});
        }
    }
    return out;
}

// The course sample at a time (linear between samples).
Waypoint CourseAt(const std::vector<CourseSample>& c, double time) {
    size_t k = 1;
    while (k + 1 < c.size() && c[k].time < time) ++k;
    const CourseSample& a = c[k - 1];
    const CourseSample& b = c[k];
    const double f =
        b.time > a.time ? std::clamp((time - a.time) / (b.time - a.time), 0.0, 1.0) : 0.0;
    Waypoint w = a.w;
    w.p = a.w.p + (b.w.p - a.w.p) * f;
    w.velocity = a.w.velocity + (b.w.velocity - a.w.velocity) * f;
    w.fov = a.w.fov + (b.w.fov - a.w.fov) * f;
    w.look = a.w.look + (b.w.look - a.w.look) * f;
    w.target = a.w.target + (b.w.target - a.w.target) * f;
    w.pitch = a.w.pitch + (b.w.pitch - a.w.pitch) * f;
    return w;
}

}  // namespace

Vec3 LookAngles(Vec3 eye, Vec3 target) {
    double heading, pitch;
    AimAlong(target - eye, &heading, &pitch);
    return {pitch, heading, 0.0};
}

std::string FormatTrackKey(const TrackKeyText& k) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%.3f, %.3f, %.3f;\t%.2f, %.2f, %.2f;\t%.3f, %.3f, %.3f;\t%.2f;\t%.20f;\n",
                  k.bias, k.continuity, k.tension, k.position.x, k.position.y, k.position.z,
                  k.angles.x, k.angles.y, k.angles.z, k.fov, k.speed);
    return buf;
}

std::vector<TrackKeyText> SceneBTrack() {
    const std::vector<Waypoint> w = LoopWaypoints();
    const int n = kLoopKeys;
    std::vector<TrackKeyText> keys;
    for (int k = 0; k <= kLastLoopKey; ++k) {
        const Waypoint& here = w[static_cast<size_t>(k % n)];
        keys.push_back(MakeKey(here, AimAt(here, w[static_cast<size_t>((k + 1) % n)].p -
                                                     w[static_cast<size_t>((k + n - 1) % n)].p)));
        if (k > 0)
            keys.back().angles.y = Unwrap(keys.back().angles.y, keys[keys.size() - 2].angles.y);
    }
    // From the last two loop keys on, the course of the rest of the scene,
    // its keys at equal times.
    std::vector<Waypoint> course_points;
    for (int k : {kLastLoopKey - 1, kLastLoopKey}) {
        const Waypoint& l = w[static_cast<size_t>(k % n)];
        course_points.push_back(Low(l.p.x, l.p.y, l.p.z, kLoopSpeed, 10.0));
    }
    for (const Waypoint& p : SceneBCourse()) course_points.push_back(p);
    constexpr int kPerSpan = 64;
    const std::vector<CourseSample> course = Course(course_points, kPerSpan);
    const double start = course[kPerSpan].time;  // at the last loop key
    std::vector<Waypoint> at;
    for (int k = 0; start + k * kSegmentFrames <= course.back().time; ++k)
        at.push_back(CourseAt(course, start + k * kSegmentFrames));
    for (size_t k = 1; k + 1 < at.size(); ++k) {
        keys.push_back(MakeKey(at[k], AimAt(at[k], at[k + 1].p - at[k - 1].p)));
        keys.back().angles.y = Unwrap(keys.back().angles.y, keys[keys.size() - 2].angles.y);
    }
    return keys;
}

std::vector<TrackKeyText> SceneATrack() {
    std::vector<Waypoint> w = {
        // Low over the fields at dawn, from the south-west across the middle
        // and past the village.
        Low(-3000, 280, -3050),
        Low(-2600, 270, -2700),
        Low(-2150, 250, -2350),
        Low(-1650, 240, -2050),
        Low(-1100, 250, -1750),
        Low(-550, 270, -1350),
        Low(-150, 290, -850),
        Low(-250, 300, -250),
        Low(-450, 300, 300),
        Low(-650, 300, 850),
        Low(-700, 310, 1450),
        Low(-500, 340, 2000, 12.0),
        // Up over the north fields, bending back south and tilting down,
        // until the camera looks straight down on the middle of the island
        // as it rises out of the top of the box: the fields fill the view on
        // both sides of the wall.
        Low(-100, 650, 2350, 14.0, 20.0),
        Low(250, 1450, 1950, 16.0, 45.0, 106.0),
        Low(300, 2450, 1150, 17.0, 72.0, 114.0),
        Low(150, 3350, 350, 17.0, 87.0, 120.0),
        // Rising on over the middle of the island in the white void, turning
        // slowly towards the south; out round the island and down past the
        // rock beneath it, then up and back over the middle.
        Out(0, 4500, -500, 20.0, 116.0, {-250.0, 0.0, -1100.0}, 87.0),
        Out(-300, 5400, -1600, 24.0, 110.0, {-1600.0, 0.0, -1830.0}),
        Out(400, 5900, -3300, 28.0, 104.0, {0.0, 0.0, 0.0}),
        Out(2000, 5800, -4200, 36.0, 100.0),
        Out(5500, 4600, -6200, 43.0),
        Out(7800, 2500, -5000, 46.0),
        Out(8000, 300, -2200, 44.0),
        Out(7400, 1500, 1200, 41.0),
        Out(5200, 4000, 2600, 36.0, 100.0, {0.0, 0.0, 0.0}),
        Out(2300, 5200, 1800, 28.0, 110.0, {0.0, 0.0, 0.0}, 86.0),
        // Down into the box looking straight down, then levelling out over
        // the fields into the loop, turning left all the way.
        Low(700, 4400, 700, 20.0, 86.0, 118.0),
        Low(300, 3300, 150, 17.0, 88.0, 120.0),
        Low(900, 2150, 0, 15.0, 68.0, 113.0),
        Low(2050, 1150, 250, 12.0, 35.0, 104.0),
    };
    // The course runs on into the loop through its keys kFirstSharedKey and
    // the next, so that it meets the loop along its way.
    const std::vector<TrackKeyText> loop = SceneBTrack();
    for (int k : {kFirstSharedKey, kFirstSharedKey + 1}) {
        const TrackKeyText& l = loop[static_cast<size_t>(k)];
        w.push_back(Low(l.position.x, l.position.y, l.position.z, 9.0, l.angles.x));
    }
    constexpr int kPerSpan = 64;
    const std::vector<CourseSample> course = Course(w, kPerSpan);
    // The time at which the course reaches the loop's first shared key.
    const double end = course[course.size() - 1 - kPerSpan].time;

    // kFirstSharedKey keys at equal times, then the loop's own keys.
    std::vector<Waypoint> at;
    for (int k = 0; k <= kFirstSharedKey; ++k)
        at.push_back(CourseAt(course, end * k / kFirstSharedKey));
    std::vector<TrackKeyText> keys;
    for (int k = 0; k < kFirstSharedKey; ++k) {
        const Vec3 prev = at[static_cast<size_t>(std::max(k - 1, 0))].p;
        const Vec3 next = at[static_cast<size_t>(k) + 1].p;
        keys.push_back(
            MakeKey(at[static_cast<size_t>(k)], AimAt(at[static_cast<size_t>(k)], next - prev)));
        if (k > 0)
            keys.back().angles.y = Unwrap(keys.back().angles.y, keys[keys.size() - 2].angles.y);
    }
    // Whole turns on the approach's headings so that they run on into the
    // loop's without a spin.
    const double turns =
        std::round((loop[kFirstSharedKey].angles.y - keys.back().angles.y) / 360.0);
    for (TrackKeyText& k : keys) k.angles.y += 360.0 * turns;
    for (int k = kFirstSharedKey; k <= kLastLoopKey; ++k)
        keys.push_back(loop[static_cast<size_t>(k)]);
    return keys;
}

FollowResult FollowTrack(const std::vector<TrackKeyText>& text, int start_key, int last_key,
                         int max_frames) {
    std::vector<FloatKey> keys;
    keys.reserve(text.size());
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
        Vec3 p, a;
        double* out[3] = {&p.x, &p.y, &p.z};
        double* turn[3] = {&a.x, &a.y, &a.z};
        for (int c = 0; c < 3; ++c) {
            *out[c] = Spline(k0.p[c], k1.p[c], k2.p[c], k1.bias, k1.continuity, k1.tension, t);
            *turn[c] = Spline(k0.a[c], k1.a[c], k2.a[c], k1.bias, k1.continuity, k1.tension, t);
        }
        r.positions.push_back(p);
        r.angles.push_back(a);
        r.fovs.push_back(Spline(k0.fov, k1.fov, k2.fov, k1.bias, k1.continuity, k1.tension, t));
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
    // From key 32, where scene A leaves the follower, to the demo's end.
    return FollowTrack(SceneBTrack(), 32, 1000, timeline::kSceneBFrames).positions;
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

/*
 * Checks the camera track code in three steps: reading keys from text files, evaluating the spline
 * between two keys, and moving a camera along a track frame by frame. The loader tests write
 * scratch files and compare the parsed keys. The spline tests call the evaluator directly, and the
 * follower tests build their keys in memory. The follower keeps its place in globals such as
 * track_t, so the fixture resets it around each test, and a test that starts over midway must
 * reset it too.
 */
#include "demo/camera_track.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math/math3d.h"
#include "pipeline/camera.h"
#include "test_files.h"

namespace {

// One key line with the given separators around the numbers.
std::string KeyLine(float b, float c, float t, float x, float y, float z, float ax, float ay,
                    float az, float fov, float speed) {
    // Eleven %g numbers take at most 12 or so characters each, as in -1.17549e-38, so a line stays
    // well below 256 even with its separators.
    char line[256];
    std::snprintf(line, sizeof line, "%g, %g, %g;\t%g, %g, %g;\t%g, %g, %g;\t%g;\t%g;\n", b, c, t,
                  x, y, z, ax, ay, az, fov, speed);
    return line;
}

class CameraTrackTest : public testing::Test {
protected:
    void SetUp() override {
        BuildTrigTables();
        // The follower's place outlives a test. Without this reset a test would start in whatever
        // segment the last one reached.
        ResetTrackFollower();
        const Vector4 origin{0, 0, 0, 1};
        InitCamera(&camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    }
    void TearDown() override { ResetTrackFollower(); }

    // Keys along x = 10 k, with the given speed.
    static std::vector<TrackKey> LineKeys(int count, float speed) {
        // Position, angles and field of view differ from key to key, so a comparison shows which
        // key the camera rests on: key 2 has x = 20, angles.x = 2 and fov = 92.
        std::vector<TrackKey> keys(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            TrackKey& key = keys[static_cast<size_t>(k)];
            // Bias, continuity and tension stay 0. With even spacing this makes the path a
            // straight line, which the wrap test needs for its halfway position.
            key = {};
            key.position = {10.0f * static_cast<float>(k), 5.0f, -3.0f, 1.0f};
            key.angles = {1.0f * static_cast<float>(k), 2.0f, 3.0f, 1.0f};
            key.fov = 90.0f + static_cast<float>(k);
            key.speed = speed;
        }
        return keys;
    }

    Camera camera{};
};

TEST_F(CameraTrackTest, SeparatorsWithAndWithoutBlanksReadTheSame) {
    const char* const files[] = {
        "0.1, 0.2, 0.3;\t1, 2, 3;\t4, 5, 6;\t146.5;\t0.05;\n",
        "0.1,0.2,0.3;1,2,3;4,5,6;146.5;0.05;\n",
        "  0.1 ,  0.2,\t0.3 ;   1, 2 ,3;\t\t4,5, 6; 146.5 ;\t0.05 ;   \n",
        "0.1, 0.2, 0.3;\n1, 2, 3;\n4, 5, 6;\n146.5;\n0.05;",  // a key may span lines
    };
    for (const char* text : files) {
        const std::string path = WriteScratchFile("key.trk", text);
        // A fresh, zeroed table for each text, so that values read from the previous one cannot
        // satisfy the checks.
        TrackKey keys[MAX_TRACK_KEYS] = {};
        ASSERT_EQ(LoadCameraTrack(path.c_str(), keys), 1) << text;
        EXPECT_FLOAT_EQ(keys[0].bias, 0.1f) << text;
        EXPECT_FLOAT_EQ(keys[0].continuity, 0.2f);
        EXPECT_FLOAT_EQ(keys[0].tension, 0.3f);
        EXPECT_FLOAT_EQ(keys[0].position.x, 1.0f);
        EXPECT_FLOAT_EQ(keys[0].position.y, 2.0f);
        EXPECT_FLOAT_EQ(keys[0].position.z, 3.0f);
        EXPECT_FLOAT_EQ(keys[0].angles.x, 4.0f);
        EXPECT_FLOAT_EQ(keys[0].angles.y, 5.0f);
        EXPECT_FLOAT_EQ(keys[0].angles.z, 6.0f);
        EXPECT_FLOAT_EQ(keys[0].fov, 146.5f);
        EXPECT_FLOAT_EQ(keys[0].speed, 0.05f) << text;
    }
}

TEST_F(CameraTrackTest, LoaderCountsKeysAndSurvivesBadInput) {
    TrackKey keys[MAX_TRACK_KEYS] = {};
    EXPECT_EQ(LoadCameraTrack("/nonexistent/kestrel/none.trk", keys), 0);
    EXPECT_EQ(LoadCameraTrack(WriteScratchFile("empty.trk", "").c_str(), keys), 0);

    // A line that matches nothing is skipped; a key read in part keeps the
    // previous key's values where it stops.
    const std::string text = KeyLine(0, 0, 0, 1, 2, 3, 4, 5, 6, 90, 0.1f) + "this is not a key\n" +
                             "0.5, 0.5, x\n" + KeyLine(0, 0, 0, 7, 8, 9, 1, 1, 1, 100, 0.2f);
    // Three keys from four lines: the words are skipped without using up a slot, while "0.5, 0.5,
    // x" counts as a key although it stops at its third number.
    ASSERT_EQ(LoadCameraTrack(WriteScratchFile("mixed.trk", text).c_str(), keys), 3);
    EXPECT_FLOAT_EQ(keys[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(keys[1].bias, 0.5f);
    EXPECT_FLOAT_EQ(keys[1].continuity, 0.5f);
    EXPECT_FLOAT_EQ(keys[1].tension, 0.0f);
    // The table began zeroed, so 1 here and 90 below can only have come from key 0. The tension of
    // 0 alone would not show that.
    EXPECT_FLOAT_EQ(keys[1].position.x, 1.0f);
    EXPECT_FLOAT_EQ(keys[1].fov, 90.0f);
    // The key after the broken one is read from its own start, so the stray x does not shift the
    // numbers that follow.
    EXPECT_FLOAT_EQ(keys[2].position.x, 7.0f);
    EXPECT_FLOAT_EQ(keys[2].speed, 0.2f);

    // More keys than the table holds are cut at its size.
    std::string many;
    for (int k = 0; k < MAX_TRACK_KEYS + 25; ++k) {
        many += KeyLine(0, 0, 0, static_cast<float>(k), 0, 0, 0, 0, 0, 90, 0);
    }
    TrackKey big[MAX_TRACK_KEYS + 1] = {};
    // One element past the loader's limit serves as a guard: it must still hold -1 after 25
    // surplus keys.
    big[MAX_TRACK_KEYS].position.x = -1.0f;
    EXPECT_EQ(LoadCameraTrack(WriteScratchFile("many.trk", many).c_str(), big), MAX_TRACK_KEYS);
    EXPECT_FLOAT_EQ(big[MAX_TRACK_KEYS - 1].position.x, static_cast<float>(MAX_TRACK_KEYS - 1));
    EXPECT_FLOAT_EQ(big[MAX_TRACK_KEYS].position.x, -1.0f);
}

TEST_F(CameraTrackTest, FileExists) {
    EXPECT_FALSE(FileExists("/nonexistent/kestrel/none.po"));
    EXPECT_TRUE(FileExists(WriteScratchFile("empty", "").c_str()));
    EXPECT_FALSE(FileExists(testing::TempDir().c_str()));  // a directory opens, but is no file
}

TEST_F(CameraTrackTest, SplineMeetsItsKeysAtBothEnds) {
    struct Case {
        float p0, p1, p2, bias, continuity, tension;
    };
    const Case cases[] = {
        {0, 10, 20, 0, 0, 0},
        {-5, 3, 40, 0.5f, -0.3f, 0.2f},
        {7, 7, 7, 1, 1, 1},
        {100, -20, 60, -1, 0.9f, -0.5f},
    };
    for (const Case& c : cases) {
        // Compared exactly, not nearly: a segment runs from p1 to p2, and p0 only shapes the
        // tangents. The follower tests rely on this when they compare the camera with a key by
        // equality.
        EXPECT_EQ(EvalTrackSpline(c.p0, c.p1, c.p2, c.bias, c.continuity, c.tension, 0.0f), c.p1);
        EXPECT_EQ(EvalTrackSpline(c.p0, c.p1, c.p2, c.bias, c.continuity, c.tension, 1.0f), c.p2);
    }
}

TEST_F(CameraTrackTest, SplineShapes) {
    // Evenly spaced keys with all parameters 0: a straight, even line.
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        EXPECT_NEAR(EvalTrackSpline(0, 10, 20, 0, 0, 0, t), 10.0f + 10.0f * t, 1e-4f) << t;
    }
    // Tension 1: both tangents vanish and the segment eases in and out.
    for (float t : {0.1f, 0.5f, 0.9f}) {
        // The Hermite weight of the end point. At t = 0.5 it is 0.75 - 0.25 = 0.5, at t = 0.1 only
        // 0.028, giving 10.28 on the way from 10 to 20. The odd p0, bias and continuity must drop
        // out, since 1 - tension is 0.
        const float ease = 3 * t * t - 2 * t * t * t;
        EXPECT_NEAR(EvalTrackSpline(-50, 10, 20, 0.3f, -0.4f, 1.0f, t), 10.0f + 10.0f * ease,
                    1e-4f);
    }
    // The Kochanek-Bartels tangents at the middle key, compared with their textbook form.
    const float p0 = 2, p1 = 5, p2 = 11, b = 0.25f, c = -0.5f, tn = 0.1f, t = 0.3f;
    const float out =
        (1 - tn) * (0.5f * (1 - c) * (1 + b) * (p1 - p0) + 0.5f * (1 + c) * (1 - b) * (p2 - p1));
    const float in =
        (1 - tn) * (0.5f * (1 + c) * (1 + b) * (p1 - p0) + 0.5f * (1 - c) * (1 - b) * (p2 - p1));
    // The weights at t = 0.3 are 0.784 for p1, 0.216 for p2, 0.147 for out and -0.063 for in. With
    // out = 3.54375 and in = 3.88125 the sum is about 6.572.
    const float expected = (2 * t * t * t - 3 * t * t + 1) * p1 + (3 - 2 * t) * t * t * p2 +
                           (t * t * t - 2 * t * t + t) * out + (t * t * t - t * t) * in;
    EXPECT_NEAR(EvalTrackSpline(p0, p1, p2, b, c, tn, t), expected, 1e-5f);
}

TEST_F(CameraTrackTest, FollowerRestsOnK1AtTheStartOfEachSegment) {
    const std::vector<TrackKey> keys = LineKeys(5, 0.25f);
    EXPECT_EQ(FollowCameraTrack(&camera, keys.data(), 5), 0);
    EXPECT_EQ(camera.position.x, keys[1].position.x);
    EXPECT_EQ(camera.position.y, keys[1].position.y);
    EXPECT_EQ(camera.position.z, keys[1].position.z);
    EXPECT_EQ(camera.angles.x, keys[1].angles.x);
    EXPECT_EQ(camera.angles.y, keys[1].angles.y);
    EXPECT_EQ(camera.angles.z, keys[1].angles.z);
    EXPECT_EQ(camera.fov, keys[1].fov);
    // The step is added after the camera is placed, so the first frame shows t = 0 and track_t
    // already holds the next frame's value.
    EXPECT_FLOAT_EQ(track_t, 0.25f);
}

TEST_F(CameraTrackTest, FollowerWrapsAfterTheLastFullSegment) {
    // Five keys: segments start at keys 0, 1 and 2, then the track loops.
    const std::vector<TrackKey> keys = LineKeys(5, 0.5f);
    std::vector<int> seen;
    seen.reserve(8);
    for (int frame = 0; frame < 8; ++frame)
        seen.push_back(FollowCameraTrack(&camera, keys.data(), 5));
    // A step of 0.5 gives two frames per segment, at t = 0 and 0.5. A segment needs keys k, k + 1
    // and k + 2, so 2 is the last start among five keys.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 0, 0}));
    EXPECT_FLOAT_EQ(camera.position.x, keys[1].position.x + 5.0f);  // halfway, on the straight line
}

TEST_F(CameraTrackTest, SegmentLengthFollowsTheMiddleKeySpeed) {
    // Frames spent on key 0; a speed of 0 or less steps like 0.02. Counted with
    // f32 steps: 50 steps of 0.02 stay just below 1, so such a segment takes 51.
    struct Case {
        float speed;
        int frames;
    };
    const Case cases[] = {{0.1f, 10}, {0.5f, 2}, {0.02f, 51}, {0.0f, 51}, {-1.0f, 51}};
    for (const Case& c : cases) {
        ResetTrackFollower();
        // Four keys give two segments. With three, the only segment would wrap to itself, the
        // follower would keep returning 0 and the loop below would run to its limit.
        const std::vector<TrackKey> keys = LineKeys(4, c.speed);
        // The call that returns 1 ends the loop uncounted. The limit of 1000 turns a follower that
        // never moves on into a failure instead of a hang.
        int frames = 0;
        while (FollowCameraTrack(&camera, keys.data(), 4) == 0 && frames < 1000) ++frames;
        EXPECT_EQ(frames, c.frames) << "speed " << c.speed;
        // That last call has already placed the camera at the start of segment 1. The exact match
        // shows that t restarts at 0 and any overshoot past 1 is dropped.
        EXPECT_EQ(camera.position.x, keys[2].position.x) << "speed " << c.speed;
    }
}

TEST_F(CameraTrackTest, FewerThanThreeKeysLeaveTheCameraAlone) {
    const std::vector<TrackKey> keys = LineKeys(2, 0.1f);
    camera.position = {1, 2, 3, 1};
    for (int n : {0, 1, 2}) {
        // The result 0 is also that of a real first segment, so the untouched camera and track_t
        // are what tell the two apart.
        EXPECT_EQ(FollowCameraTrack(&camera, keys.data(), n), 0);
        EXPECT_EQ(camera.position.x, 1.0f);
        EXPECT_EQ(camera.position.z, 3.0f);
        EXPECT_EQ(track_t, 0.0f);
    }
}

}  // namespace

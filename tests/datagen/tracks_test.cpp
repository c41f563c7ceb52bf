// The camera tracks played by the demo's own follower: scene A's length is
// the timeline's, the hand-over to scene B and scene B's course have no jump,
// and the angles aim the engine's camera where the generator meant.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo/camera_track.h"
#include "demo/float_mode.h"
#include "pipeline/camera.h"
#include "scene_layout.h"
#include "timeline.h"
#include "tracks.h"
#include "world_fixture.h"

namespace {

using namespace datagen;

// Plays the generated camera tracks through the demo's own follower, one call per frame, and
// checks the positions it leaves in the camera. The fixture sets up the generated world first,
// then switches to the demo's float mode and restarts the follower. That follower keeps its place
// between calls outside the camera and key arrays, so every test must begin from a reset. The last
// test needs no track: it turns eye and target pairs into angles and sends the target through the
// engine's camera matrix.
class TrackTest : public WorldTest {
protected:
    // The demo loads and follows its tracks in its own float mode (single
    // precision, truncating).
    void SetUp() override {
        WorldTest::SetUp();
        // Saved before the switch so that TearDown can hand the mode back; otherwise tests run
        // later in the same program would compute in the demo's mode.
        saved_mode = GetFloatMode();
        SetDemoFloatMode();
        ResetTrackFollower();
        const Vector4 origin{0, 0, 0, 1};
        InitCamera(&camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    }
    void TearDown() override {
        SetFloatMode(saved_mode);
        ResetTrackFollower();
        WorldTest::TearDown();
    }
    int LoadTrack(const char* file, CameraTrack* track) {
        track->num_keys = LoadCameraTrack((WorldDir() + "/cam/" + file).c_str(), track->keys);
        return track->num_keys;
    }
    static double Step(const Vector4& a, const Vector4& b) {
        const Vector4 d = Sub(a, b);
        return std::sqrt(Dot3(d, d));
    }
    uint32_t saved_mode = 0;
    Camera camera{};
    CameraTrack a{}, b{};
};

TEST_F(TrackTest, SceneALastsTheTimelinesFramesAndLeavesTheBoxWhenItSays) {
    ASSERT_GE(LoadTrack("scene1.trk", &a), 35);
    int frames = 0, first_out = -1, end_out = -1;
    for (;;) {
        // Ends the test with a failure if the follower never gets past key 31, where the loop
        // would otherwise run forever.
        ASSERT_LT(frames, 100000);
        const int key = FollowCameraTrack(&camera, a.keys, a.num_keys);
        const Vec3 p{camera.position.x, camera.position.y, camera.position.z};
        if (!layout::InsideBox(p)) {
            if (first_out < 0) first_out = frames;
            // One past the latest outside frame, so the range is half open: outside on frames 10
            // to 12 gives first_out 10 and end_out 13.
            end_out = frames + 1;
        }
        ++frames;
        // Tested after the count, so the frame that first reports a key above 31 still belongs to
        // scene A.
        if (key > 31) break;
    }
    EXPECT_EQ(frames, timeline::kSceneAFrames);
    EXPECT_EQ(frames, SceneAFrameCount());
    EXPECT_GE(frames, 35 * timeline::kFramesPerSecond);
    EXPECT_LE(frames, 60 * timeline::kFramesPerSecond);
    EXPECT_EQ(first_out, timeline::kSceneAOutsideStart);
    EXPECT_EQ(end_out, timeline::kSceneAOutsideEnd);
}

TEST_F(TrackTest, SceneBGoesOnFromSceneAWithoutAJumpToTheEnd) {
    ASSERT_GE(LoadTrack("scene1.trk", &a), 35);
    ASSERT_GE(LoadTrack("scene2.trk", &b), 35);
    // The camera's step from frame to frame changes gently everywhere: over
    // scene A's keys, at the hand-over to scene B's keys and along scene B's
    // course, which lasts to the demo's end without wrapping to key 0.
    std::vector<Vector4> path;
    for (int key = 0; key <= 31;) {
        key = FollowCameraTrack(&camera, a.keys, a.num_keys);
        path.push_back(camera.position);
    }
    const size_t scene_b = path.size();
    bool wrapped = false;
    for (int frame = 0; frame < timeline::kSceneBFrames; ++frame) {
        const int key = FollowCameraTrack(&camera, b.keys, b.num_keys);
        wrapped = wrapped || key == 0;
        path.push_back(camera.position);
        const Vec3 p{camera.position.x, camera.position.y, camera.position.z};
        ASSERT_TRUE(layout::InsideBox(p)) << "scene B frame " << frame;
    }
    EXPECT_FALSE(wrapped);
    for (size_t f = 2; f < path.size(); ++f) {
        const double change =
            std::fabs(Step(path[f], path[f - 1]) - Step(path[f - 1], path[f - 2]));
        ASSERT_LT(change, f < scene_b ? 2.0 : 0.5) << "frame " << f << " of the demo";
    }
}

TEST(TrackAnglesTest, LookAnglesAimTheEnginesCameraAtTheTarget) {
    // This test does not use the fixture, so it has to build the tables itself.
    BuildTrigTables();
    Camera camera{};
    const Vector4 origin{0, 0, 0, 1};
    InitCamera(&camera, 8, &origin, &origin, &origin, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    struct Case {
        Vec3 eye, target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 100}},
        {{0, 0, 0}, {100, 0, 0}},
        {{0, 0, 0}, {-50, 0, -50}},
        {{7000, 4400, -3200}, {0, -500, 0}},
        {{6300, -800, -6200}, {0, -500, 0}},
        {{-500, 300, 200}, {-400, 250, 900}},
    };
    for (const Case& c : cases) {
        const Vec3 a3 = LookAngles(c.eye, c.target);
        camera.position = {static_cast<float>(c.eye.x), static_cast<float>(c.eye.y),
                           static_cast<float>(c.eye.z), 1.0f};
        camera.angles = {static_cast<float>(a3.x), static_cast<float>(a3.y),
                         static_cast<float>(a3.z), 1.0f};
        BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
        const Vector4 t{static_cast<float>(c.target.x), static_cast<float>(c.target.y),
                        static_cast<float>(c.target.z), 1.0f};
        Vector4 v;
        VectorTransform(&t, &camera.world_to_camera, &v);
        // The ratios below would also be near zero for a target exactly behind the camera, so the
        // depth must be positive as well. At depth 100 the limit of 0.01 allows the target to lie
        // one unit off the axis.
        EXPECT_GT(v.z, 0.0f);
        EXPECT_NEAR(v.x / v.z, 0.0f, 0.01f);
        EXPECT_NEAR(v.y / v.z, 0.0f, 0.01f);
    }
}

}  // namespace

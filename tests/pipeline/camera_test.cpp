/*
 * Checks how a camera record is filled, how its field-of-view value becomes a view distance, and
 * how the Euler and look-at builders turn position, angles and target into a world-to-camera
 * matrix. Tests set the shared camera up first, through Init or InitCamera, then call a builder
 * where they need a matrix, since initialisation leaves the identity there. ToCamera then sends
 * world points through that matrix, so most matrix tests compare where points land instead of
 * single entries.
 */
#include "pipeline/camera.h"

#include <cmath>
#include <cstring>
#include <string>

#include "pipeline_test_support.h"

namespace {

class CameraTest : public TrigTest {
protected:
    // Fixes the near plane at 1, the far plane at 15000 and the viewport at 640 x 480. A null
    // target makes the camera aim at the world origin.
    void Init(const Vector4& position, const Vector4& angles, const Vector4* target = nullptr,
              float fov = 90.0f) {
        InitCamera(&camera, 8, &position, &angles, target, 1.0f, 15000.0f, fov, 640.0f, 480.0f);
    }
    // Gives a meaningful answer only after a matrix builder has run; straight after Init it
    // returns the point unchanged.
    Vector4 ToCamera(const Vector4& world) const {
        Vector4 out;
        VectorTransform(&world, &camera.world_to_camera, &out);
        return out;
    }
    Camera camera{};
};

TEST_F(CameraTest, InitFillsTheRecordFor640x480) {
    Init(Point(1, 2, 3), Vector4{10, 20, 30, 0});
    EXPECT_EQ(camera.attr, 8u);
    ExpectPointNear(camera.position, 1, 2, 3, 0);
    ExpectPointNear(camera.angles, 10, 20, 30, 0);
    EXPECT_FLOAT_EQ(camera.aspect_ratio, 640.0f / 480.0f);
    EXPECT_FLOAT_EQ(camera.viewplane_width, 2.0f);
    // The view plane is 2 wide, and its height follows from the aspect ratio: 2 / (4/3) = 1.5.
    EXPECT_FLOAT_EQ(camera.viewplane_height, 1.5f);
    EXPECT_FLOAT_EQ(camera.view_distance, 1.0f);
    EXPECT_FLOAT_EQ(camera.fov, 90.0f);
    EXPECT_FLOAT_EQ(camera.near_z, 1.0f);
    EXPECT_FLOAT_EQ(camera.far_z, 15000.0f);
    EXPECT_FLOAT_EQ(camera.viewport_width, 640.0f);
    EXPECT_FLOAT_EQ(camera.viewport_height, 480.0f);
    // No target given: the world origin.
    EXPECT_EQ(camera.target.x, 0.0f);
    EXPECT_EQ(camera.target.y, 0.0f);
    EXPECT_EQ(camera.target.z, 0.0f);
    EXPECT_EQ(camera.target.w, 1.0f);
    ExpectPointNear(camera.u_axis, 1, 0, 0, 0);
    ExpectPointNear(camera.v_axis, 0, 1, 0, 0);
    ExpectPointNear(camera.n_axis, 0, 0, 1, 0);
    // The angles passed in are stored but not yet applied. The comparison is bitwise, so an entry
    // of -0.0 would fail.
    EXPECT_EQ(std::memcmp(&camera.world_to_camera, &kIdentityMatrix, sizeof(Matrix4x4)), 0);
}

// Keeping the 4:3 view's height: at 4:3 every view distance stays bit for bit
// what it was; on a wider viewport the top and bottom edges of the view stay
// where 4:3 has them and the sides reach further out, on a narrower one less;
// later field-of-view values keep the rule until it is switched off.
TEST_F(CameraTest, KeptViewHeightWidensOrNarrowsTheViewAcross) {
    constexpr float kFourThree = 640.0f / 480.0f;
    const struct {
        float width, height;
    } viewports[] = {{640, 480}, {320, 240}, {1024, 768}, {1920, 1080}, {1280, 800}, {1080, 1920}};
    for (const auto& v : viewports) {
        SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height));
        const Vector4 origin = Point(0, 0, 0);
        InitCamera(&camera, 8, &origin, &origin, nullptr, 1.0f, 15000.0f, 90.0f, v.width, v.height);
        KeepCameraViewHeight(&camera, kFourThree);
        for (const float fov : {90.0f, 146.5f, 120.0f}) {
            // The rule was set before this loop, so each new value has to apply it again. At 1920
            // x 1080 and 90 degrees the aspect is 1.7778, and the view distance drops from 1 to
            // 0.75 to keep the product at 1.3333.
            SetCameraFov(&camera, fov);
            Camera four_three{};
            InitCamera(&four_three, 8, &origin, &origin, nullptr, 1.0f, 15000.0f, 90.0f, 640.0f,
                       480.0f);
            SetCameraFov(&four_three, fov);
            // Projection: x' = x d / z across, y' = y d aspect / z up and down.
            const float up_down = camera.view_distance * camera.aspect_ratio;
            const float four_three_up_down = four_three.view_distance * four_three.aspect_ratio;
            // Whole numbers this small are exact in float, so the products can be compared with
            // ==: 1024 x 3 and 768 x 4 are both 3072.
            if (v.width * 3 == v.height * 4) {
                EXPECT_EQ(camera.view_distance, four_three.view_distance);
            } else {
                EXPECT_NEAR(up_down, four_three_up_down, 1e-5f * four_three_up_down);
                EXPECT_NEAR(four_three.view_distance / camera.view_distance,
                            camera.aspect_ratio / kFourThree, 1e-5f);
            }
        }
    }
    // A ratio of 0 switches the rule off and recomputes the view distance at once, without another
    // SetCameraFov. The camera still holds the last loop values, 1080 x 1920 and 120 degrees, so
    // the result is tan(60).
    KeepCameraViewHeight(&camera, 0.0f);
    EXPECT_NEAR(camera.view_distance, 1.7320508f, 1e-5f);  // 120: the width kept again
}

TEST_F(CameraTest, FovValueSetsViewDistanceThroughTheTangent) {
    struct Case {
        float fov;
        float view_distance;
    };
    // The distance is tan(fov / 2) times the half width of 1, so 60 gives tan(30) = 0.57735. A
    // larger value therefore means a larger distance, which magnifies x' = x d / z and narrows the
    // view.
    const Case cases[] = {{90.0f, 1.0f}, {146.5f, 3.3226f}, {60.0f, 0.57735f}};
    for (const Case& c : cases) {
        Init(Point(0, 0, 0), Vector4{0, 0, 0, 0});
        Camera before = camera;
        SetCameraFov(&camera, c.fov);
        EXPECT_NEAR(camera.view_distance, c.view_distance, 1e-4f) << c.fov;
        EXPECT_EQ(camera.fov, c.fov);
        // Nothing else moves.
        before.fov = camera.fov;
        // With the two fields that may change copied over, the whole records can be compared byte
        // for byte.
        before.view_distance = camera.view_distance;
        EXPECT_EQ(std::memcmp(&before, &camera, sizeof(Camera)), 0) << c.fov;
    }
}

TEST_F(CameraTest, EulerWithZeroAnglesIsATranslation) {
    Init(Point(5, -2, 7), Vector4{0, 0, 0, 0});
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    Matrix4x4 expected = kIdentityMatrix;
    // Points are row vectors, so the translation sits in entries 12 to 14, as the negated eye
    // position.
    expected.m[12] = -5;
    expected.m[13] = 2;
    expected.m[14] = -7;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(camera.world_to_camera.m[i], expected.m[i]) << i;
}

TEST_F(CameraTest, ZyxHeadingNinetyLooksDownPlusX) {
    Init(Point(3, 4, 5), Vector4{0, 90, 0, 0});
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    // The point is one unit from the eye along +x and must come out one unit straight ahead, on
    // +z.
    ExpectPointNear(ToCamera(Point(4, 4, 5)), 0, 0, 1, 1e-6f);
}

// Row-vector images of the camera's inverse rotations, written out by hand.
Vector4 TurnX(const Vector4& p, float a) {
    // Uses the standard library's sine and cosine, so the expected values do not come from the
    // code under test. At 90 degrees (0, 0, 1) becomes (0, 1, 0).
    const float c = std::cos(a * 3.14159265f / 180), s = std::sin(a * 3.14159265f / 180);
    return Point(p.x, p.y * c + p.z * s, -p.y * s + p.z * c);
}
Vector4 TurnY(const Vector4& p, float b) {
    const float c = std::cos(b * 3.14159265f / 180), s = std::sin(b * 3.14159265f / 180);
    return Point(p.x * c - p.z * s, p.y, p.x * s + p.z * c);
}
Vector4 TurnZ(const Vector4& p, float g) {
    const float c = std::cos(g * 3.14159265f / 180), s = std::sin(g * 3.14159265f / 180);
    return Point(p.x * c + p.y * s, -p.x * s + p.y * c, p.z);
}

TEST_F(CameraTest, EverySequenceAppliesItsRotationsInOrder) {
    const float a = 30, b = 45, g = 60;
    using Turn = Vector4 (*)(const Vector4&, float);
    struct Case {
        int sequence;
        Turn first, second, third;
        float angle1, angle2, angle3;
    };
    // Each angle travels with its axis, not with its place in the order: a is for x, b for y and g
    // for z. The three differ, so a swapped axis or order changes the result.
    const Case cases[] = {
        {CAM_ROT_SEQ_XYZ, TurnX, TurnY, TurnZ, a, b, g},
        {CAM_ROT_SEQ_YXZ, TurnY, TurnX, TurnZ, b, a, g},
        {CAM_ROT_SEQ_XZY, TurnX, TurnZ, TurnY, a, g, b},
        {CAM_ROT_SEQ_YZX, TurnY, TurnZ, TurnX, b, g, a},
        {CAM_ROT_SEQ_ZYX, TurnZ, TurnY, TurnX, g, b, a},
        {CAM_ROT_SEQ_ZXY, TurnZ, TurnX, TurnY, g, a, b},
    };
    const Vector4 eye = Point(5, -2, 7);
    const Vector4 offset = Point(1, 2, 3);
    for (const Case& c : cases) {
        Init(eye, Vector4{a, b, g, 0});
        BuildCameraMatrixEuler(&camera, c.sequence);
        const Vector4 expected = c.third(c.second(c.first(offset, c.angle1), c.angle2), c.angle3);
        // Adding the eye to the offset lets the camera's translation cancel, which leaves just the
        // turns to compare. For XYZ the first turn takes (1, 2, 3) to about (1, 3.232, 1.598).
        const Vector4 got = ToCamera(Point(eye.x + offset.x, eye.y + offset.y, eye.z + offset.z));
        SCOPED_TRACE(c.sequence);
        ExpectPointNear(got, expected.x, expected.y, expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(got.w, 1.0f);
    }
}

TEST_F(CameraTest, AnglesWrapThroughTheTables) {
    Init(Point(1, 2, 3), Vector4{10, 10, 10, 0});
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    const Matrix4x4 reference = camera.world_to_camera;
    for (float angle : {370.0f, -350.0f}) {
        // Changing the angles does not touch the matrix until the builder runs again. Both 370 and
        // -350 are 10 degrees after wrapping, and each build must replace the previous matrix, not
        // add to it.
        camera.angles = Vector4{angle, angle, angle, 0};
        BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(camera.world_to_camera.m[i], reference.m[i], 1e-6f) << angle << " " << i;
        }
    }
}

TEST_F(CameraTest, SimpleLookAtWithoutTargetAimsAtTheOrigin) {
    Init(Point(0, 0, -10), Vector4{0, 0, 0, 0});
    BuildCameraMatrixUVN(&camera, UVN_MODE_SIMPLE);
    ExpectPointNear(ToCamera(Point(0, 0, 0)), 0, 0, 10, 1e-5f);
    // The camera looks along +z from z = -10, so x and y pass through and the depth is 0 - (-10) =
    // 10.
    ExpectPointNear(ToCamera(Point(1, 2, 0)), 1, 2, 10, 1e-5f);
    ExpectPointNear(camera.n_axis, 0, 0, 1, 1e-6f);
    EXPECT_EQ(camera.n_axis.w, 1.0f);
}

TEST_F(CameraTest, LookAtFromTheSideKeepsYUp) {
    const Vector4 target = Point(10, 0, 0);
    Init(Point(0, 0, 0), Vector4{0, 0, 0, 0}, &target);
    BuildCameraMatrixUVN(&camera, UVN_MODE_SIMPLE);
    ExpectPointNear(ToCamera(Point(10, 0, 0)), 0, 0, 10, 1e-5f);
    ExpectPointNear(ToCamera(Point(0, 3, 0)), 0, 3, 0, 1e-5f);   // up stays up
    // With n = (1, 0, 0) and y up, the right-hand axis is up x n = (0, 0, -1).
    ExpectPointNear(ToCamera(Point(0, 0, -1)), 1, 0, 0, 1e-5f);  // -z is to the right
}

TEST_F(CameraTest, SphericalTargetLiesOnTheUnitSphereAroundTheOrigin) {
    struct Case {
        float elevation, heading;
        float x, y, z;
    };
    // Elevation is measured from +y, so 0 points straight up whatever the heading, and 90 lies in
    // the xz plane. There, heading 0 is +z and heading 90 is -x.
    const Case cases[] = {{90, 0, 0, 0, 1}, {90, 90, -1, 0, 0}, {0, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        // The eye is away from the origin to show that the target does not move with it: the first
        // row expects (0, 0, 1), not (0, -5, 1).
        Init(Point(0, -5, 0), Vector4{c.elevation, c.heading, 0, 0});
        // Must come after Init, which sets w to 1.
        camera.target.w = 7;  // the spherical build leaves w alone
        BuildCameraMatrixUVN(&camera, UVN_MODE_SPHERICAL);
        SCOPED_TRACE(c.elevation);
        ExpectPointNear(camera.target, c.x, c.y, c.z, 1e-6f);
        EXPECT_EQ(camera.target.w, 7.0f);
    }
}

}  // namespace

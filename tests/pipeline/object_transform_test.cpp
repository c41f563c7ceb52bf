#include "pipeline/object_transform.h"

#include <cmath>
#include <cstring>

#include "pipeline/camera.h"
#include "pipeline_test_support.h"

namespace {

// A small object in caller-owned arrays: two frames of two vertices, two polys.
struct TestObject {
    Object3D object{};
    Vertex local[4]{};
    Vertex world[4]{};
    Poly polys[2]{};
    float max_radius[2] = {10.0f, 10.0f};

    TestObject() {
        WireTestObject(&object, local, world, polys, max_radius, 2);
        object.position = Point(0, 0, 0);
        object.axis_x = Point(1, 0, 0);
        object.axis_y = Point(0, 1, 0);
        object.axis_z = Point(0, 0, 1);
        for (Vertex& v : local) {
            v.position = Point(1, 0, 0);
            v.normal = Vector4{1, 0, 0, 0};
            v.attr = VERTEX_ATTR_POINT | VERTEX_ATTR_NORMAL;
        }
        local[1].attr = VERTEX_ATTR_POINT;  // no maintained normal
        for (Vertex& v : world) {
            v.position = Point(-7, -7, -7);
            v.normal = Vector4{-7, -7, -7, -7};
        }
    }
};

// Bit for bit: the identity itself, so an entry of -0.0 is not 0.0 here.
bool IsIdentity(const Matrix4x4& m) {
    return std::memcmp(&m, &kIdentityMatrix, sizeof(Matrix4x4)) == 0;
}

class ObjectTransformTest : public TrigTest {};

TEST_F(ObjectTransformTest, NegligibleAnglesGiveTheIdentity) {
    const float cases[][3] = {{0, 0, 0}, {0.000005f, 0, -0.000005f}, {0.00001f, -0.00001f, 0}};
    for (const auto& a : cases) {
        Matrix4x4 m;
        std::memset(&m, 0x55, sizeof m);
        BuildRotationMatrixXYZ(a[0], a[1], a[2], &m);
        EXPECT_TRUE(IsIdentity(m)) << a[0] << " " << a[1] << " " << a[2];
    }
}

TEST_F(ObjectTransformTest, RotationAppliesXThenYThenZ) {
    struct Case {
        float ax, ay, az;
        Vector4 in;
        Vector4 out;
    };
    const Case cases[] = {
        {0, 0, 90, Point(1, 0, 0), Point(0, 1, 0)},
        {90, 0, 0, Point(0, 1, 0), Point(0, 0, 1)},
        {0, 90, 0, Point(0, 0, 1), Point(1, 0, 0)},
        // x first: +x is untouched by x, then turned onto +y by z.
        {90, 0, 90, Point(1, 0, 0), Point(0, 1, 0)},
        // y first: +z goes to +x, then x turns nothing, z takes +x to +y.
        {0, 90, 90, Point(0, 0, 1), Point(0, 1, 0)},
    };
    for (const Case& c : cases) {
        Matrix4x4 m;
        BuildRotationMatrixXYZ(c.ax, c.ay, c.az, &m);
        Vector4 got;
        VectorTransform(&c.in, &m, &got);
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        ExpectPointNear(got, c.out.x, c.out.y, c.out.z, 1e-6f);
        EXPECT_FLOAT_EQ(got.w, 1.0f);
    }
}

TEST_F(ObjectTransformTest, RotateObjectTurnsModelVerticesAndAxesOnly) {
    TestObject t;
    RotateObject(&t.object, 0, 0, 90, 0);
    ExpectPointNear(t.local[0].position, 0, 1, 0, 1e-6f);
    ExpectPointNear(t.local[0].normal, 0, 1, 0, 1e-6f);
    ExpectPointNear(t.local[1].position, 0, 1, 0, 1e-6f);
    ExpectPointNear(t.local[1].normal, 1, 0, 0, 0);    // no VERTEX_ATTR_NORMAL
    ExpectPointNear(t.local[2].position, 1, 0, 0, 0);  // second frame untouched
    ExpectPointNear(t.object.axis_x, 0, 1, 0, 1e-6f);
    ExpectPointNear(t.object.axis_y, -1, 0, 0, 1e-6f);
    ExpectPointNear(t.world[0].position, -7, -7, -7, 0);

    RotateObject(&t.object, 0, 0, 90, 1);  // all frames
    ExpectPointNear(t.local[0].position, -1, 0, 0, 1e-6f);
    ExpectPointNear(t.local[3].position, 0, 1, 0, 1e-6f);
}

TEST_F(ObjectTransformTest, SmallSpinsAccumulate) {
    TestObject t;
    for (int i = 0; i < 1000; ++i) RotateObject(&t.object, 0, -0.02f, 0, 0);
    // -20 degrees about y takes (1, 0, 0) towards +z. The interpolated table
    // cosine of 0.02 degrees is slightly low, so the vertex also shrinks a
    // little: check the angle.
    const Vector4& p = t.local[0].position;
    EXPECT_NEAR(std::atan2(p.z, p.x) * 180 / 3.14159265f, 20.0f, 0.05f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 1.0f, 0.01f);
}

TEST_F(ObjectTransformTest, TransformObjectWritesTheSelectedList) {
    // Scale by 2 and move by (10, 20, 30): every product is visible.
    Matrix4x4 m = kIdentityMatrix;
    m.m[0] = m.m[5] = m.m[10] = 2;
    m.m[12] = 10;
    m.m[13] = 20;
    m.m[14] = 30;
    struct Case {
        int select;
        bool local_changes, world_from_local, world_in_place;
    };
    const Case cases[] = {
        {TRANSFORM_LOCAL_ONLY, true, false, false},
        {TRANSFORM_WORLD_ONLY, false, false, true},
        {TRANSFORM_LOCAL_TO_WORLD, false, true, false},
        {7, false, false, false},
    };
    for (const Case& c : cases) {
        for (int axes = 0; axes <= 1; ++axes) {
            TestObject t;
            TransformObject(&t.object, &m, c.select, axes, 0);
            SCOPED_TRACE(testing::Message() << "select " << c.select << " axes " << axes);
            if (c.local_changes) {
                ExpectPointNear(t.local[0].position, 12, 20, 30, 0);
                ExpectPointNear(t.local[0].normal, 2, 0, 0, 0);  // w 0: no translation
                ExpectPointNear(t.local[1].normal, 1, 0, 0, 0);
            } else {
                ExpectPointNear(t.local[0].position, 1, 0, 0, 0);
            }
            if (c.world_from_local) {
                ExpectPointNear(t.world[0].position, 12, 20, 30, 0);
                ExpectPointNear(t.world[0].normal, 2, 0, 0, 0);
                ExpectPointNear(t.world[1].normal, -7, -7, -7, 0);  // keeps its value
            } else if (c.world_in_place) {
                // World vertices carry no attr here: positions only.
                ExpectPointNear(t.world[0].position, -4, 6, 16, 0);
                ExpectPointNear(t.world[0].normal, -7, -7, -7, 0);
            } else {
                ExpectPointNear(t.world[0].position, -7, -7, -7, 0);
            }
            ExpectPointNear(t.local[2].position, 1, 0, 0, 0);  // other frame untouched
            ExpectPointNear(t.world[2].position, -7, -7, -7, 0);
            if (axes) {
                ExpectPointNear(t.object.axis_x, 12, 20, 30, 0);
            } else {
                ExpectPointNear(t.object.axis_x, 1, 0, 0, 0);
            }
        }
    }
}

TEST_F(ObjectTransformTest, ModelToWorldPlacesOrAddsThePosition) {
    TestObject t;
    t.object.position = Point(5, 6, 7);
    t.local[0].normal = Vector4{0, 0, 1, 0.25f};
    t.local[0].u = 99;
    ModelToWorld(&t.object, TRANSFORM_LOCAL_TO_WORLD, 0);
    ExpectPointNear(t.world[0].position, 6, 6, 7, 0);
    EXPECT_EQ(t.world[0].position.w, 1.0f);
    ExpectPointNear(t.world[0].normal, 0, 0, 1, 0);
    EXPECT_EQ(t.world[0].normal.w, 0.25f);
    EXPECT_EQ(t.world[0].u, 0.0f);  // nothing else is copied
    ExpectPointNear(t.world[2].position, -7, -7, -7, 0);

    // In place, twice: the position is added twice.
    for (int select : {TRANSFORM_WORLD_ONLY, TRANSFORM_LOCAL_ONLY}) {
        ModelToWorld(&t.object, select, 0);
    }
    ExpectPointNear(t.world[0].position, 16, 18, 21, 0);

    ModelToWorld(&t.object, TRANSFORM_LOCAL_TO_WORLD, 1);
    ExpectPointNear(t.world[3].position, 6, 6, 7, 0);
}

TEST_F(ObjectTransformTest, CullingBySphere) {
    Camera camera{};
    const Vector4 origin = Point(0, 0, 0);
    InitCamera(&camera, 8, &origin, &origin, nullptr, 1.0f, 15000.0f, 90.0f, 640.0f, 480.0f);
    // world_to_camera stays the identity: positions below are camera-space centres.
    struct Case {
        Vector4 centre;
        int culled;
    };
    const Case cases[] = {
        {Point(0, 0, -9.5f), 1},    // z + r = 0.5 < near
        {Point(0, 0, -8.5f), 0},    // z + r = 1.5
        {Point(100, 0, 50), 1},     // x - r = 90 > 50
        {Point(-100, 0, 50), 1},    // left
        {Point(60, 0, 50), 0},      // x - r touches the right plane
        {Point(0, 50, 50), 1},      // y - r = 40 > 0.75 x 50
        {Point(0, -47.5f, 50), 0},  // y + r touches the bottom plane
        {Point(0, 0, 15010), 0},    // z - r equals far
        {Point(0, 0, 15010.5f), 1},
    };
    for (const Case& c : cases) {
        TestObject t;
        t.object.position = c.centre;
        const uint32_t state = t.object.state;
        EXPECT_EQ(CullObject(&t.object, &camera, CULL_X | CULL_Y | CULL_Z), c.culled)
            << c.centre.x << " " << c.centre.y << " " << c.centre.z;
        EXPECT_EQ(t.object.state, c.culled ? (state | OBJECT_STATE_CULLED) : state);
    }

    // Only the requested tests run; the radius is that of the current frame.
    TestObject t;
    t.object.position = Point(100, 0, 50);
    EXPECT_EQ(CullObject(&t.object, &camera, CULL_Y | CULL_Z), 0);
    t.object.position = Point(0, 0, -9.5f);
    t.max_radius[1] = 11.0f;
    t.object.current_frame = 1;
    EXPECT_EQ(CullObject(&t.object, &camera, CULL_Z), 0);
}

TEST_F(ObjectTransformTest, ResetClearsPerFrameMarksOfActivePolygons) {
    TestObject t;
    const uint32_t marks = POLY_STATE_CLIPPED | POLY_STATE_BACKFACE | POLY_STATE_LIT;
    t.object.state |= OBJECT_STATE_CULLED;
    t.polys[0].state = POLY_STATE_ACTIVE | marks;
    t.polys[1].state = marks;  // inactive
    ResetObject(&t.object);
    EXPECT_EQ(t.object.state, OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE);
    EXPECT_EQ(t.polys[0].state, POLY_STATE_ACTIVE);
    EXPECT_EQ(t.polys[1].state, marks);
}

}  // namespace

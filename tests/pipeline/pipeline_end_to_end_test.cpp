// One frame of the geometry pipeline on a hand-built cube that crosses the
// near plane: placed, culled, inserted, lit, clipped and projected.
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "display/display.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/lighting.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_list.h"
#include "pipeline_test_support.h"

// ThreadSanitizer brings its own operator new, which must see every
// allocation: that build runs these tests without the counter (for the
// batched insertions on the pool) and skips the allocation test.
#if defined(__SANITIZE_THREAD__)
#define KESTREL_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KESTREL_COUNT_ALLOCATIONS 0
#endif
#endif
#if !defined(KESTREL_COUNT_ALLOCATIONS)
#define KESTREL_COUNT_ALLOCATIONS 1
#endif

// Counts heap allocations while a test has counting switched on.
namespace {
bool count_allocations = false;
int allocation_count = 0;
}  // namespace

#if KESTREL_COUNT_ALLOCATIONS
// The replacement pair is malloc and free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (count_allocations) ++allocation_count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif  // KESTREL_COUNT_ALLOCATIONS

namespace {

// A unit cube (half size 1) around its local origin, flat shaded, outward
// winding: (p1 - p0) x (p2 - p0) points out of the cube.
struct Cube {
    Object3D object{};
    Vertex local[8]{};
    Vertex world[8]{};
    Poly polys[12]{};
    float mean_radius[1] = {std::sqrt(3.0f)};
    float max_radius[1] = {std::sqrt(3.0f)};

    explicit Cube(const Vector4& position) {
        for (int i = 0; i < 8; ++i) {
            local[i].position =
                Point(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
            local[i].attr = VERTEX_ATTR_POINT;
        }
        // Quads as corner indices, counter-clockwise seen from outside.
        const int quads[6][4] = {
            {0, 2, 3, 1},  // -z (front)
            {4, 5, 7, 6},  // +z
            {0, 4, 6, 2},  // -x
            {1, 3, 7, 5},  // +x
            {2, 6, 7, 3},  // +y (top)
            {0, 1, 5, 4},  // -y
        };
        for (int q = 0; q < 6; ++q) {
            for (int t = 0; t < 2; ++t) {
                Poly& poly = polys[2 * q + t];
                poly.state = POLY_STATE_ACTIVE;
                poly.attr = POLY_ATTR_SHADE_FLAT | POLY_ATTR_RGB16;
                poly.color = PackRgb565(200, 100, 48);
                poly.vertices = local;
                poly.vertex_index[0] = quads[q][0];
                poly.vertex_index[1] = quads[q][t + 1];
                poly.vertex_index[2] = quads[q][t + 2];
                poly.normal_length = 4;  // every triangle has legs of length 2
            }
        }
        WireTestObject(&object, local, world, polys, max_radius);
        object.attr = OBJECT_ATTR_SINGLE_FRAME;
        object.position = position;
        object.mean_radius = mean_radius;
    }
};

// The frame runs with the FPU in round-to-nearest and in the truncating mode
// the demo switches to after its tables are built.
class PipelineEndToEndTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        BuildTrigTables();
        saved_mode = std::fegetround();
        std::fesetround(GetParam());
    }
    void TearDown() override { std::fesetround(saved_mode); }
    int saved_mode = FE_TONEAREST;
};

INSTANTIATE_TEST_SUITE_P(RoundingModes, PipelineEndToEndTest,
                         ::testing::Values(FE_TONEAREST, FE_TOWARDZERO));

TEST_P(PipelineEndToEndTest, CubeAcrossTheNearPlane) {
    Camera camera{};
    const Vector4 eye = Point(10, 0, -1);
    const Vector4 angles{0, 0, 0, 0};
    InitCamera(&camera, 8, &eye, &angles, nullptr, 1, 15000, 90, 640, 480);
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);

    // In camera space the cube spans x -1..1, y -3..-1, z 0.5..2.5: below
    // the eye, its front face in front of the near plane.
    Cube cube(Point(10, -2, 0.5f));
    Cube behind(Point(10, -2, -30));

    Light lights[MAX_LIGHTS];
    ResetLights(lights, MAX_LIGHTS);
    const Vector4 up{0, 1, 0, 1};
    InitLight(lights, 0, 1, LIGHT_ATTR_AMBIENT, 0x64646400u, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0,
              0);
    InitLight(lights, 1, 1, LIGHT_ATTR_DIRECTIONAL, 0, 0x80808000u, 0, nullptr, &up, 0, 0, 0, 0, 0,
              0);

    RenderList* list = TestRenderList();
    for (Cube* c : {&cube, &behind}) {
        ResetObject(&c->object);
        if (CullObject(&c->object, &camera, CULL_X | CULL_Y | CULL_Z) == 0) {
            ModelToWorld(&c->object, TRANSFORM_LOCAL_TO_WORLD, 0);
        }
        InsertObjectIntoRenderList(list, &c->object, 0);
    }
    EXPECT_EQ(behind.object.state & OBJECT_STATE_CULLED, OBJECT_STATE_CULLED);
    EXPECT_EQ(cube.object.state & OBJECT_STATE_CULLED, 0u);
    ASSERT_EQ(list->num_polys, 12);

    RemoveBackfaces(list, &camera);
    // Seen from above and in front: only the front and the top face remain.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(IsFaceDrawable(list->poly_ptrs[i]), i < 2 || i == 8 || i == 9) << i;
    }

    TransformLights(lights, 2, nullptr, LIGHT_XFORM_COPY);
    LightRenderList(list, &camera, lights, 2);
    // Ambient (78, 39, 18) plus the half-grey light straight down the top
    // face's normal: 128 x K x 128 / 32768 = K / 2.
    const uint32_t top_color = PackRgb565(78 + 100, 39 + 50, 18 + 24);
    EXPECT_EQ(list->poly_data[8].lit_color[0], top_color);
    EXPECT_EQ(list->poly_data[9].lit_color[0], top_color);
    EXPECT_EQ(list->poly_data[0].lit_color[0], PackRgb565(78, 39, 18));  // facing away: ambient

    WorldToCamera(list, &camera);
    ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
    // The front face lies wholly in front of the near plane; the top face's
    // triangles are cut (one corner inside) and split (two inside).
    EXPECT_FALSE(IsFaceDrawable(list->poly_ptrs[0]));
    EXPECT_FALSE(IsFaceDrawable(list->poly_ptrs[1]));
    ASSERT_EQ(list->num_polys, 13);
    EXPECT_EQ(list->poly_data[12].lit_color[0], top_color);

    CameraToPerspective(list, &camera);
    PerspectiveToScreen(list, &camera);

    // Camera-space corners after clipping, projected with view distance 1
    // and aspect 4/3 onto 640 x 480: x' = (x / z + 1) x 319.5,
    // y' = 239.5 - 239.5 x (4/3) y / z.
    struct Corner {
        float x, y, z;
    };
    auto screen = [](const Corner& c) {
        return Point((c.x / c.z + 1) * 319.5f, 239.5f - 239.5f * (4.0f / 3.0f) * c.y / c.z, c.z);
    };
    struct Expected {
        int face;
        Corner corners[3];
    };
    const Expected expected[] = {
        // Top triangle (A, D, C), A in front: becomes (Q1, D, C).
        {8, {{-1, -1, 1}, {-1, -1, 2.5f}, {1, -1, 2.5f}}},
        // Top triangle (A, C, B), only C inside: A and B slide towards C.
        {9, {{-0.5f, -1, 1}, {1, -1, 2.5f}, {1, -1, 1}}},
        // The split-off second half of face 8: (Q2, Q1, C).
        {12, {{-0.5f, -1, 1}, {-1, -1, 1}, {1, -1, 2.5f}}},
    };
    int drawable = 0;
    for (int i = 0; i < list->num_polys; ++i) drawable += IsFaceDrawable(list->poly_ptrs[i]);
    EXPECT_EQ(drawable, 3);
    for (const Expected& e : expected) {
        const PolyFace* face = list->poly_ptrs[e.face];
        ASSERT_TRUE(IsFaceDrawable(face)) << e.face;
        for (int k = 0; k < 3; ++k) {
            const Vector4 want = screen(e.corners[k]);
            SCOPED_TRACE(testing::Message() << "face " << e.face << " corner " << k);
            ExpectPointNear(face->vertices[k].position, want.x, want.y, want.z, 1e-3f);
        }
    }
    // Spot values: the near-plane corner straight below the left edge.
    ExpectPointNear(list->poly_ptrs[8]->vertices[0].position, 0, 558.8333f, 1, 1e-3f);
    ExpectPointNear(list->poly_ptrs[9]->vertices[2].position, 639, 558.8333f, 1, 1e-3f);
}

TEST(PipelineAllocationTest, AFrameAllocatesNothing) {
    if (!KESTREL_COUNT_ALLOCATIONS) GTEST_SKIP() << "no allocation counter under ThreadSanitizer";
    BuildTrigTables();
    Camera camera{};
    const Vector4 eye = Point(10, 0, -1);
    const Vector4 angles{10, 20, 5, 0};
    InitCamera(&camera, 8, &eye, &angles, nullptr, 1, 15000, 90, 640, 480);
    Cube cube(Point(10, -2, 0.5f));
    Light lights[MAX_LIGHTS];
    ResetLights(lights, MAX_LIGHTS);
    const Vector4 up{0, 1, 0, 1};
    InitLight(lights, 0, 1, LIGHT_ATTR_SPOT, 0, 0x80808000u, 0, &eye, &up, 1, 0.1f, 0, 0, 0, 2);
    std::vector<uint16_t> pixels(640 * 480);
    RenderList* list = TestRenderList();

    count_allocations = true;
    allocation_count = 0;
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    BuildCameraMatrixUVN(&camera, UVN_MODE_SPHERICAL);
    SetCameraFov(&camera, 146.5f);
    ResetObject(&cube.object);
    RotateObject(&cube.object, 0, -0.02f, 0, 0);
    CullObject(&cube.object, &camera, CULL_X | CULL_Y | CULL_Z);
    ResetObject(&cube.object);
    ModelToWorld(&cube.object, TRANSFORM_LOCAL_TO_WORLD, 0);
    for (int i = 0; i < 100; ++i) InsertObjectIntoRenderList(list, &cube.object, 0);
    RemoveBackfaces(list, &camera);
    TransformLights(lights, 1, nullptr, LIGHT_XFORM_COPY);
    LightRenderList(list, &camera, lights, 1);
    WorldToCamera(list, &camera);
    ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
    for (int mode : {SORT_AVG_Z, SORT_NEAR_Z, SORT_FAR_Z}) SortRenderList(list, mode);
    CameraToPerspective(list, &camera);
    PerspectiveToScreen(list, &camera);
    count_allocations = false;
    EXPECT_EQ(allocation_count, 0);
    EXPECT_EQ(list->num_polys, 1200);
}

}  // namespace

// The fast render-list pass against the separate stages it stands for, on a
// soup of faces that exercises every branch: back faces and two-sided ones,
// faces outside each plane, cut and split at the near plane, every light
// kind, every shading, textured faces, a full list.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/thread_pool.h"
#include "display/display.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/lighting.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_pass.h"
#include "pipeline_test_support.h"

namespace {

uint32_t NextRandom(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

float RandomIn(uint32_t* seed, float low, float high) {
    return low + (high - low) * static_cast<float>(NextRandom(seed) & 0xFFFF) / 65535.0f;
}

// A point of random x, y, z within the bounds, drawn in that order (the
// arguments of a call have none, and compilers differ).
Vector4 RandomPoint(uint32_t* seed, float x0, float x1, float y0, float y1, float z0, float z1) {
    const float x = RandomIn(seed, x0, x1);
    const float y = RandomIn(seed, y0, y1);
    const float z = RandomIn(seed, z0, z1);
    return Point(x, y, z);
}

// Random triangles around and behind the camera at the origin looking down +z,
// many of them across the near plane.
struct Soup {
    static constexpr int kPolys = 400;
    int num_vertices;
    Object3D object{};
    std::vector<Vertex> local, world;
    std::vector<Poly> polys;
    std::vector<TexCoord> tex_coords;
    float radius[1] = {10000.0f};

    // More vertices than the pass keeps per object takes its per-corner path.
    // With two colours only, faces around a vertex share their lit corners.
    explicit Soup(uint32_t seed, int vertices = 300, bool two_colours = false)
        : num_vertices(vertices),
          local(static_cast<size_t>(vertices)),
          world(local.size()),
          polys(kPolys),
          tex_coords(16) {
        for (size_t i = 0; i < local.size(); ++i) {
            Vertex& v = local[i];
            // Half of them close around the near plane (after the object's shift by -20, -30 in y,
            // z).
            const bool close = i % 2 == 0;
            v.position = close ? RandomPoint(&seed, -60, 60, -40, 80, -30, 60)
                               : RandomPoint(&seed, -600, 600, -500, 500, -150, 1500);
            v.normal = RandomPoint(&seed, -1, 1, -1, 1, -1, 1);
            VectorNormalize(&v.normal);
            v.attr = VERTEX_ATTR_POINT | VERTEX_ATTR_NORMAL;
        }
        for (TexCoord& t : tex_coords) t = {RandomIn(&seed, 0, 63), RandomIn(&seed, 0, 63)};
        const uint32_t shades[] = {POLY_ATTR_SHADE_FLAT, POLY_ATTR_SHADE_GOURAUD,
                                   POLY_ATTR_SHADE_CONSTANT, 0};
        for (Poly& p : polys) {
            const uint32_t r = NextRandom(&seed);
            p.state = POLY_STATE_ACTIVE | ((r & 0x70) == 0x70 ? POLY_STATE_LIT : 0u);
            p.attr = shades[r & 3] | POLY_ATTR_RGB16 | ((r & 4) ? POLY_ATTR_TEXTURE : 0u) |
                     ((r & 0x18) == 0x18 ? POLY_ATTR_TWO_SIDED : 0u);
            const uint32_t rgb =
                two_colours ? ((r & 0x800) ? 0xFFFFu : 0x7BEFu) : NextRandom(&seed);
            p.color = (rgb & 0xFFFF) | ((r & 0x100) ? (3u << kPolyAlphaShift) : 0u);
            p.vertices = local.data();
            p.tex_coords = tex_coords.data();
            for (int k = 0; k < 3; ++k) {
                p.vertex_index[k] =
                    static_cast<int32_t>(NextRandom(&seed) % static_cast<uint32_t>(num_vertices));
                p.tex_index[k] = static_cast<int32_t>(NextRandom(&seed) % 16);
            }
            // Now and then a tiny length: intensities far beyond the channel range.
            p.normal_length = (r & 0x600) == 0x600 ? 0.001f : RandomIn(&seed, 100, 90000);
        }
        object.state = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
        object.num_vertices = object.total_vertices = num_vertices;
        object.num_frames = 1;
        object.local_vertices = object.all_local_vertices = local.data();
        object.world_vertices = object.all_world_vertices = world.data();
        object.mean_radius = object.max_radius = radius;
        object.num_polys = kPolys;
        object.polys = polys.data();
        object.position = Point(15, -20, 30);
        for (int i = 0; i < num_vertices; ++i) {
            world[i] = local[i];
            VectorAdd(&local[i].position, &object.position, &world[i].position);
        }
    }
};

void SetUpLights(Light* table) {
    ResetLights(table, MAX_LIGHTS);
    const Vector4 near_light = Point(40, 30, 200);
    const Vector4 far_light = Point(-300, 200, 900);
    const Vector4 down = Point(0.2f, -1, 0.5f);
    const Vector4 ahead = Point(-0.1f, 0.1f, 1);
    InitLight(table, 0, 1, LIGHT_ATTR_AMBIENT, 0x40506000, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0,
              0);
    InitLight(table, 1, 1, LIGHT_ATTR_DIRECTIONAL, 0, 0xC0A08000, 0, nullptr, &down, 0, 0, 0, 0, 0,
              0);
    InitLight(table, 2, 1, LIGHT_ATTR_POINT, 0, 0xFF40FF00, 0, &near_light, nullptr, 0, 0.002f,
              0.0000003f, 0, 0, 0);
    InitLight(table, 3, 1, LIGHT_ATTR_DIRECTIONAL_ATTENUATED, 0, 0x30FF3000, 0, &far_light, &down,
              1, 0.001f, 0, 0, 0, 0);
    InitLight(table, 4, 1, LIGHT_ATTR_SPOT, 0, 0xFFFFFF00, 0, &near_light, &ahead, 1, 0.0005f, 0, 0,
              0, 3.7f);
    InitLight(table, 5, 0, LIGHT_ATTR_POINT, 0, 0xFFFFFF00, 0, &near_light, nullptr, 1, 0, 0, 0, 0,
              0);
    InitLight(table, 6, 1, 0, 0x11111100, 0x22222200, 0, &far_light, &ahead, 1, 0, 0, 0, 0, 0);
    InitLight(table, 7, 1, LIGHT_ATTR_AMBIENT | LIGHT_ATTR_POINT, 0xF0F0F000, 0xFFFFFF00, 0,
              &far_light, nullptr, 1, 0, 0, 0, 0, 0);
}

Camera TestCamera() {
    Camera camera{};
    const Vector4 position = Point(0, 0, 0);
    const Vector4 angles = Point(4, -6, 2);
    const Vector4 target = Point(0, 0, 1);
    InitCamera(&camera, 0, &position, &angles, &target, 10, 1200, 90, 640, 480);
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    return camera;
}

std::vector<PolyFace> DrawableFaces(const RenderList& list) {
    std::vector<PolyFace> faces;
    for (int32_t i = 0; i < list.num_polys; ++i) {
        if (list.poly_ptrs[i] && IsFaceDrawable(list.poly_ptrs[i]))
            faces.push_back(*list.poly_ptrs[i]);
    }
    return faces;
}

void ExpectSameBits(const void* a, const void* b, size_t size, const char* what, size_t face) {
    EXPECT_EQ(std::memcmp(a, b, size), 0) << what << " of drawable face " << face;
}

void ExpectSameFaces(const std::vector<PolyFace>& got, const std::vector<PolyFace>& want,
                     bool all_colours) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].state, want[i].state) << i;
        EXPECT_EQ(got[i].attr, want[i].attr) << i;
        EXPECT_EQ(got[i].color, want[i].color) << i;
        EXPECT_EQ(got[i].lit_color[0], want[i].lit_color[0]) << i;
        if (all_colours) {
            EXPECT_EQ(got[i].lit_color[1], want[i].lit_color[1]) << i;
            EXPECT_EQ(got[i].lit_color[2], want[i].lit_color[2]) << i;
        }
        ExpectSameBits(&got[i].normal_length, &want[i].normal_length, sizeof(float), "length", i);
        ExpectSameBits(got[i].vertices, want[i].vertices, sizeof got[i].vertices, "corners", i);
    }
}

constexpr uint8_t kClipAll = CLIP_X | CLIP_Y | CLIP_Z;

// num_lights: the first entries of the light table; 2 leaves only lights whose
// terms at a corner depend on nothing but its vertex.
void RunStagesOnList(RenderList* list, const Camera& camera, Light* lights,
                     int num_lights = MAX_LIGHTS) {
    RemoveBackfaces(list, &camera);
    TransformLights(lights, MAX_LIGHTS, nullptr, LIGHT_XFORM_COPY);
    LightRenderList(list, &camera, lights, num_lights);
    WorldToCamera(list, &camera);
    ClipRenderList(list, &camera, kClipAll);
    CameraToPerspective(list, &camera);
    PerspectiveToScreen(list, &camera);
}

void RunStages(RenderList* list, Object3D* object, const Camera& camera, Light* lights,
               int num_lights = MAX_LIGHTS) {
    InsertObjectIntoRenderList(list, object, 0);
    RunStagesOnList(list, camera, lights, num_lights);
}

void RunPass(RenderList* list, Object3D* object, const Camera& camera, Light* lights,
             bool first_corner_only, int num_lights = MAX_LIGHTS) {
    TransformLights(lights, MAX_LIGHTS, nullptr, LIGHT_XFORM_COPY);
    RenderPassOptions options;
    options.lights = lights;
    options.num_lights = num_lights;
    options.first_corner_only = first_corner_only;
    options.clip_flags = kClipAll;
    static RenderPass pass;
    static RenderPassScratch scratch;
    BeginRenderPass(&pass, &camera, options, &scratch);
    InsertObjectIntoRenderPass(&pass, list, object);
    FinishRenderPass(&pass, list);
}

class RenderPassTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        BuildTrigTables();  // the camera matrix reads them
        saved_mode = std::fegetround();
        std::fesetround(GetParam());
    }
    void TearDown() override { std::fesetround(saved_mode); }
    int saved_mode = FE_TONEAREST;
};

INSTANTIATE_TEST_SUITE_P(RoundingModes, RenderPassTest,
                         ::testing::Values(FE_TONEAREST, FE_TOWARDZERO));

TEST_P(RenderPassTest, GivesTheStagesDrawableFacesBitForBit) {
    static RenderList reference, fast;
    Light lights[MAX_LIGHTS];
    SetUpLights(lights);
    const Camera camera = TestCamera();
    struct Case {
        uint32_t seed;
        int vertices;
        bool two_colours;
    };
    for (const Case& k : {Case{1u, 300, false}, Case{2u, 300, false}, Case{3u, 300, false},
                          Case{4u, 20000, false}, Case{5u, 120, true}}) {
        const uint32_t seed = k.seed;
        const int vertices = k.vertices;
        Soup a(seed, vertices, k.two_colours), b(seed, vertices, k.two_colours);
        ResetRenderList(&reference);
        RunStages(&reference, &a.object, camera, lights);
        ResetRenderList(&fast);
        RunPass(&fast, &b.object, camera, lights, false);
        const std::vector<PolyFace> want = DrawableFaces(reference);
        // The soup reaches every case: back faces, rejected and split faces.
        EXPECT_LT(want.size(), size_t{Soup::kPolys});
        EXPECT_GT(reference.num_polys, Soup::kPolys);
        ExpectSameFaces(DrawableFaces(fast), want, true);

        // Only the first corner lit: the rest is unchanged.
        Soup c(seed, vertices, k.two_colours);
        ResetRenderList(&fast);
        RunPass(&fast, &c.object, camera, lights, true);
        ExpectSameFaces(DrawableFaces(fast), want, false);

        // Ambient and directional light only: whole corners kept per vertex.
        Soup d(seed, vertices, k.two_colours), e(seed, vertices, k.two_colours);
        ResetRenderList(&reference);
        RunStages(&reference, &d.object, camera, lights, 2);
        ResetRenderList(&fast);
        RunPass(&fast, &e.object, camera, lights, false, 2);
        ExpectSameFaces(DrawableFaces(fast), DrawableFaces(reference), true);
    }
}

// A point 0.4 units off corner 0 of a Gouraud face of the soup that faces the
// camera at the origin, along the corner's normal, that corner well inside the
// test camera's view (90 degrees across, 4:3, depths 10 to 1200):
// a light there is under one unit from the corner and lights it.
Vector4 NextToAGouraudCorner(const Soup& soup) {
    const Vector4 eye = Point(0, 0, 0);
    for (const Poly& p : soup.polys) {
        const Vector4* c[3];
        for (int k = 0; k < 3; ++k) c[k] = &soup.world[p.vertex_index[k]].position;
        const Vector4& q = *c[0];
        if ((p.attr & POLY_ATTR_SHADE_GOURAUD) && !IsBackFace(*c[0], *c[1], *c[2], eye) &&
            q.z > 20 && q.z < 1100 && std::fabs(q.x) < 0.9f * q.z && std::fabs(q.y) < 0.6f * q.z) {
            const Vector4& n = soup.world[p.vertex_index[0]].normal;
            return Point(q.x + 0.4f * n.x, q.y + 0.4f * n.y, q.z + 0.4f * n.z);
        }
    }
    ADD_FAILURE() << "no Gouraud face in plain view";
    return eye;
}

// Gouraud faces whose lights after the ambient and directional ones are all
// point lights take them four at a time: a group of four and one of one, a
// light under a unit from a corner (its distance held at one unit, and its
// constant attenuation keeps the term in the channel range), one with
// a negative attenuation whose terms take from the sums (the order of the
// terms shows where the sums saturate), one too far off for the 32-bit
// distance, and point lights alone.
TEST_P(RenderPassTest, PointLightGroupsGiveTheStagesFaces) {
    static RenderList reference, fast;
    const Camera camera = TestCamera();
    const uint32_t colours[] = {0xFF40FF00, 0x30FF3000, 0xFFFFFF00,
                                0x20202000, 0x8090A000, 0xF0100000};
    struct Case {
        int leading;  // 2: an ambient and a directional light first; 0: none
        int points;
        int far_point;  // the one at three million units, or -1
    };
    for (const Case& k : {Case{2, 4, -1}, Case{2, 5, 3}, Case{0, 3, -1}, Case{2, 6, 1}}) {
        for (const uint32_t seed : {11u, 12u}) {
            for (const int vertices : {300, 20000}) {
                Soup a(seed, vertices), b(seed, vertices), c(seed, vertices);
                const Vector4 spots[] = {Point(40, 30, 200),      Point(-300, 200, 900),
                                         NextToAGouraudCorner(a), Point(3000000, 100, 400),
                                         Point(-20, 40, 100),     Point(0, 0, 0)};
                Light lights[MAX_LIGHTS];
                ResetLights(lights, MAX_LIGHTS);
                const Vector4 down = Point(0.2f, -1, 0.5f);
                if (k.leading) {
                    InitLight(lights, 0, 1, LIGHT_ATTR_AMBIENT, 0x40506000, 0, 0, nullptr, nullptr,
                              0, 0, 0, 0, 0, 0);
                    InitLight(lights, 1, 1, LIGHT_ATTR_DIRECTIONAL, 0, 0xC0A08000, 0, nullptr,
                              &down, 0, 0, 0, 0, 0, 0);
                }
                for (int i = 0; i < k.points; ++i) {
                    const Vector4& place = i == k.far_point ? spots[3] : spots[i];
                    const float kc = i == 1 ? -0.2f : (i == 2 ? 1000.0f : (i % 2 ? 0.5f : 0.0f));
                    InitLight(lights, k.leading + i, 1, LIGHT_ATTR_POINT, 0, colours[i], 0, &place,
                              nullptr, kc, 0.002f * static_cast<float>(i % 3),
                              i == 2 ? 0.0f : 0.0000003f, 0, 0, 0);
                }
                const int count = k.leading + k.points;
                ResetRenderList(&reference);
                RunStages(&reference, &a.object, camera, lights, count);
                const std::vector<PolyFace> want = DrawableFaces(reference);
                ResetRenderList(&fast);
                RunPass(&fast, &b.object, camera, lights, false, count);
                ExpectSameFaces(DrawableFaces(fast), want, true);
                ResetRenderList(&fast);
                RunPass(&fast, &c.object, camera, lights, true, count);
                ExpectSameFaces(DrawableFaces(fast), want, false);
            }
        }
    }
}

TEST_P(RenderPassTest, AFullListRefusesTheSameFaces) {
    static RenderList reference, fast;
    Light lights[MAX_LIGHTS];
    SetUpLights(lights);
    const Camera camera = TestCamera();
    // Room for part of the soup only, and for none of the split-off halves.
    PolyFace filler{};
    for (int room : {150, 3}) {
        for (RenderList* list : {&reference, &fast}) {
            ResetRenderList(list);
            while (list->num_polys < MAX_RENDERLIST_POLYS - room)
                InsertPolyFaceIntoRenderList(list, &filler);
        }
        Soup a(7), b(7);
        const int32_t before = reference.num_polys;
        RunStages(&reference, &a.object, camera, lights);
        RunPass(&fast, &b.object, camera, lights, false);
        EXPECT_EQ(reference.num_polys, MAX_RENDERLIST_POLYS);
        EXPECT_GT(reference.num_polys, before);
        EXPECT_EQ(fast.num_polys + fast.num_skipped, MAX_RENDERLIST_POLYS);
        ExpectSameFaces(DrawableFaces(fast), DrawableFaces(reference), true);
    }
}

// The pass's own reset and world step, and one model taken twice with a move
// in between (as the ground's tiles are), against ResetObject, ModelToWorld,
// the insertion and the stages: stale polygon states are cleared, and lit
// corners serve again only where the lights look at normals alone.
TEST_P(RenderPassTest, PreparedAndMovedObjectsGiveTheStagesFaces) {
    static RenderList reference, fast;
    static RenderPass pass;
    static RenderPassScratch scratch;
    Light lights[MAX_LIGHTS];
    SetUpLights(lights);
    // Ambient and a spot light, both terms of the corner's own vertex, the
    // spot's changing as the object moves.
    Light spot_lights[MAX_LIGHTS];
    SetUpLights(spot_lights);
    const Vector4 near_light = Point(40, 30, 200);
    const Vector4 ahead = Point(-0.1f, 0.1f, 1);
    InitLight(spot_lights, 1, 1, LIGHT_ATTR_SPOT, 0, 0xFFFFFF00, 0, &near_light, &ahead, 1, 0.0005f,
              0, 0, 0, 3.7f);
    const Camera camera = TestCamera();
    const Vector4 places[2] = {Point(15, -20, 30), Point(55, -20, 5)};
    struct Case {
        Light* lights;
        int num_lights;
        int vertices;
    };
    for (const Case& k : {Case{lights, 2, 120}, Case{lights, MAX_LIGHTS, 300},
                          Case{spot_lights, 2, 300}, Case{lights, 2, 20000}}) {
        Soup a(9, k.vertices, true), b(9, k.vertices, true);
        for (Soup* soup : {&a, &b}) {
            for (size_t i = 0; i < soup->polys.size(); i += 5) {
                soup->polys[i].state |= POLY_STATE_BACKFACE | POLY_STATE_LIT;
            }
        }
        ResetRenderList(&reference);
        for (const Vector4& place : places) {
            a.object.position = place;
            ResetObject(&a.object);
            ModelToWorld(&a.object, TRANSFORM_LOCAL_TO_WORLD, 0);
            InsertObjectIntoRenderList(&reference, &a.object, 0);
        }
        RunStagesOnList(&reference, camera, k.lights, k.num_lights);

        ResetRenderList(&fast);
        TransformLights(k.lights, MAX_LIGHTS, nullptr, LIGHT_XFORM_COPY);
        RenderPassOptions options;
        options.lights = k.lights;
        options.num_lights = k.num_lights;
        options.clip_flags = kClipAll;
        BeginRenderPass(&pass, &camera, options, &scratch);
        for (int n = 0; n < 2; ++n) {
            b.object.position = places[n];
            InsertObjectIntoRenderPass(
                &pass, &fast, &b.object,
                PASS_MODEL_TO_WORLD | PASS_RESET_POLYS | (n > 0 ? PASS_SAME_NORMALS : 0u));
        }
        FinishRenderPass(&pass, &fast);
        ExpectSameFaces(DrawableFaces(fast), DrawableFaces(reference), true);
        EXPECT_EQ(std::memcmp(a.world.data(), b.world.data(), a.world.size() * sizeof(Vertex)), 0);
        for (size_t i = 0; i < a.polys.size(); ++i) EXPECT_EQ(a.polys[i].state, b.polys[i].state);
    }
}

// Insertions handed to a batch and made on three threads give the list of the
// same insertions one after another: the faces in order, the skipped count,
// the split triangles, the objects' world vertices and polygon states. One
// model goes in three times in a row from different places (as the ground's
// tiles do) and once more after others; one has too many vertices for the
// batch and goes in at once; one goes in as its polygons are and then again
// reset, so that the reset must wait for the first; the list is left short of
// room once, so the batch hands the last insertions over one at a time.
TEST_P(RenderPassTest, BatchedInsertionsGiveTheListOfOneAfterAnother) {
    static RenderList reference, batched;
    static RenderPass serial_pass, batch_pass;
    static RenderPassScratch serial_scratch, batch_scratch;
    ThreadPool pool;
    StartThreadPool(&pool, 3);
    std::vector<PassWorkerScratch> workers(static_cast<size_t>(pool.threads));
    std::vector<PolyFace> faces(MAX_RENDERLIST_POLYS), splits(MAX_RENDERLIST_POLYS);
    const auto owned_batch = std::make_unique<RenderPassBatch>();
    RenderPassBatch& batch = *owned_batch;
    batch.pool = &pool;
    batch.workers = workers.data();
    batch.faces = faces.data();
    batch.splits = splits.data();
    Light lights[MAX_LIGHTS];
    SetUpLights(lights);
    TransformLights(lights, MAX_LIGHTS, nullptr, LIGHT_XFORM_COPY);
    const Camera camera = TestCamera();
    const Vector4 places[3] = {Point(15, -20, 30), Point(55, -20, 5), Point(-25, -20, 60)};
    PolyFace filler{};
    for (const int num_lights : {2, MAX_LIGHTS}) {
        for (const int room : {MAX_RENDERLIST_POLYS, 1000}) {
            Soup ground[2] = {Soup(9, 120, true), Soup(9, 120, true)};
            Soup other[2] = {Soup(3), Soup(3)};
            Soup large[2] = {Soup(5, 20000), Soup(5, 20000)};
            Soup marked[2] = {Soup(7), Soup(7)};
            RenderList* lists[2] = {&reference, &batched};
            RenderPass* passes[2] = {&serial_pass, &batch_pass};
            RenderPassScratch* scratches[2] = {&serial_scratch, &batch_scratch};
            RenderPassOptions options;
            options.lights = lights;
            options.num_lights = num_lights;
            options.clip_flags = kClipAll;
            for (int run = 0; run < 2; ++run) {
                RenderList* list = lists[run];
                ResetRenderList(list);
                while (list->num_polys < MAX_RENDERLIST_POLYS - room)
                    InsertPolyFaceIntoRenderList(list, &filler);
                for (size_t i = 0; i < ground[run].polys.size(); i += 5) {
                    ground[run].polys[i].state |= POLY_STATE_BACKFACE | POLY_STATE_LIT;
                }
                BeginRenderPass(passes[run], &camera, options, scratches[run]);
                const auto insert = [&](Object3D* object, uint32_t prepare) {
                    if (run == 0) {
                        InsertObjectIntoRenderPass(passes[run], list, object, prepare);
                    } else {
                        BatchObjectIntoRenderPass(passes[run], &batch, list, object, prepare);
                    }
                };
                constexpr uint32_t kPrepare = PASS_MODEL_TO_WORLD | PASS_RESET_POLYS;
                for (int n = 0; n < 3; ++n) {
                    ground[run].object.position = places[n];
                    insert(&ground[run].object, kPrepare | (n > 0 ? PASS_SAME_NORMALS : 0u));
                }
                insert(&other[run].object, kPrepare);
                insert(&large[run].object, kPrepare);
                insert(&marked[run].object, PASS_MODEL_TO_WORLD);
                marked[run].object.position = places[1];
                insert(&marked[run].object, kPrepare);
                ground[run].object.position = places[1];
                insert(&ground[run].object, kPrepare);
                other[run].object.position = places[2];
                insert(&other[run].object, PASS_MODEL_TO_WORLD);
                if (run == 1) FlushRenderPassBatch(passes[run], &batch, list);
                FinishRenderPass(passes[run], list);
            }
            EXPECT_EQ(batched.num_polys, reference.num_polys);
            EXPECT_EQ(batched.num_skipped, reference.num_skipped);
            ASSERT_EQ(batched.num_polys, reference.num_polys);
            for (int32_t i = 0; i < reference.num_polys; ++i) {
                ASSERT_EQ(
                    std::memcmp(batched.poly_ptrs[i], reference.poly_ptrs[i], sizeof(PolyFace)), 0)
                    << "face " << i << " of " << reference.num_polys << ", room " << room;
            }
            for (Soup* soups : {ground, other, large, marked}) {
                EXPECT_EQ(std::memcmp(soups[0].world.data(), soups[1].world.data(),
                                      soups[0].world.size() * sizeof(Vertex)),
                          0);
                for (size_t i = 0; i < soups[0].polys.size(); ++i) {
                    EXPECT_EQ(soups[0].polys[i].state, soups[1].polys[i].state);
                }
            }
        }
    }
}

}  // namespace

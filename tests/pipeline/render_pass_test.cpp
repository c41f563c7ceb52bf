// The fast render-list pass against the separate stages it stands for, on a
// soup of faces that exercises every branch: back faces and two-sided ones,
// faces outside each plane, cut and split at the near plane, every light
// kind, every shading, textured faces, a full list.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <vector>

#include "display/display.h"
#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/lighting.h"
#include "pipeline/object_transform.h"
#include "pipeline/render_pass.h"
#include "pipeline_test_support.h"
#include "render_pass_fixture.h"

namespace {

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

class RenderPassTest : public RoundingModeTest {};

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

}  // namespace

// The pipeline tests' soup of faces, lights and camera, shared by the
// render-pass tests and the threaded ones.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <vector>

#include "pipeline/camera.h"
#include "pipeline/clip.h"
#include "pipeline/lighting.h"
#include "pipeline_test_support.h"

inline uint32_t NextRandom(uint32_t* seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

inline float RandomIn(uint32_t* seed, float low, float high) {
    return low + (high - low) * static_cast<float>(NextRandom(seed) & 0xFFFF) / 65535.0f;
}

// A point of random x, y, z within the bounds, drawn in that order (the
// arguments of a call have none, and compilers differ).
inline Vector4 RandomPoint(uint32_t* seed, float x0, float x1, float y0, float y1, float z0,
                           float z1) {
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

inline void SetUpLights(Light* table) {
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

inline Camera TestCamera() {
    Camera camera{};
    const Vector4 position = Point(0, 0, 0);
    const Vector4 angles = Point(4, -6, 2);
    const Vector4 target = Point(0, 0, 1);
    InitCamera(&camera, 0, &position, &angles, &target, 10, 1200, 90, 640, 480);
    BuildCameraMatrixEuler(&camera, CAM_ROT_SEQ_ZYX);
    return camera;
}

inline constexpr uint8_t kClipAll = CLIP_X | CLIP_Y | CLIP_Z;

// A test run in the rounding mode its parameter names.
class RoundingModeTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        BuildTrigTables();  // the camera matrix reads them
        saved_mode = std::fegetround();
        std::fesetround(GetParam());
    }
    void TearDown() override { std::fesetround(saved_mode); }
    int saved_mode = FE_TONEAREST;
};

// Shared helpers of the pipeline tests.
#pragma once

#include <gtest/gtest.h>

#include "assets/object.h"
#include "math/math3d.h"
#include "pipeline/render_list.h"

inline Vector4 Point(float x, float y, float z) { return Vector4{x, y, z, 1.0f}; }

// The render list is ~20 MB: one static instance, emptied for each test.
inline RenderList* TestRenderList() {
    static RenderList list;
    ResetRenderList(&list);
    return &list;
}

// A drawable face with the given corner positions.
inline PolyFace MakeFace(const Vector4& p0, const Vector4& p1, const Vector4& p2,
                         uint32_t attr = POLY_ATTR_SHADE_CONSTANT) {
    PolyFace face{};
    face.state = POLY_STATE_ACTIVE;
    face.attr = attr;
    face.vertices[0].position = p0;
    face.vertices[1].position = p1;
    face.vertices[2].position = p2;
    return face;
}

// Points an object, active and visible, at caller-owned arrays: num_frames
// frames of equally many vertices in local and world, the polygons, and one
// maximum radius per frame.
template <int kVertices, int kPolys>
void WireTestObject(Object3D* object, Vertex (&local)[kVertices], Vertex (&world)[kVertices],
                    Poly (&polys)[kPolys], float* max_radius, int32_t num_frames = 1) {
    object->state = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    object->num_frames = num_frames;
    object->total_vertices = kVertices;
    object->num_vertices = kVertices / num_frames;
    object->local_vertices = object->all_local_vertices = local;
    object->world_vertices = object->all_world_vertices = world;
    object->max_radius = max_radius;
    object->num_polys = kPolys;
    object->polys = polys;
}

inline void ExpectPointNear(const Vector4& got, float x, float y, float z, float tolerance) {
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_NEAR(got.z, z, tolerance);
}

// Every test that reads sine or cosine needs the tables.
class TrigTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrigTables(); }
};

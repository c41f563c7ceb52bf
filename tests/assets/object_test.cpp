/*
 * Checks the object routines on small hand-made meshes whose results can be worked out on paper.
 * Most tests build a TestObject, which allocates a one-frame object, copies in points and
 * triangles and frees the storage when it goes out of scope. A test then calls one routine and
 * reads the outcome straight from the object's vertex and polygon arrays. Return values follow one
 * convention here: 1 for success, 0 for a refused call.
 */
#include "assets/object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The corners a, b and c are indices into the point list passed alongside, and their order sets
// which way the normal points.
struct Tri {
    int32_t a, b, c;
    uint32_t attr;
};

// An object with the given vertex positions and triangles.
class TestObject {
public:
    TestObject(const std::vector<Vector4>& points, const std::vector<Tri>& tris) {
        // EXPECT is used because GoogleTest's fatal ASSERT macros return from the enclosing
        // function, which a constructor does not allow.
        EXPECT_EQ(InitObject(&object, static_cast<int>(points.size()),
                             static_cast<int>(tris.size()), 1, 0),
                  1);
        for (size_t i = 0; i < points.size(); ++i) object.local_vertices[i].position = points[i];
        for (size_t i = 0; i < tris.size(); ++i) {
            Poly& p = object.polys[i];
            p.state = POLY_STATE_ACTIVE;
            p.attr = tris[i].attr;
            // Vertex indices are resolved through this pointer, so it must refer to the array
            // filled just above.
            p.vertices = object.local_vertices;
            p.vertex_index[0] = tris[i].a;
            p.vertex_index[1] = tris[i].b;
            p.vertex_index[2] = tris[i].c;
        }
    }
    ~TestObject() { DestroyObject(&object); }
    Object3D object{};
};

TEST(ObjectTest, InitAllocatesZeroedStorageAndDestroyZeroesRecord) {
    Object3D object{};
    ASSERT_EQ(InitObject(&object, 4, 2, 3, 0), 1);
    // Storage covers all frames at once: 4 vertices times 3 frames gives 12. Texture coordinates
    // are counted per polygon corner instead, 2 times 3, and do not grow with the frames.
    EXPECT_EQ(object.total_vertices, 12);
    EXPECT_EQ(object.num_frames, 3);
    EXPECT_EQ(object.num_polys, 2);
    EXPECT_EQ(object.num_tex_coords, 6);
    EXPECT_EQ(object.all_local_vertices, object.local_vertices);
    EXPECT_EQ(object.all_world_vertices, object.world_vertices);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(object.local_vertices[i].normal.x, 0.0f);
    EXPECT_EQ(object.mean_radius[2], 0.0f);
    // Re-initialising with destroy-first frees the old arrays first.
    ASSERT_EQ(InitObject(&object, 1, 1, 1, 1), 1);
    EXPECT_EQ(object.total_vertices, 1);
    EXPECT_EQ(DestroyObject(&object), 1);
    EXPECT_EQ(object.local_vertices, nullptr);
    EXPECT_EQ(object.num_polys, 0);
}

TEST(ObjectTest, InitRefusesNegativeCounts) {
    Object3D object{};
    EXPECT_EQ(InitObject(&object, -1, 1, 1, 0), 0);
    EXPECT_EQ(InitObject(&object, 1, -1, 1, 0), 0);
    // Zero frames is refused, although zero vertices and zero polygons are accepted, as the empty
    // object in the Radius test shows.
    EXPECT_EQ(InitObject(&object, 1, 1, 0, 0), 0);
    EXPECT_EQ(InitObject(nullptr, 1, 1, 1, 0), 0);
    // A refused call must leave the record without any storage.
    EXPECT_EQ(object.local_vertices, nullptr);
}

TEST(ObjectTest, Radius) {
    // The distances from the origin are 5, 1 and 2, so the maximum is 5 and the mean is 8/3.
    TestObject t({{3, 4, 0, 1}, {0, 0, 1, 1}, {0, -2, 0, 1}}, {});
    EXPECT_EQ(ComputeObjectRadius(&t.object), 5.0f);
    EXPECT_EQ(t.object.max_radius[0], 5.0f);
    EXPECT_EQ(t.object.mean_radius[0], (5.0f + 1.0f + 2.0f) / 3.0f);

    // With no vertices the mean would be 0/0, so the routine has to yield a plain zero rather than
    // NaN.
    TestObject empty({}, {});
    EXPECT_EQ(ComputeObjectRadius(&empty.object), 0.0f);
    EXPECT_EQ(empty.object.mean_radius[0], 0.0f);
    EXPECT_FALSE(std::isnan(empty.object.mean_radius[0]));
}

TEST(ObjectTest, NormalLengths) {
    TestObject t({{0, 0, 0, 1}, {2, 0, 0, 1}, {0, 3, 0, 1}, {4, 0, 0, 1}},
                 {{0, 1, 2, 0}, {0, 1, 3, 0}});  // second one is degenerate (collinear)
    ASSERT_EQ(ComputePolyNormalLengths(&t.object), 1);
    // The length is that of the edges' cross product, (2,0,0) x (0,3,0) = (0,0,6), which is twice
    // the triangle's area of 3.
    EXPECT_EQ(t.object.polys[0].normal_length, 6.0f);
    EXPECT_EQ(t.object.polys[1].normal_length, 0.0f);
    EXPECT_EQ(ComputePolyNormalLengths(nullptr), 0);
}

TEST(ObjectTest, VertexNormalsAreAreaWeightedAndOnlyFromGouraud) {
    // Vertex 0 is shared by a large triangle facing +z and a small one facing +x.
    const std::vector<Vector4> points = {{0, 0, 0, 1}, {10, 0, 0, 1}, {0, 10, 0, 1},
                                         {0, 1, 0, 1}, {0, 0, 1, 1},  {5, 5, 5, 1}};
    struct Case {
        uint32_t small_attr;
        float expect_x;  // x of vertex 0's normal
        float expect_z;
    } const cases[] = {
        // (100 z + 1 x) / 2, normalised: pulled towards the big triangle.
        {POLY_ATTR_SHADE_GOURAUD, 1.0f / std::sqrt(10001.0f), 100.0f / std::sqrt(10001.0f)},
        {POLY_ATTR_SHADE_FLAT, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        TestObject t(points, {{0, 1, 2, POLY_ATTR_SHADE_GOURAUD}, {0, 3, 4, c.small_attr}});
        ASSERT_EQ(ComputeVertexNormals(&t.object), 1);
        const Vector4& n = t.object.local_vertices[0].normal;
        // The cross products have lengths 100 and 1, so the tilt towards x is only about 0.01.
        // Averaging unit normals instead would give about 0.707 for both x and z.
        EXPECT_NEAR(n.x, c.expect_x, 1e-6f);
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        EXPECT_NEAR(n.z, c.expect_z, 1e-6f);
        // Vertex 1 belongs to the big triangle alone, so its normal is +z in both cases.
        EXPECT_NEAR(t.object.local_vertices[1].normal.z, 1.0f, 1e-6f);
        EXPECT_EQ(t.object.local_vertices[5].normal.x, 0.0f);  // used by no polygon
        EXPECT_EQ(t.object.local_vertices[5].normal.z, 0.0f);
        // Vertex 3 is used only by the small triangle, so once that one is flat shaded nothing
        // contributes to it.
        if (c.small_attr != POLY_ATTR_SHADE_GOURAUD) {
            EXPECT_EQ(t.object.local_vertices[3].normal.x, 0.0f);
        }
    }
}

TEST(ObjectTest, VertexNormalsWithoutGouraudStayZero) {
    TestObject t({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
                 {{0, 1, 2, POLY_ATTR_SHADE_FLAT}, {0, 2, 1, POLY_ATTR_SHADE_PHONG}});
    ASSERT_EQ(ComputeVertexNormals(&t.object), 1);
    for (int i = 0; i < 3; ++i) {
        const Vector4& n = t.object.local_vertices[i].normal;
        EXPECT_EQ(n.x, 0.0f);
        EXPECT_EQ(n.y, 0.0f);
        EXPECT_EQ(n.z, 0.0f);
    }
}

TEST(ObjectTest, DegenerateGouraudTriangleAddsNothing) {
    TestObject t({{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}}, {{0, 1, 2, POLY_ATTR_SHADE_GOURAUD}});
    ASSERT_EQ(ComputeVertexNormals(&t.object), 1);
    // The collinear corners give a zero cross product. The sum stays zero and must not be divided
    // by its own length, which would turn it into NaN.
    EXPECT_EQ(VectorLength(&t.object.local_vertices[1].normal), 0.0f);
}

TEST(ObjectTest, GouraudCornersBeyondTheNormalTableAreRefused) {
    // One point more than the limit makes kMaxNormalVertices itself a valid vertex index, the
    // first one that lies past the table.
    std::vector<Vector4> points(kMaxNormalVertices + 1, Vector4{0, 0, 0, 1});
    points[kMaxNormalVertices] = {1, 0, 0, 1};
    points[1] = {0, 1, 0, 1};
    TestObject flat(points, {{0, 1, kMaxNormalVertices, POLY_ATTR_SHADE_FLAT}});
    EXPECT_EQ(ComputeVertexNormals(&flat.object), 1);  // not Gouraud: no table entry needed
    TestObject smooth(points, {{0, 1, kMaxNormalVertices, POLY_ATTR_SHADE_GOURAUD}});
    EXPECT_EQ(ComputeVertexNormals(&smooth.object), 0);
    // Vertex 0 is within the table, yet it gets no normal either. Had the triangle been processed,
    // z would be -1 here.
    EXPECT_EQ(smooth.object.local_vertices[0].normal.z, 0.0f);
}

TEST(ObjectTest, SetColorSkipsClippedAndBackFacesAndClearsAlpha) {
    TestObject t({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
                 {{0, 1, 2, 0}, {0, 1, 2, 0}, {0, 1, 2, 0}, {0, 1, 2, 0}});
    // The old colour carries alpha 5 above the colour bits. Polygon 0 must end up as exactly
    // 0xF800, which proves that the alpha was replaced along with the colour.
    const uint32_t old_color = (5u << kPolyAlphaShift) | 0x1234;
    const uint32_t states[] = {POLY_STATE_ACTIVE, POLY_STATE_ACTIVE | POLY_STATE_CLIPPED,
                               POLY_STATE_ACTIVE | POLY_STATE_BACKFACE, 0};
    for (int i = 0; i < 4; ++i) {
        t.object.polys[i].state = states[i];
        t.object.polys[i].color = old_color;
    }
    ASSERT_EQ(SetObjectPolyColor(&t.object, 0xF800), 1);
    EXPECT_EQ(t.object.polys[0].color, 0xF800u);
    EXPECT_EQ(t.object.polys[1].color, old_color);
    EXPECT_EQ(t.object.polys[2].color, old_color);
    EXPECT_EQ(t.object.polys[3].color, old_color);

    ASSERT_EQ(SetObjectPolyAttr(&t.object, POLY_ATTR_TWO_SIDED), 1);
    // Unlike the colour, the attribute reaches all four polygons, whatever their state.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.object.polys[i].attr & POLY_ATTR_TWO_SIDED) << i;
}

}  // namespace

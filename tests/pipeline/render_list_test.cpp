/*
 * Checks how faces get into the render list, how they are marked as back faces, taken from world
 * to screen coordinates and sorted. Each test takes the one shared list, which is emptied on every
 * request, so a pointer or count from an earlier request does not survive the next. Faces go in
 * either from a small hand-wired object or as ready-made faces, and the stage under test then
 * changes them in place. Results are read through the pointer array, which holds the drawing
 * order, or straight from the face storage, which keeps the insertion order.
 */
#include "pipeline/render_list.h"

#include <vector>

#include "pipeline/camera.h"
#include "pipeline/object_transform.h"
#include "pipeline_test_support.h"

namespace {

// Three vertices, one textured and one untextured polygon.
struct InsertObject {
    // The constructor points the object and its polygons at the arrays of this same struct, so a
    // copied instance would still refer to the arrays of the one it was copied from.
    Object3D object{};
    Vertex local[3]{};
    Vertex world[3]{};
    TexCoord tex[3] = {{1, 2}, {3, 4}, {5, 6}};
    Poly polys[2]{};
    float radius[1] = {1};

    InsertObject() {
        WireTestObject(&object, local, world, polys, radius);
        object.tex_coords = tex;
        for (int i = 0; i < 3; ++i) {
            const float f = static_cast<float>(i);
            // Local and world vertices differ in z (0 against 50) and in u and v (100 and 200
            // against 300 and 400), so a value found in a face tells which list it was read from.
            local[i].position = Point(f, 0, 0);
            local[i].u = 100 + f;
            local[i].v = 200 + f;
            world[i].position = Point(f, 0, 50);
            world[i].normal = Vector4{0, 0, -1, 0};
            world[i].u = 300 + f;
            world[i].v = 400 + f;
            world[i].attr = VERTEX_ATTR_POINT;
        }
        for (int p = 0; p < 2; ++p) {
            Poly& poly = polys[p];
            poly.state = POLY_STATE_ACTIVE;
            poly.attr = POLY_ATTR_SHADE_FLAT;
            poly.color = 0x0300F81Fu + static_cast<uint32_t>(p);
            poly.lit_color[1] = 77;
            poly.texture = &tex[p];
            // The polygon itself points at the local list, so finding world positions in an
            // inserted face shows that the insertion chose the list by its argument and not by
            // this pointer.
            poly.vertices = local;
            poly.tex_coords = tex;
            // The corner order 2, 0, 1 differs from the texture order 1, 2, 0, so using one index
            // array in place of the other, or ignoring both, gives values the tests reject.
            poly.vertex_index[0] = 2;
            poly.vertex_index[1] = 0;
            poly.vertex_index[2] = 1;
            poly.tex_index[0] = 1;
            poly.tex_index[1] = 2;
            poly.tex_index[2] = 0;
            poly.normal_length = 4.5f;
        }
        // Only the second polygon is textured, although both have texture coordinates wired: the
        // attribute alone decides where u and v come from.
        polys[1].attr |= POLY_ATTR_TEXTURE;
    }
};

TEST(RenderListTest, InsertCopiesThePolygonAndItsCorners) {
    RenderList* list = TestRenderList();
    InsertObject t;
    EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 0), 1);
    ASSERT_EQ(list->num_polys, 2);
    for (int p = 0; p < 2; ++p) {
        const PolyFace* face = list->poly_ptrs[p];
        // Without sorting, pointer p refers to stored face p.
        ASSERT_EQ(face, &list->poly_data[p]);
        EXPECT_EQ(face->state, POLY_STATE_ACTIVE);
        EXPECT_EQ(face->attr, t.polys[p].attr);
        EXPECT_EQ(face->color, t.polys[p].color);
        EXPECT_EQ(face->lit_color[1], 77u);
        EXPECT_EQ(face->texture, &t.tex[p]);
        EXPECT_EQ(face->normal_length, 4.5f);
        // Corners in vertex_index order, from the world list; the polygon's
        // own vertex pointer is restored afterwards.
        ExpectPointNear(face->vertices[0].position, 2, 0, 50, 0);
        ExpectPointNear(face->vertices[1].position, 0, 0, 50, 0);
        ExpectPointNear(face->vertices[0].normal, 0, 0, -1, 0);
        EXPECT_EQ(face->vertices[0].attr, VERTEX_ATTR_POINT);
        EXPECT_EQ(t.polys[p].vertices, t.local);
    }
    // Untextured: u and v as the source vertex held them.
    EXPECT_EQ(list->poly_data[0].vertices[0].u, 302);
    EXPECT_EQ(list->poly_data[0].vertices[0].v, 402);
    // Textured: from the texture-coordinate list by tex_index.
    const Vertex* tv = list->poly_data[1].vertices;
    // Corner 0 has texture index 1, which is the pair (3, 4), although its position comes from
    // vertex 2.
    EXPECT_EQ(tv[0].u, 3);
    EXPECT_EQ(tv[0].v, 4);
    EXPECT_EQ(tv[1].u, 5);
    EXPECT_EQ(tv[2].v, 2);

    // The list is not emptied in between, so the second insertion appends its faces at 2 and 3.
    // The last argument is now 1, and vertex 2 arrives with its local z of 0 instead of 50.
    EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 1), 1);
    ExpectPointNear(list->poly_data[2].vertices[0].position, 2, 0, 0, 0);  // local list
}

TEST(RenderListTest, OnlyEligibleObjectsAndDrawablePolygonsAreInserted) {
    // The result speaks for the object, the count for its polygons: an ineligible object gives 0,
    // while an eligible one gives 1 even if it has no polygons or none of them can be drawn.
    struct Case {
        uint32_t object_state;
        int num_polys;
        uint32_t poly0_state, poly1_state;
        int result;
        int inserted;
    };
    const uint32_t ok = OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE;
    const Case cases[] = {
        {ok, 2, POLY_STATE_ACTIVE, POLY_STATE_ACTIVE, 1, 2},
        {ok | OBJECT_STATE_CULLED, 2, POLY_STATE_ACTIVE, POLY_STATE_ACTIVE, 0, 0},
        {OBJECT_STATE_ACTIVE, 2, POLY_STATE_ACTIVE, POLY_STATE_ACTIVE, 0, 0},
        {OBJECT_STATE_VISIBLE, 2, POLY_STATE_ACTIVE, POLY_STATE_ACTIVE, 0, 0},
        {ok, 0, POLY_STATE_ACTIVE, POLY_STATE_ACTIVE, 1, 0},
        {ok, 2, POLY_STATE_ACTIVE | POLY_STATE_BACKFACE, POLY_STATE_ACTIVE | POLY_STATE_CLIPPED, 1,
         0},
        {ok, 2, POLY_STATE_ACTIVE | POLY_STATE_LIT, 0, 1, 1},
    };
    for (const Case& c : cases) {
        RenderList* list = TestRenderList();
        InsertObject t;
        t.object.state = c.object_state;
        t.object.num_polys = c.num_polys;
        t.polys[0].state = c.poly0_state;
        t.polys[1].state = c.poly1_state;
        SCOPED_TRACE(testing::Message()
                     << "object state " << c.object_state << " polys " << c.num_polys << " "
                     << c.poly0_state << " " << c.poly1_state);
        EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 0), c.result);
        EXPECT_EQ(list->num_polys, c.inserted);
        // This holds for the last row only, whose first polygon is active and already lit. Being
        // lit does not keep it out, and the flag has to arrive in the face unchanged.
        if (c.inserted == 1) {
            EXPECT_EQ(list->poly_data[0].state, c.poly0_state);
        }
    }
}

TEST(RenderListTest, CulledObjectIsInsertableAgainAfterReset) {
    BuildTrigTables();
    RenderList* list = TestRenderList();
    InsertObject t;
    Camera camera{};
    const Vector4 origin = Point(0, 0, 0);
    InitCamera(&camera, 8, &origin, &origin, nullptr, 1, 15000, 90, 640, 480);
    // With a radius of 1 the object reaches no further forward than z = -99, wholly behind a
    // camera at the origin whose near distance is 1.
    t.object.position = Point(0, 0, -100);
    ASSERT_EQ(CullObject(&t.object, &camera, CULL_X | CULL_Y | CULL_Z), 1);
    EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 0), 0);
    // Culling leaves its mark in the object's state, which blocks insertion until this call clears
    // it, so an object used over several frames needs the reset before each new cull.
    ResetObject(&t.object);
    EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 0), 1);
    EXPECT_EQ(list->num_polys, 2);
}

TEST(RenderListTest, AFullListRefusesFurtherFaces) {
    RenderList* list = TestRenderList();
    const PolyFace face = MakeFace(Point(0, 0, 1), Point(1, 0, 1), Point(0, 1, 1));
    // The fill stops one short of the limit, so that the object inserted next runs out of room
    // between its two polygons.
    for (int i = 0; i < MAX_RENDERLIST_POLYS - 1; ++i) {
        ASSERT_EQ(InsertPolyFaceIntoRenderList(list, &face), 1);
    }
    // One slot left: an object of two polygons gets one in and reports 0.
    InsertObject t;
    EXPECT_EQ(InsertObjectIntoRenderList(list, &t.object, 0), 0);
    EXPECT_EQ(list->num_polys, MAX_RENDERLIST_POLYS);
    // The colours of the two polygons differ by one, so this shows that the last slot went to the
    // first of them.
    EXPECT_EQ(list->poly_ptrs[MAX_RENDERLIST_POLYS - 1]->color, t.polys[0].color);
    // The vertex pointer must be restored on the refused path too, or the polygon would go on
    // pointing at the world list.
    EXPECT_EQ(t.polys[0].vertices, t.local);
    EXPECT_EQ(InsertPolyFaceIntoRenderList(list, &face), 0);
    EXPECT_EQ(InsertPolyIntoRenderList(list, &t.polys[0]), 0);
    EXPECT_EQ(list->num_polys, MAX_RENDERLIST_POLYS);
}

TEST(RenderListTest, BackFacesAreMarkedByTheEyeSide) {
    // Only the eye position is set, since the expected marks depend on nothing else in the camera.
    Camera camera{};
    camera.position = Point(0, 0, 0);
    // Counter-clockwise seen from the eye at the origin is front facing here:
    // n = (p1 - p0) x (p2 - p0) points back towards the eye.
    const Vector4 p0 = Point(0, 0, 10), p1 = Point(0, 1, 10), p2 = Point(1, 0, 10);
    // For p0, p1, p2 the normal is (0, 0, -1) and the vector from p0 to the eye (0, 0, -10), a dot
    // product of 10: front facing. Swapping two corners gives -10, a back face. The edge-on
    // triangle has the normal (-50, 0, 0) and a product of exactly 0, which counts as a back face
    // as well.
    struct Case {
        PolyFace face;
        uint32_t attr;
        uint32_t extra_state;
        bool backface;
    };
    const Case cases[] = {
        {MakeFace(p0, p1, p2), 0, 0, false},
        {MakeFace(p0, p2, p1), 0, 0, true},
        {MakeFace(p0, p2, p1), POLY_ATTR_TWO_SIDED, 0, false},
        // Its plane passes through the eye: seen edge-on, removed.
        {MakeFace(Point(0, 0, 10), Point(0, 0, 20), Point(0, 5, 10)), 0, 0, true},
        // Not drawable: left alone.
        {MakeFace(p0, p2, p1), 0, POLY_STATE_CLIPPED, false},
    };
    RenderList* list = TestRenderList();
    for (const Case& c : cases) {
        PolyFace f = c.face;
        f.attr |= c.attr;
        f.state |= c.extra_state;
        InsertPolyFaceIntoRenderList(list, &f);
    }
    RemoveBackfaces(list, &camera);
    for (int i = 0; i < list->num_polys; ++i) {
        // Nothing has sorted the list, so face i belongs to case i.
        EXPECT_EQ((list->poly_ptrs[i]->state & POLY_STATE_BACKFACE) != 0, cases[i].backface) << i;
    }
}

TEST(RenderListTest, ProjectionToPerspectiveAndScreen) {
    Camera camera{};
    const Vector4 origin = Point(0, 0, 0);
    // A 90 degree view of 640 by 480 puts the view plane at distance 1 with x from -1 to 1. The
    // matrix is replaced after this call, so the depths below follow from a plain shift.
    InitCamera(&camera, 8, &origin, &origin, nullptr, 1, 15000, 90, 640, 480);
    camera.world_to_camera = kIdentityMatrix;
    camera.world_to_camera.m[14] = 1;  // world to camera: one unit deeper

    RenderList* list = TestRenderList();
    PolyFace face = MakeFace(Point(1, 0.5f, 1), Point(-1, 0.75f, 0), Point(1, -0.75f, 0));
    InsertPolyFaceIntoRenderList(list, &face);
    // The list holds its own copy of the first face, so this flag reaches only the second one.
    face.state |= POLY_STATE_BACKFACE;  // skipped by every stage
    InsertPolyFaceIntoRenderList(list, &face);

    WorldToCamera(list, &camera);
    ExpectPointNear(list->poly_data[0].vertices[0].position, 1, 0.5f, 2, 0);
    CameraToPerspective(list, &camera);
    // The depth is now 2: x is 1 / 2 = 0.5, and y is 0.5 * (640 / 480) / 2 = 0.33333. Depth itself
    // is kept for the later stages.
    ExpectPointNear(list->poly_data[0].vertices[0].position, 0.5f, 0.33333f, 2, 1e-5f);
    // The view plane's corners at depth 1: x -1..1 and y -1/aspect..1/aspect.
    ExpectPointNear(list->poly_data[0].vertices[1].position, -1, 1, 1, 1e-6f);
    ExpectPointNear(list->poly_data[0].vertices[2].position, 1, -1, 1, 1e-6f);
    PerspectiveToScreen(list, &camera);
    // Screen x is 319.5 + 0.5 * 319.5 = 479.25. Screen y grows downwards, so it is 239.5 - 0.33333
    // * 239.5 = 159.67. The view plane's corners therefore land on pixels 0 and 639, 0 and 479,
    // not on 640 and 480.
    ExpectPointNear(list->poly_data[0].vertices[0].position, 479.25f, 159.67f, 2, 1e-2f);
    ExpectPointNear(list->poly_data[0].vertices[1].position, 0, 0, 1, 1e-3f);
    ExpectPointNear(list->poly_data[0].vertices[2].position, 639, 479, 1, 1e-3f);
    // The flagged face still has its world position after all three stages.
    ExpectPointNear(list->poly_data[1].vertices[0].position, 1, 0.5f, 1, 0);
}

// Depths of a face's three corners, the only input the sort keys are made from.
struct SortFace {
    float z0, z1, z2;
};

// Sorts faces with the given depths; returns the insertion indices in drawing order.
std::vector<int> SortOrder(const std::vector<SortFace>& depths, int mode) {
    RenderList* list = TestRenderList();
    for (const SortFace& d : depths) {
        PolyFace f = MakeFace(Point(0, 0, d.z0), Point(0, 0, d.z1), Point(0, 0, d.z2));
        InsertPolyFaceIntoRenderList(list, &f);
    }
    list->poly_data[0].state = POLY_STATE_ACTIVE | POLY_STATE_CLIPPED;  // sorted all the same
    SortRenderList(list, mode);
    std::vector<int> order;
    order.reserve(static_cast<size_t>(list->num_polys));
    for (int i = 0; i < list->num_polys; ++i) {
        // Sorting rearranges the pointers and leaves the faces where they were stored, so the
        // distance from the start of the storage is the insertion index.
        order.push_back(static_cast<int>(list->poly_ptrs[i] - list->poly_data));
    }
    return order;
}

TEST(RenderListTest, SortOrdersBackToFrontByTheModeKey) {
    // The depths are chosen so that the three keys give three different orders, none of them the
    // insertion order. A mode that used another mode's key would fail.
    const std::vector<SortFace> faces = {{10, 500, 500}, {20, 21, 22}, {5, 5, 5}, {30, 1, 1}};
    struct Case {
        int mode;
        std::vector<int> order;
    };
    const Case cases[] = {
        {SORT_NEAR_Z, {1, 0, 2, 3}},  // keys 10, 20, 5, 1
        {SORT_FAR_Z, {0, 3, 1, 2}},   // keys 500, 22, 5, 30
        {SORT_AVG_Z, {0, 1, 3, 2}},   // keys 336.7, 21, 5, 10.7
        {3, {0, 1, 2, 3}},            // unknown mode: untouched
        {-1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(SortOrder(faces, c.mode), c.order) << c.mode;
}

TEST(RenderListTest, SortKeepsInsertionOrderForEqualKeys) {
    std::vector<SortFace> faces;
    std::vector<int> expected;
    faces.reserve(10);
    expected.reserve(10);
    // Ten faces on two depths, interleaved: equal keys stay in insertion order.
    for (int i = 0; i < 10; ++i) faces.push_back(i % 2 ? SortFace{1, 2, 3} : SortFace{4, 5, 6});
    // Even faces have the average 5 and nearest depth 4, odd ones 2 and 1, so under both modes 0,
    // 2, 4, 6, 8 come before 1, 3, 5, 7, 9. A sort that is not stable could shuffle either group.
    for (int i = 0; i < 10; i += 2) expected.push_back(i);
    for (int i = 1; i < 10; i += 2) expected.push_back(i);
    EXPECT_EQ(SortOrder(faces, SORT_AVG_Z), expected);
    EXPECT_EQ(SortOrder(faces, SORT_NEAR_Z), expected);
}

}  // namespace

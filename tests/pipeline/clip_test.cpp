/*
 * Clips small hand-made faces against the view volume and checks which are rejected, which are
 * trimmed at the near plane and which are split in two. Each test puts faces into a render list
 * through Add, runs ClipRenderList, then reads the stored faces back, since clipping edits them in
 * place and appends the second half of a split at the end of the list. The side planes and the far
 * plane only reject whole faces; the near plane is the one that cuts. Loops call SetUp again so
 * that each round starts with a fresh list.
 */
#include "pipeline/clip.h"

#include "pipeline/camera.h"
#include "pipeline/render_list.h"
#include "pipeline_test_support.h"

namespace {

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = TestRenderList();
        // near 1, far 100, view distance 1: the x and y limits are |x|, |y| <= z.
        camera.near_z = 1;
        camera.far_z = 100;
        camera.view_distance = 1;
        camera.viewplane_width = 2;
        camera.viewplane_height = 1.5f;
    }

    // Inserts the face with its corners rotated by `shift` places, so that
    // the special corner can sit at any index.
    PolyFace* Add(const Vector4 (&p)[3], int shift = 0, uint32_t attr = POLY_ATTR_SHADE_FLAT) {
        // The corners move round in a circle, so p[0] ends up at index shift and the winding is
        // kept. With shift 1 the stored order is p[2], p[0], p[1].
        PolyFace f = MakeFace(p[(3 - shift) % 3], p[(4 - shift) % 3], p[(5 - shift) % 3], attr);
        for (int k = 0; k < 3; ++k) {
            // Each index gets its own u, v, normal, w and lit colour, so a value that ends up at
            // the wrong corner shows. They follow the stored index, not the original order in p.
            f.vertices[k].u = 10.0f * static_cast<float>(k);
            f.vertices[k].v = 100.0f + static_cast<float>(k);
            f.vertices[k].normal = Vector4{0, 0, static_cast<float>(k), 0};
            f.vertices[k].position.w = 5.0f + static_cast<float>(k);
            f.lit_color[k] = 0x100u + static_cast<uint32_t>(k);
        }
        // No real length is negative, so a test can tell that the clipper has recomputed this
        // field.
        f.normal_length = -1;
        InsertPolyFaceIntoRenderList(list, &f);
        // Points at the copy inside the list, because f is gone after the return. The new face is
        // the last one as long as the insertion succeeded.
        return &list->poly_data[list->num_polys - 1];
    }

    RenderList* list = nullptr;
    Camera camera{};
};

float F(int i) { return static_cast<float>(i); }

// Repeats the length calculation with the same integer estimate, so results can be compared
// exactly. The corners must be passed in the order the clipper used, because the rounded estimate
// depends on which edges are crossed.
float FastNormalLength(const Vector4& a, const Vector4& b, const Vector4& c) {
    Vector4 e1, e2, n;
    VectorBuild(&a, &b, &e1);
    VectorBuild(&a, &c, &e2);
    VectorCross(&e1, &e2, &n);
    return VectorLengthFast(&n);
}

TEST_F(ClipTest, OneCornerInsideSlidesTheOthersOntoTheNearPlane) {
    // Depths 2, 0, -2: the corner at 0 moves halfway (t = 0.5), the one at -2
    // a quarter of the way (t = 0.25).
    const Vector4 p[3] = {Point(0, 0, 2), Point(4, 8, 0), Point(8, -4, -2)};
    // The inside corner is tried at each index, so every branch of the clipper that picks corners
    // is covered, once without and once with texture.
    for (int shift = 0; shift < 3; ++shift) {
        for (uint32_t texture : {0u, POLY_ATTR_TEXTURE}) {
            SetUp();
            PolyFace* face = Add(p, shift, POLY_ATTR_SHADE_FLAT | texture);
            ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
            SCOPED_TRACE(testing::Message() << "shift " << shift << " texture " << texture);
            EXPECT_EQ(list->num_polys, 1);
            EXPECT_EQ(face->state, POLY_STATE_ACTIVE);
            const int i = shift, j = (shift + 1) % 3, k = (shift + 2) % 3;
            const Vertex* v = face->vertices;
            ExpectPointNear(v[i].position, 0, 0, 2, 0);
            // t = (1 - 2) / (0 - 2) = 0.5 gives (2, 4, 1). That lies outside |x| <= z, yet the
            // face stays active, since the sides are never cut.
            ExpectPointNear(v[j].position, 2, 4, 1, 1e-6f);
            ExpectPointNear(v[k].position, 2, -1, 1, 1e-6f);
            if (texture) {
                // Interpolated from the inside corner with the same t.
                EXPECT_FLOAT_EQ(v[j].u, 10 * F(i) + 0.5f * (10 * F(j) - 10 * F(i)));
                // With shift 0 this is 100 + 0.25 x 2 = 100.5.
                EXPECT_FLOAT_EQ(v[k].v, 100 + F(i) + 0.25f * F(k - i));
            } else {
                // Without the texture attribute the coordinates keep their values although the
                // corners have moved.
                EXPECT_EQ(v[j].u, 10 * F(j));
                EXPECT_EQ(v[k].v, 100 + F(k));
            }
            // w, normals and lit colours stay with their corner.
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(v[c].position.w, 5 + F(c));
                EXPECT_EQ(v[c].normal.z, F(c));
                EXPECT_EQ(face->lit_color[c], 0x100u + c);
            }
            EXPECT_EQ(face->normal_length,
                      FastNormalLength(v[i].position, v[j].position, v[k].position));
        }
    }
}

TEST_F(ClipTest, TwoCornersInsideSplitIntoTwoTriangles) {
    // Corner o at depth 0; a at 2 (t1 = 0.5) and b at 4 (t2 = 0.25).
    const Vector4 p[3] = {Point(0, 0, 0), Point(4, 2, 2), Point(-8, 4, 4)};
    for (int shift = 0; shift < 3; ++shift) {
        SetUp();
        PolyFace* face = Add(p, shift, POLY_ATTR_SHADE_GOURAUD | POLY_ATTR_TEXTURE);
        Vector4 original_normal, e1, e2;
        // The normal has to be taken before clipping, because the face is overwritten by its own
        // first triangle.
        VectorBuild(&face->vertices[0].position, &face->vertices[1].position, &e1);
        VectorBuild(&face->vertices[0].position, &face->vertices[2].position, &e2);
        VectorCross(&e1, &e2, &original_normal);

        ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
        SCOPED_TRACE(testing::Message() << "shift " << shift);
        ASSERT_EQ(list->num_polys, 2);
        // The split-off triangle was appended, so it is found through the list's next pointer.
        const PolyFace* second = list->poly_ptrs[1];
        const int o = shift, a = (shift + 1) % 3, b = (shift + 2) % 3;

        // The face becomes (Q1, a, b).
        const Vertex* v = face->vertices;
        // Q1 is the cut on the edge from o to a: half of (4, 2, 2). It replaces o in the original
        // face.
        ExpectPointNear(v[o].position, 2, 1, 1, 1e-6f);
        ExpectPointNear(v[a].position, 4, 2, 2, 0);
        ExpectPointNear(v[b].position, -8, 4, 4, 0);
        EXPECT_FLOAT_EQ(v[o].u, 10 * F(o) + 0.5f * (10 * F(a) - 10 * F(o)));
        // The second is (Q2, Q1, b).
        const Vertex* w = second->vertices;
        // Q2 is the cut on the edge from o to b: a quarter of (-8, 4, 4). It takes o's index and
        // Q1 takes a's, which keeps the triangle turning the same way.
        ExpectPointNear(w[o].position, -2, 1, 1, 1e-6f);
        ExpectPointNear(w[a].position, 2, 1, 1, 1e-6f);
        ExpectPointNear(w[b].position, -8, 4, 4, 0);
        // With shift 1 the corners o, a, b have u of 10, 20, 0, so Q2 gets 10 - 2.5 = 7.5 and Q1
        // gets 15.
        EXPECT_FLOAT_EQ(w[o].u, 10 * F(o) + 0.25f * (10 * F(b) - 10 * F(o)));
        EXPECT_FLOAT_EQ(w[a].v, v[o].v);

        // Both keep the winding of the uncut face.
        for (const PolyFace* f : {static_cast<const PolyFace*>(face), second}) {
            Vector4 n;
            VectorBuild(&f->vertices[0].position, &f->vertices[1].position, &e1);
            VectorBuild(&f->vertices[0].position, &f->vertices[2].position, &e2);
            VectorCross(&e1, &e2, &n);
            // The triangles lie in one plane, so a positive dot product means the same facing.
            // Storing the second one as (Q1, Q2, b) would make it negative.
            EXPECT_GT(VectorDot(&n, &original_normal), 0.0f);
            EXPECT_EQ(f->normal_length,
                      FastNormalLength(f->vertices[o].position, f->vertices[a].position,
                                       f->vertices[b].position));
        }
        // Everything else is the face's, lit colours by corner position.
        EXPECT_EQ(second->state, face->state);
        EXPECT_EQ(second->attr, face->attr);
        for (int c = 0; c < 3; ++c) {
            // The colours are copied by index and not interpolated, even where the corner at that
            // index has moved.
            EXPECT_EQ(second->lit_color[c], 0x100u + c);
            EXPECT_EQ(w[c].position.w, 5 + F(c));
            EXPECT_EQ(w[c].normal.z, F(c));
        }
    }
}

TEST_F(ClipTest, SplitOffFacesAreNotExaminedInTheSamePass) {
    // Both triangles of this split lie wholly right of the frustum; only the
    // uncut face was tested, so the appended one stays drawable.
    const Vector4 p[3] = {Point(0.4f, 0, 0.5f), Point(100, 1, 10), Point(100, -1, 10)};
    // The first corner has x 0.4 at depth 0.5, inside the right-hand limit, so the face as a whole
    // passes the x test. Its near cuts land at x of about 5.6 at depth 1, which is outside.
    Add(p);
    ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
    ASSERT_EQ(list->num_polys, 2);
    EXPECT_TRUE(IsFaceDrawable(list->poly_ptrs[0]));
    EXPECT_TRUE(IsFaceDrawable(list->poly_ptrs[1]));
    EXPECT_NEAR(list->poly_ptrs[0]->vertices[0].position.z, 1.0f, 1e-6f);

    // Depths 0.5, 10, 10.
    SetUp();
    const Vector4 q[3] = {Point(0, 0, 0.5f), Point(1, 0, 10), Point(0, 1, 10)};
    Add(q);
    // In the second triangle both corners 0 and 1 are cuts, so both lie at depth 1.
    ClipRenderList(list, &camera, CLIP_Z);
    ASSERT_EQ(list->num_polys, 2);
    EXPECT_FLOAT_EQ(list->poly_ptrs[0]->vertices[0].position.z, 1.0f);
    EXPECT_FLOAT_EQ(list->poly_ptrs[1]->vertices[0].position.z, 1.0f);
    EXPECT_FLOAT_EQ(list->poly_ptrs[1]->vertices[1].position.z, 1.0f);
}

TEST_F(ClipTest, WholeFacesAreRejectedOrKept) {
    struct Case {
        const char* name;
        Vector4 p[3];
        bool clipped;
        bool unchanged;
    };
    // A face is rejected only when all three corners are outside the same plane, and a corner
    // exactly on a plane counts as inside. Crossing the far plane leaves the corners as they were:
    // depths 50, 150 and 200 are kept.
    const Case cases[] = {
        {"all beyond far", {Point(0, 0, 101), Point(1, 0, 200), Point(0, 1, 150)}, true, true},
        {"all in front of near", {Point(0, 0, 0.9f), Point(1, 0, -5), Point(0, 1, 0)}, true, true},
        {"all left", {Point(-11, 0, 10), Point(-30, 1, 20), Point(-12, -1, 10)}, true, true},
        {"all right", {Point(11, 0, 10), Point(30, 1, 20), Point(12, -1, 10)}, true, true},
        {"all above", {Point(0, 11, 10), Point(1, 30, 20), Point(-1, 12, 10)}, true, true},
        {"all below", {Point(0, -11, 10), Point(1, -30, 20), Point(-1, -12, 10)}, true, true},
        {"both sides in x", {Point(-50, 0, 10), Point(50, 0, 10), Point(0, 1, 10)}, false, true},
        // The vertical limit is taken from the width: y between 0.75 z and z stays.
        {"above the height only",
         {Point(0, 9, 10), Point(1, 9, 10), Point(0, 9.5f, 10)},
         false,
         true},
        {"on the x limit", {Point(10, 0, 10), Point(20, 0, 20), Point(10, 1, 10)}, false, true},
        {"corners on near and far",
         {Point(0, 0, 1), Point(1, 0, 100), Point(0, 1, 1)},
         false,
         true},
        {"crossing far only", {Point(0, 0, 50), Point(1, 0, 150), Point(0, 1, 200)}, false, true},
        // No corner between the planes: nothing to cut against, dropped.
        {"near and far only", {Point(0, 0, 0.5f), Point(1, 0, 150), Point(0, 1, 200)}, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const PolyFace* face = Add(c.p);
        // A full copy is needed, since face points into the list that the clipper edits.
        const PolyFace before = *face;
        ClipRenderList(list, &camera, CLIP_X | CLIP_Y | CLIP_Z);
        // Only the clipped bit is tested, as the active bit remains set on a rejected face.
        EXPECT_EQ((face->state & POLY_STATE_CLIPPED) != 0, c.clipped) << c.name;
        // Rejection marks the face and does not remove it, so the count stays 1.
        EXPECT_EQ(list->num_polys, 1) << c.name;
        for (int k = 0; k < 3; ++k) {
            // The tolerance is 0: a rejected or kept face must not have its corners recomputed.
            ExpectPointNear(face->vertices[k].position, before.vertices[k].position.x,
                            before.vertices[k].position.y, before.vertices[k].position.z, 0);
        }
    }
}

TEST_F(ClipTest, OnlyRequestedTestsRunAndOnlyDrawableFacesAreTouched) {
    const Vector4 left[3] = {Point(-11, 0, 10), Point(-30, 1, 20), Point(-12, -1, 10)};
    const Vector4 crossing[3] = {Point(0, 0, 2), Point(4, 8, 0), Point(8, -4, -2)};
    PolyFace* a = Add(left);
    PolyFace* b = Add(crossing);
    PolyFace* c = Add(crossing);
    // The bit is set on the stored face after insertion, so this copy must be skipped while its
    // twin b is cut.
    c->state |= POLY_STATE_BACKFACE;
    PolyFace* d = Add(crossing);
    // A null slot must be passed over. The face d still exists in storage, which lets the test see
    // that it was not reached.
    list->poly_ptrs[3] = nullptr;
    ClipRenderList(list, &camera, CLIP_Y);
    EXPECT_EQ(a->state, POLY_STATE_ACTIVE);      // x test not asked for
    EXPECT_EQ(b->vertices[1].position.z, 0.0f);  // z test not asked for
    // A second pass over the same list examines the faces that are still drawable, now with the
    // other two tests.
    ClipRenderList(list, &camera, CLIP_X | CLIP_Z);
    EXPECT_EQ(a->state, POLY_STATE_ACTIVE | POLY_STATE_CLIPPED);
    EXPECT_FLOAT_EQ(b->vertices[1].position.z, 1.0f);
    EXPECT_EQ(c->vertices[1].position.z, 0.0f);
    EXPECT_EQ(d->vertices[1].position.z, 0.0f);
}

TEST_F(ClipTest, AFullListLosesOnlyTheSecondTriangle) {
    const Vector4 p[3] = {Point(0, 0, 0), Point(4, 2, 2), Point(-8, 4, 4)};
    const PolyFace filler = MakeFace(Point(0, 0, 5), Point(1, 0, 5), Point(0, 1, 5));
    // Leaves exactly one free slot, which Add then takes, so there is no room for the triangle the
    // split produces. The fillers at depth 5 need no cutting.
    for (int i = 0; i < MAX_RENDERLIST_POLYS - 1; ++i) InsertPolyFaceIntoRenderList(list, &filler);
    PolyFace* face = Add(p);
    ClipRenderList(list, &camera, CLIP_Z);
    EXPECT_EQ(list->num_polys, MAX_RENDERLIST_POLYS);
    EXPECT_TRUE(IsFaceDrawable(face));
    // The original face is still trimmed to (Q1, a, b) when the second triangle cannot be stored.
    ExpectPointNear(face->vertices[0].position, 2, 1, 1, 1e-6f);
}

}  // namespace

/*
 * Lights hand-made faces and compares the resulting colour words with channel values worked out on
 * paper; it also checks how lights are initialised and transformed. Most tests go through
 * LightOne, which fills a fresh light table, inserts one face into a list, lights it and returns
 * the colour of one corner. A table has to be reset before single lights are set in it. The face's
 * state bits decide whether it is lit at all, and its attributes decide whether it gets one
 * colour, one per corner or a plain copy.
 */
#include "pipeline/lighting.h"

#include <cstring>
#include <vector>

#include "display/display.h"
#include "pipeline/render_list.h"
#include "pipeline_test_support.h"

namespace {

// Light colours hold red, green and blue in the top three bytes, so 0x64 in each means 100 per
// channel. The low byte is 0.
constexpr uint32_t kGrey100 = 0x64646400u;
constexpr uint32_t kWhite = 0xFFFFFF00u;
constexpr uint32_t kWarm = 0xF9AB5900u;  // 249, 171, 89: no sum below lands on a whole number

// Base channels 200, 100, 48 once widened back from 5-6-5 bits.
const uint32_t kBase = PackRgb565(200, 100, 48);

// A face in the z = 0 plane: unnormalised normal (0, 0, 4), normal_length 4.
PolyFace LitFace(uint32_t shade, uint32_t color = kBase) {
    // The edges (2, 0, 0) and (0, 2, 0) have the cross product (0, 0, 4). The corner normals point
    // the same way, so flat and per-corner lighting see the same angle.
    PolyFace face = MakeFace(Point(0, 0, 0), Point(2, 0, 0), Point(0, 2, 0), shade);
    face.color = color;
    face.normal_length = 4;
    for (Vertex& v : face.vertices) v.normal = Vector4{0, 0, 1, 1};
    return face;
}

// kc, kl and kq form the divisor kc + kl x d + kq x d x d for a light at distance d. The state
// defaults to on, so only the switched-off case has to name it.
struct LightSetting {
    uint32_t attr;
    uint32_t color;
    Vector4 position;
    Vector4 direction;
    float kc, kl, kq;
    float spot_power;
    uint32_t state = 1;
};

void SetLights(Light* table, const std::vector<LightSetting>& settings) {
    // Clears all slots first, so those beyond the settings hold defined values and not stack
    // contents.
    ResetLights(table, MAX_LIGHTS);
    for (size_t i = 0; i < settings.size(); ++i) {
        const LightSetting& s = settings[i];
        // The same colour goes in as ambient and as diffuse, so one setting works for any kind of
        // light. Specular is 0.
        InitLight(table, static_cast<int>(i), s.state, s.attr, s.color, s.color, 0, &s.position,
                  &s.direction, s.kc, s.kl, s.kq, 0, 0, s.spot_power);
    }
}

uint32_t LightOne(const PolyFace& face, const std::vector<LightSetting>& settings, int corner = 0) {
    Light table[MAX_LIGHTS];
    SetLights(table, settings);
    RenderList* list = TestRenderList();
    InsertPolyFaceIntoRenderList(list, &face);
    // No camera is needed here, and the call is expected to return 1 however many lights are
    // passed.
    EXPECT_EQ(LightRenderList(list, nullptr, table, static_cast<int>(settings.size())), 1);
    EXPECT_TRUE(list->poly_data[0].state & POLY_STATE_LIT);
    return list->poly_data[0].lit_color[corner];
}

const Vector4 kNone = Point(0, 0, 0);
const Vector4 kUp = Vector4{0, 0, 1, 1};

TEST(LightingTest, FlatLightingOfEveryKind) {
    struct Case {
        const char* name;
        LightSetting light;
        int r, g, b;
    };
    // A unit vector at cosine 0.8 to the face normal, used for the spot cases.
    const Vector4 slanted = Vector4{0.6f, 0, 0.8f, 1};
    // Ambient is base x light / 256: 200 x 100 / 256 = 78. Directional light along the normal
    // gives 200 x 249 / 256 = 194.5, and the point light at distance 10 is divided by 1 + 0.1 x 10
    // = 2, giving 97. A spot multiplies the face's cosine 0.8 by its own 0.8 raised to the power:
    // 124 for power 1, 99 for 2, 79 for 3. The power is cut to a whole number and counts as at
    // least 1, so 1.9 behaves like 1.
    const Case cases[] = {
        {"ambient grey 100", {LIGHT_ATTR_AMBIENT, kGrey100, kNone, kUp, 0, 0, 0, 0}, 78, 39, 18},
        {"ambient wins over other bits",
         {LIGHT_ATTR_AMBIENT | LIGHT_ATTR_DIRECTIONAL, kGrey100, kNone, kUp, 0, 0, 0, 0},
         78,
         39,
         18},
        {"directional", {LIGHT_ATTR_DIRECTIONAL, kWarm, kNone, kUp, 0, 0, 0, 0}, 194, 66, 16},
        {"directional from behind",
         {LIGHT_ATTR_DIRECTIONAL, kWarm, kNone, Vector4{0, 0, -1, 1}, 0, 0, 0, 0},
         0,
         0,
         0},
        {"point", {LIGHT_ATTR_POINT, kWarm, Point(0, 0, 10), kUp, 1, 0.1f, 0, 0}, 97, 33, 8},
        {"point, all three terms",
         {LIGHT_ATTR_POINT, kWarm, Point(0, 0, 10), kUp, 0.5f, 0.05f, 0.01f, 0},
         97,
         33,
         8},
        // Half a unit away: the whole-unit distance 0 counts as 1.
        {"point closer than one unit",
         {LIGHT_ATTR_POINT, kWarm, Point(0, 0, 0.5f), kUp, 1, 0, 0, 0},
         97,
         33,
         8},
        {"point behind", {LIGHT_ATTR_POINT, kWarm, Point(0, 0, -10), kUp, 1, 0, 0, 0}, 0, 0, 0},
        {"directional attenuated",
         {LIGHT_ATTR_DIRECTIONAL_ATTENUATED, kWarm, Point(0, 0, 10), kUp, 1, 0.1f, 0, 0},
         97,
         33,
         8},
        {"spot, power 0",
         {LIGHT_ATTR_SPOT, kWarm, Point(0, 0, -10), slanted, 1, 0, 0, 0},
         124,
         42,
         10},
        {"spot, power 1",
         {LIGHT_ATTR_SPOT, kWarm, Point(0, 0, -10), slanted, 1, 0, 0, 1.9f},
         124,
         42,
         10},
        {"spot, power 2",
         {LIGHT_ATTR_SPOT, kWarm, Point(0, 0, -10), slanted, 1, 0, 0, 2},
         99,
         34,
         8},
        {"spot, power 3",
         {LIGHT_ATTR_SPOT, kWarm, Point(0, 0, -10), slanted, 1, 0, 0, 3.5f},
         79,
         27,
         6},
        {"spot facing away from the face",
         {LIGHT_ATTR_SPOT, kWarm, Point(0, 0, 10), kUp, 1, 0, 0, 1},
         0,
         0,
         0},
        {"switched off", {LIGHT_ATTR_DIRECTIONAL, kWarm, kNone, kUp, 0, 0, 0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Both sides are packed to 5-6-5 bits, so red and blue are compared in steps of 8 and
        // green in steps of 4.
        EXPECT_EQ(LightOne(LitFace(POLY_ATTR_SHADE_FLAT), {c.light}), PackRgb565(c.r, c.g, c.b))
            << c.name;
    }
}

TEST(LightingTest, DirectionalAlongTheNormalGives247) {
    // Intensity 128: 255 x 248 x 128 / 32768 = 247.03.
    const uint32_t white565 = PackRgb565(255, 255, 255);
    for (uint32_t shade : {POLY_ATTR_SHADE_FLAT, POLY_ATTR_SHADE_GOURAUD}) {
        // Red and blue widen back to 248 and green to 252, so green comes out as 255 x 252 / 256 =
        // 251.
        EXPECT_EQ(LightOne(LitFace(shade, white565),
                           {{LIGHT_ATTR_DIRECTIONAL, kWhite, kNone, kUp, 0, 0, 0, 0}}),
                  PackRgb565(247, 251, 247))
            << shade;
    }
}

TEST(LightingTest, ChannelsSaturate) {
    // Even blue, the darkest base channel, gains about 47 from each light, so the full table
    // pushes it past 255. Without a clamp the excess would spill into the neighbouring channel's
    // bits.
    std::vector<LightSetting> lights(
        MAX_LIGHTS, LightSetting{LIGHT_ATTR_DIRECTIONAL, kWhite, kNone, kUp, 0, 0, 0, 0});
    lights[0] = {LIGHT_ATTR_AMBIENT, kWhite, kNone, kUp, 0, 0, 0, 0};
    EXPECT_EQ(LightOne(LitFace(POLY_ATTR_SHADE_FLAT), lights), PackRgb565(255, 255, 255));
    // A face of almost no area gets an enormous intensity: still just white.
    PolyFace sliver = LitFace(POLY_ATTR_SHADE_FLAT, 0xFFFF);
    // The intensity is divided by this length, so it becomes far too large for an integer. It has
    // to be limited before it is converted.
    sliver.normal_length = 1e-30f;
    EXPECT_EQ(LightOne(sliver, {{LIGHT_ATTR_DIRECTIONAL, kWhite, kNone, kUp, 0, 0, 0, 0}}),
              0xFFFFu);
}

TEST(LightingTest, GouraudLightsEachCornerByItsNormal) {
    PolyFace face = LitFace(POLY_ATTR_SHADE_GOURAUD);
    face.vertices[1].normal = Vector4{0, 0, -1, 1};  // turned away from the light
    face.vertices[2].normal = Vector4{0.6f, 0, 0.8f, 1};
    const std::vector<LightSetting> lights = {
        {LIGHT_ATTR_AMBIENT, kGrey100, kNone, kUp, 0, 0, 0, 0},
        {LIGHT_ATTR_DIRECTIONAL, kWarm, kNone, kUp, 0, 0, 0, 0},
    };
    // Corner 0: 78 + 194.5 saturates red; corner 1 keeps only the ambient term.
    EXPECT_EQ(LightOne(face, lights, 0), PackRgb565(255, 105, 34));
    // A normal turned away adds nothing; its negative product must not be subtracted from the
    // ambient part.
    EXPECT_EQ(LightOne(face, lights, 1), PackRgb565(78, 39, 18));
    // Each light's share is cut to a whole number before it is added: blue is 18 + 13 = 31. Adding
    // 18.75 and about 13.3 first would give 32, which packs to a different value.
    EXPECT_EQ(LightOne(face, lights, 2), PackRgb565(233, 92, 31));
}

TEST(LightingTest, GouraudPointUsesCornerZeroSpotUsesEachCorner) {
    // Same normal at every corner, corners at different distances.
    PolyFace face =
        MakeFace(Point(0, 0, 0), Point(30, 0, 0), Point(0, 60, 0), POLY_ATTR_SHADE_GOURAUD);
    face.color = kBase;
    for (Vertex& v : face.vertices) v.normal = Vector4{0, 0, 1, 1};
    const LightSetting point{LIGHT_ATTR_POINT, kWarm, Point(0, 0, 10), kUp, 1, 0.1f, 0, 0};
    // Corners 1 and 2 are much farther from the light, but direction and distance are taken from
    // corner 0, so all three get the same colour.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(LightOne(face, {point}, c), PackRgb565(97, 33, 8));

    // The spot shines up the z axis from below; s = 1 at corner 0 and falls
    // off towards the far corners.
    const LightSetting spot{LIGHT_ATTR_SPOT, kWarm, Point(0, 0, -10), kUp, 1, 0, 0, 1};
    const uint32_t c0 = LightOne(face, {spot}, 0);
    EXPECT_EQ(c0, PackRgb565(194, 66, 16));
    // The angle to the spot's axis is worked out per corner. Its cosine is about 0.3 at corner 1
    // and 0.16 at corner 2, so the colours differ even after packing.
    EXPECT_NE(LightOne(face, {spot}, 1), c0);
    EXPECT_NE(LightOne(face, {spot}, 2), LightOne(face, {spot}, 1));
}

TEST(LightingTest, UnlitModesCopyTheWholeColourWord) {
    // Puts bits above the 16 colour bits. Unpacking and repacking the colour would lose them, so
    // the word must be copied as it is.
    const uint32_t color = (5u << kPolyAlphaShift) | 0x1234u;
    // Constant, Phong and no shading attribute all take the copying path. LightOne also checks
    // that these faces are marked as lit.
    for (uint32_t attr :
         {POLY_ATTR_SHADE_CONSTANT | POLY_ATTR_TRANSPARENT, POLY_ATTR_SHADE_PHONG, 0u}) {
        EXPECT_EQ(LightOne(LitFace(attr, color),
                           {{LIGHT_ATTR_DIRECTIONAL, kWhite, kNone, kUp, 0, 0, 0, 0}}),
                  color)
            << attr;
    }
}

TEST(LightingTest, OnlyDrawableUnlitFacesAreLitOnce) {
    Light table[MAX_LIGHTS];
    SetLights(table, {{LIGHT_ATTR_AMBIENT, kGrey100, kNone, kUp, 0, 0, 0, 0}});
    RenderList* list = TestRenderList();
    // One state for each reason to skip: not active, clipped, facing away, already lit.
    const uint32_t skip_states[] = {0, POLY_STATE_ACTIVE | POLY_STATE_CLIPPED,
                                    POLY_STATE_ACTIVE | POLY_STATE_BACKFACE,
                                    POLY_STATE_ACTIVE | POLY_STATE_LIT};
    for (uint32_t state : skip_states) {
        PolyFace f = LitFace(POLY_ATTR_SHADE_FLAT);
        f.state = state;
        // A marker value that no lighting in this test produces, so any write to a skipped face
        // shows.
        f.lit_color[0] = 0xABCD;
        InsertPolyFaceIntoRenderList(list, &f);
    }
    const PolyFace lit = LitFace(POLY_ATTR_SHADE_FLAT);
    InsertPolyFaceIntoRenderList(list, &lit);
    LightRenderList(list, nullptr, table, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->poly_data[i].lit_color[0], 0xABCDu) << i;
        EXPECT_EQ(list->poly_data[i].state, skip_states[i]) << i;
    }
    // The ordinary face comes fifth, which also shows that skipping a face does not end the loop.
    EXPECT_EQ(list->poly_data[4].lit_color[0], PackRgb565(78, 39, 18));

    // A second pass in the same frame, even with brighter lights, changes nothing.
    SetLights(table, {{LIGHT_ATTR_AMBIENT, kWhite, kNone, kUp, 0, 0, 0, 0}});
    // The lit bit from the first pass makes the second skip the face; the white light would
    // otherwise have raised red from 78 to about 199.
    LightRenderList(list, nullptr, table, 1);
    EXPECT_EQ(list->poly_data[4].lit_color[0], PackRgb565(78, 39, 18));
}

TEST(LightingTest, InitLightStoresAndNormalises) {
    Light table[MAX_LIGHTS];
    ResetLights(table, MAX_LIGHTS);
    const Vector4 pos = Point(1, 2, 3);
    // Its length is 5, so normalising gives (0, 0.6, 0.8). On success the call returns the index
    // it was given.
    const Vector4 dir = Vector4{0, 3, 4, 1};
    EXPECT_EQ(InitLight(table, 4, 1, LIGHT_ATTR_SPOT, 1, 2, 3, &pos, &dir, 0.5f, 0.25f, 0.125f, 10,
                        20, 2.5f),
              4);
    const Light& l = table[4];
    EXPECT_EQ(l.id, 4);
    EXPECT_EQ(l.attr, LIGHT_ATTR_SPOT);
    EXPECT_EQ(l.ambient_color + l.diffuse_color + l.specular_color, 6u);
    ExpectPointNear(l.position, 1, 2, 3, 0);
    // The transformed fields start as copies of the originals, so a light has usable values in
    // them before TransformLights is called.
    ExpectPointNear(l.transformed_position, 1, 2, 3, 0);
    ExpectPointNear(l.direction, 0, 0.6f, 0.8f, 1e-6f);
    ExpectPointNear(l.transformed_direction, 0, 0.6f, 0.8f, 1e-6f);
    EXPECT_EQ(l.atten_quad, 0.125f);
    EXPECT_EQ(l.cone_outer, 20.0f);
    EXPECT_EQ(l.spot_power, 2.5f);

    // Null position and direction leave those fields as they were.
    EXPECT_EQ(InitLight(table, 4, 1, LIGHT_ATTR_POINT, 0, 0, 0, nullptr, nullptr, 1, 0, 0, 0, 0, 0),
              4);
    ExpectPointNear(table[4].position, 1, 2, 3, 0);
    ExpectPointNear(table[4].transformed_direction, 0, 0.6f, 0.8f, 1e-6f);

    // Index 10 and -1 are refused without touching the table.
    Light before[MAX_LIGHTS];
    // Copies raw bytes, padding included, so that the later byte comparison cannot differ for
    // reasons unrelated to the call.
    std::memcpy(before, table, sizeof table);
    for (int index : {MAX_LIGHTS, -1}) {
        EXPECT_EQ(
            InitLight(table, index, 1, LIGHT_ATTR_POINT, 0, 0, 0, &pos, &dir, 1, 0, 0, 0, 0, 0), 0);
    }
    EXPECT_EQ(std::memcmp(before, table, sizeof table), 0);
}

TEST(LightingTest, TransformLightsByMode) {
    // A quarter turn about z, then a move by (10, 20, 30).
    Matrix4x4 m;
    // As row vectors, x' = 10 - y, y' = 20 + x and z' = 30 + z, so (1, 2, 3) becomes (8, 21, 33).
    MatrixInit(&m, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);
    struct Case {
        int mode;
        Vector4 position, direction, transformed_position, transformed_direction;
    };
    // The direction has w = 1, yet it must come out as (0, 1, 0) and not as (10, 21, 30): the
    // translation is left out for directions.
    const Vector4 p = Point(1, 2, 3), d = Vector4{1, 0, 0, 1};
    // The transformed fields start with different values from the originals, so each mode shows
    // which pair it reads and which it writes. Copy mode ignores the matrix.
    const Vector4 tp = Point(-1, -1, -1), td = Vector4{0, 1, 0, 1};
    const Case cases[] = {
        // Directions turn but do not move.
        {LIGHT_XFORM_LOCAL, Point(8, 21, 33), Point(0, 1, 0), tp, td},
        {LIGHT_XFORM_TRANSFORMED, p, d, Point(11, 19, 29), Point(-1, 0, 0)},
        {LIGHT_XFORM_LOCAL_TO_TRANSFORMED, p, d, Point(8, 21, 33), Point(0, 1, 0)},
        {LIGHT_XFORM_COPY, p, d, p, d},
    };
    for (const Case& c : cases) {
        Light table[2];
        ResetLights(table, 2);
        for (Light& l : table) {
            l.position = p;
            l.direction = d;
            l.transformed_position = tp;
            l.transformed_direction = td;
        }
        // The count is 1 although the table holds two lights, so the second must keep its starting
        // values.
        TransformLights(table, 1, &m, c.mode);
        SCOPED_TRACE(c.mode);
        ExpectPointNear(table[0].position, c.position.x, c.position.y, c.position.z, 0);
        ExpectPointNear(table[0].direction, c.direction.x, c.direction.y, c.direction.z, 0);
        ExpectPointNear(table[0].transformed_position, c.transformed_position.x,
                        c.transformed_position.y, c.transformed_position.z, 0);
        ExpectPointNear(table[0].transformed_direction, c.transformed_direction.x,
                        c.transformed_direction.y, c.transformed_direction.z, 0);
        ExpectPointNear(table[1].transformed_position, -1, -1, -1, 0);  // beyond count
    }
}

}  // namespace

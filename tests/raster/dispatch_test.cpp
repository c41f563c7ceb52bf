// DrawRenderList's choice of rasterizer, alpha level, texture and mip level,
// and its drawing of a whole list.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "raster_test_support.h"

namespace {

using namespace raster_test;
using Id = RasterizerId;

// Checks how a face and a render context together decide what gets drawn. The first test runs a
// table of attribute combinations through SelectRasterizer, the second reuses that call with a
// nine-level mip chain and varying depth, and neither draws a pixel. The last test hands
// DrawRenderList a whole list and compares the canvas with one painted by calling the expected
// rasterizers directly, in list order. It depends on the selections the first two establish, so
// when several tests fail, start with those.
constexpr uint32_t kSceneAttr = 0x134;  // 1/z, mipmap, alpha, affine
constexpr uint32_t kTextured = POLY_ATTR_TEXTURE;
constexpr uint32_t kConstant = POLY_ATTR_SHADE_CONSTANT;
constexpr uint32_t kFlat = POLY_ATTR_SHADE_FLAT;
constexpr uint32_t kGouraud = POLY_ATTR_SHADE_GOURAUD;
constexpr uint32_t kTransparent = POLY_ATTR_TRANSPARENT;

// One row of the selection table. The last two members have defaults, so a row names them only
// when the face blends or is not plainly active.
struct Case {
    const char* what;
    uint32_t context_attr;
    // -1 leaves the face's own level in force; a level from 0 up replaces it, as in the row where
    // override 5 beats face level 2.
    int32_t alpha_override;
    uint32_t face_attr;
    uint32_t face_alpha;
    float z0;
    // nullopt means SelectRasterizer must return false, so the face is not drawn at all.
    std::optional<Id> expected;
    // Compared only when the chosen rasterizer blends, so the value in a row that expects an
    // opaque one has no effect.
    uint32_t alpha = 0;
    uint32_t face_state = POLY_STATE_ACTIVE;
};

// The context bits combine freely, and many rows pin which one wins. 0x304 is 0x200 (correct) +
// 0x100 (affine) + 0x004 (1/z), and affine is taken. 0x844 is 0x800 (hybrid) + 0x040 (bilinear) +
// 0x004, where the depth decides and the bilinear bit changes nothing.
const Case kCases[] = {
    {"no depth mode wins over 1/z", 0x005, -1, kConstant, 0, 50, Id::DrawSolidTriangle},
    {"scene: opaque flat textured", kSceneAttr, -1, kTextured | kFlat, 0, 50,
     Id::DrawFlatTexturedTriangleInvZ},
    {"scene: transparent flat textured", kSceneAttr, -1, kTextured | kFlat | kTransparent, 3, 50,
     Id::DrawFlatTexturedTriangleAlphaInvZ, 3},
    {"override blends every face", kSceneAttr, 5, kGouraud, 2, 50, Id::DrawGouraudTriangleAlphaInvZ,
     5},
    {"override without the alpha bit blends none", 0x114, 5, kGouraud | kTransparent, 2, 50,
     Id::DrawGouraudTriangleInvZ, 5},
    {"transparent face without the alpha bit", 0x104, -1, kTextured | kConstant | kTransparent, 4,
     50, Id::DrawTexturedTriangleInvZ, 4},
    {"textured face without a mapping request", 0x034, -1, kTextured | kConstant, 0, 50,
     std::nullopt},
    {"affine and correct requests: affine", 0x304, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleInvZ},
    {"correct request", 0x204, -1, kTextured | kFlat, 0, 50,
     Id::DrawFlatTexturedTriangleCorrectInvZ},
    {"piecewise request, blended", 0x424, -1, kTextured | kConstant | kTransparent, 6, 50,
     Id::DrawTexturedTrianglePiecewiseAlphaInvZ, 6},
    {"hybrid: depth 1000 is near", 0x844, -1, kTextured | kConstant, 0, 1000,
     Id::DrawTexturedTrianglePiecewiseInvZ},
    {"hybrid: beyond 1000 is far, never bilinear", 0x844, -1, kTextured | kConstant, 0, 1000.1f,
     Id::DrawTexturedTriangleInvZ},
    {"hybrid far Gouraud textured is drawn flat", 0x804, -1, kTextured | kGouraud, 0, 2000,
     Id::DrawFlatTexturedTriangleInvZ},
    {"hybrid far Gouraud textured, blended", 0x824, -1, kTextured | kGouraud | kTransparent, 1,
     2000, Id::DrawGouraudTexturedTriangleAlphaInvZ, 1},
    {"correct request, Gouraud textured", 0x204, -1, kTextured | kGouraud, 0, 50,
     Id::DrawGouraudTexturedTriangleInvZ},
    {"bilinear affine in 1/z", 0x144, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleBilinearInvZ},
    {"bilinear needs the affine request", 0x244, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleCorrectInvZ},
    {"bilinear is never blended", 0x164, -1, kTextured | kConstant | kTransparent, 2, 50,
     Id::DrawTexturedTriangleAlphaInvZ, 2},
    {"phong-only untextured is skipped", kSceneAttr, -1, POLY_ATTR_SHADE_PHONG, 0, 50,
     std::nullopt},
    {"phong-only textured is Gouraud", kSceneAttr, -1, kTextured | POLY_ATTR_SHADE_PHONG, 0, 50,
     Id::DrawGouraudTexturedTriangleInvZ},
    {"no shade bit, textured: Gouraud", 0x101, -1, kTextured, 0, 50,
     Id::DrawGouraudTexturedTriangle},
    {"no depth mode bit", 0x130, -1, kConstant, 0, 50, std::nullopt},
    {"no depth, textured constant blended is keyed", 0x121, -1,
     kTextured | kConstant | kTransparent, 3, 50, Id::DrawTexturedTriangleKeyAlpha, 3},
    {"no depth, bilinear", 0x141, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleBilinear},
    {"z: textured constant is keyed", 0x402, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleKeyZ},
    {"z: bilinear", 0x142, -1, kTextured | kConstant, 0, 50, Id::DrawTexturedTriangleBilinearZ},
    {"z: flat one colour", 0x102, -1, kFlat, 0, 50, Id::DrawSolidTriangleZ},
    {"overwrite: Gouraud writes", 0x108, -1, kGouraud, 0, 50, Id::DrawGouraudTriangleZWrite},
    {"overwrite: blended Gouraud tests", 0x128, -1, kGouraud | kTransparent, 2, 50,
     Id::DrawGouraudTriangleAlphaZ, 2},
    {"overwrite: affine constant", 0x108, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleKeyZWrite},
    {"overwrite: correct constant", 0x208, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleZ},
    {"overwrite: affine flat", 0x108, -1, kTextured | kFlat, 0, 50,
     Id::DrawFlatTexturedTriangleKeyZWrite},
    {"overwrite: hybrid flat", 0x808, -1, kTextured | kFlat, 0, 50, Id::DrawFlatTexturedTriangleZ},
    {"overwrite: bilinear", 0x148, -1, kTextured | kConstant, 0, 50,
     Id::DrawTexturedTriangleBilinearZ},
    {"overwrite: Gouraud textured", 0x108, -1, kTextured | kGouraud, 0, 50,
     Id::DrawGouraudTexturedTriangleZ},
    {"clipped face", kSceneAttr, -1, kConstant, 0, 50, std::nullopt, 0,
     POLY_STATE_ACTIVE | POLY_STATE_CLIPPED},
    {"back face", kSceneAttr, -1, kConstant, 0, 50, std::nullopt, 0,
     POLY_STATE_ACTIVE | POLY_STATE_BACKFACE},
    {"inactive face", kSceneAttr, -1, kConstant, 0, 50, std::nullopt, 0, 0},
};

TEST(Dispatch, SelectsTheRasterizerOfTheTables) {
    TestTexture texture(16, 16, 0xFFFF);
    for (const Case& c : kCases) {
        // Selection reads no pixels, so list, buffers, tables and kernels stay null. The 1000 is
        // the depth up to which the hybrid rows count a face as near: 1000 is near, 1000.1 is far.
        RenderContext context{c.context_attr,   nullptr, nullptr, 0,          nullptr, 0,
                              c.alpha_override, 0,       1000,    ClipRect{}, nullptr, nullptr};
        PolyFace face =
            MakeFace({{{0, 0, c.z0}, {10, 0, c.z0}, {0, 10, c.z0}}}, {}, &texture.image);
        face.state = c.face_state;
        face.attr = c.face_attr;
        // The level sits above the colour bits. Nonzero colour bits below it would show up in
        // selection.alpha if the shift were left out.
        face.color = (c.face_alpha << kPolyAlphaShift) | 0x1234;
        FaceSelection selection{};
        const bool drawn = SelectRasterizer(context, face, &selection);
        // Must be an ASSERT: going on after a mismatch could dereference an empty expected below.
        ASSERT_EQ(drawn, c.expected.has_value()) << c.what;
        if (!drawn) continue;
        // One side is made a std::string so that the characters are compared, not the pointers,
        // and a failure prints both names.
        EXPECT_EQ(Rasterizer(selection.rasterizer).name, std::string(Rasterizer(*c.expected).name))
            << c.what;
        if (Rasterizer(selection.rasterizer).blended) {
            EXPECT_EQ(selection.alpha, c.alpha) << c.what;
        }
    }
}

// A mip chain of a 256-wide texture: level = 8 x z0 / mip_distance, at most 8.
struct MipChain {
    // Each texture lives in its own allocation, so the image addresses kept in chain stay valid
    // while this vector grows.
    std::vector<std::unique_ptr<TestTexture>> levels;
    std::vector<BitmapImage*> chain;
    MipChain() {
        // Widths 256, 128, ... 1 give nine images, levels 0 to 8; the loop ends when 1 / 2 becomes
        // 0.
        for (int w = 256; w >= 1; w /= 2) {
            levels.push_back(std::make_unique<TestTexture>(w, w));
            TestTexture& t = *levels.back();
            for (int y = 0; y < w; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Every texel tells where it came from: level + 1 in the top four bits (the
                    // new image is already counted in levels), then y and x modulo 64. The tag is
                    // at least 1, so no texel is black.
                    t.at(x, y) =
                        static_cast<uint16_t>((levels.size() << 12) | ((y & 63) << 6) | (x & 63));
                }
            }
            chain.push_back(&t.image);
        }
    }
};

TEST(Dispatch, PicksTheMipLevelByDepth) {
    MipChain mips;
    struct MipCase {
        uint32_t attr;
        int32_t mip_distance;
        float z0;
        int level;
    };
    // With mip_distance 1000, depth 100 gives 0.8, cut to level 0; 130 gives 1.04, level 1; 5000
    // gives 40, held at 8. A mip_distance of 0 gives level 0 at any depth.
    const MipCase cases[] = {
        {kSceneAttr, 1000, 100, 0}, {kSceneAttr, 1000, 130, 1}, {kSceneAttr, 1000, 5000, 8},
        {kSceneAttr, 0, 5000, 0},   {0x124, 1000, 5000, 0},  // without RENDER_ATTR_MIPMAP: entry 0
    };
    for (const MipCase& c : cases) {
        RenderContext context{c.attr, nullptr,        nullptr, 0,  nullptr, 0,
                              -1,     c.mip_distance, 1000,    {}, nullptr, nullptr};
        PolyFace face = MakeFace({{{0, 0, c.z0}, {10, 0, c.z0}, {0, 10, c.z0}}});
        face.attr = kTextured | kConstant | POLY_ATTR_MIPMAP;
        // With POLY_ATTR_MIPMAP set, texture points to the array of image pointers; without it, as
        // in the first test, to a single image.
        face.texture = mips.chain.data();
        FaceSelection selection{};
        ASSERT_TRUE(SelectRasterizer(context, face, &selection));
        EXPECT_EQ(selection.mip_level, c.level) << c.z0;
        EXPECT_EQ(selection.texture, mips.chain[c.level]) << c.z0;
    }
}

TEST(Dispatch, DrawsTheListThroughFaceCopies) {
    EnsureAlphaTables();
    MipChain mips;
    auto list = std::make_unique<RenderList>();
    // Stores a copy and points the list at that copy, so the checks on poly_data below see the
    // very faces DrawRenderList was given.
    const auto add = [&](PolyFace face) {
        list->poly_data[list->num_polys] = face;
        list->poly_ptrs[list->num_polys] = &list->poly_data[list->num_polys];
        ++list->num_polys;
    };
    // A textured face at level 1: u, v halved address the 128-wide image.
    PolyFace textured = MakeFace(
        {{{0.4f, 0.4f, 130, 20, 40}, {40.4f, 0.4f, 130, 100, 40}, {0.4f, 40.4f, 130, 20, 120}}});
    textured.attr = kTextured | kConstant | POLY_ATTR_MIPMAP;
    textured.texture = mips.chain.data();
    add(textured);
    // Would paint red over pixel (0, 0), at depth 10 in front of the textured face's 130, if the
    // back-face bit were ignored.
    PolyFace skipped = MakeFace({{{0, 0}, {60, 0}, {0, 60}}}, {0xF800, 0xF800, 0xF800});
    skipped.attr = kFlat;
    skipped.state |= POLY_STATE_BACKFACE;
    add(skipped);
    PolyFace gouraud =
        MakeFace({{{30, 30, 20}, {63, 35, 20}, {40, 63, 20}}}, {0x001F, 0x07E0, 0xF800});
    gouraud.attr = kGouraud;
    add(gouraud);
    list->poly_ptrs[list->num_polys++] = nullptr;  // null entries are skipped

    Canvas canvas(64, 64, 0, 0);
    RenderContext context = canvas.Context(list.get(), kSceneAttr);
    // Context() sets mip_distance to 0, which would keep the textured face at level 0; 1000 brings
    // depth 130 to level 1.
    context.mip_distance = 1000;
    DrawRenderList(&context);
    EXPECT_TRUE(canvas.GuardsIntact());
    // Level 1 carries tag 2, and the corner's u 20, v 40 halve to column 10, row 20.
    EXPECT_EQ(canvas.at(0, 0), (2 << 12) | (20 << 6) | 10) << "texel (10, 20) of level 1";
    EXPECT_EQ(list->poly_data[0].vertices[0].position.x, 0.4f)
        << "the list's faces are left as they were";
    // Still 20, not 10: the halving for level 1 was done on a copy.
    EXPECT_EQ(list->poly_data[0].vertices[0].u, 20.0f);

    // The expected picture: the two visible faces drawn without the dispatcher, with the level
    // chosen and u, v scaled by hand. The back face and the null entry have no counterpart here.
    Canvas direct(64, 64, 0, 0);
    PolyFace level1 = textured;
    level1.texture = mips.chain[1];
    for (Vertex& v : level1.vertices) {
        v.u *= 0.5f;
        v.v *= 0.5f;
    }
    // Draw repeats the face on each available engine path and keeps the scalar picture, so the
    // comparison below also holds the list's path to the scalar result.
    Draw(Id::DrawTexturedTriangleInvZ, level1, direct);
    Draw(Id::DrawGouraudTriangleInvZ, gouraud, direct);
    EXPECT_TRUE(canvas.SameAs(direct));

    // Without a frame buffer, or a depth buffer for a depth mode, nothing is drawn.
    Canvas untouched(64, 64, 0, 0);
    // The same full list is used again, so an unchanged canvas can only come from the missing
    // buffer.
    RenderContext no_depth = untouched.Context(list.get(), kSceneAttr);
    no_depth.zbuffer = nullptr;
    DrawRenderList(&no_depth);
    RenderContext no_video = untouched.Context(list.get(), kSceneAttr);
    no_video.video_buffer = nullptr;
    DrawRenderList(&no_video);
    DrawRenderList(nullptr);
    // The background is 0 and the list's texels and colours are not, so a drawn face would show in
    // this mask. It covers pixels only, not depth entries.
    const std::vector<bool> changed = untouched.Changed(0);
    EXPECT_EQ(std::count(changed.begin(), changed.end(), true), 0);
}

}  // namespace

/*
 * Loads small generated .cob models through LoadCobObject and checks the object, the global
 * material table and the text on stderr. Most tests edit a default Cob and pass it to the
 * fixture's Load, which writes the file, frees the previous object and keeps the loader's messages
 * in err. Textures have to be written before the load that names them. The material table and
 * data_dir are globals shared by all tests, so they are set afresh around each one. The last test
 * covers ExtractFileName by itself.
 */
#include "assets/cob_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "asset_fixtures.h"
#include "assets/bitmap.h"
#include "core/data_path.h"
#include "display/display.h"

namespace {

using fixtures::Cob;
using fixtures::CobMaterial;

class CobTest : public ::testing::Test {
protected:
    // The loader appends to the global material table, so a test would otherwise start with the
    // entries of the one before. data_dir has to point at the folder that holds texture/, since
    // texture files are looked up there.
    void SetUp() override {
        std::memset(materials, 0, sizeof materials);
        num_materials = 0;
        data_dir = fixtures::TempDir();
    }
    // Frees what the last load left in object and puts data_dir back for other tests in the same
    // process.
    void TearDown() override {
        DestroyObject(&object);
        data_dir = "./data";
    }
    // Returns the loader's result, 1 for a loaded model and 0 for a refused one. The previous
    // object is destroyed first, so a test may load repeatedly. num_materials is not reset here: a
    // second load in the same test puts its materials after those of the first.
    int Load(const Cob& cob, const char* name, uint32_t flags = 0, int32_t mipmap = 0,
             const Vector4* scale = nullptr) {
        path = fixtures::WriteFile(name, fixtures::Build(cob));
        DestroyObject(&object);
        // Capturing starts just before the loader call, so err holds its messages alone and can be
        // compared with an empty string.
        testing::internal::CaptureStderr();
        const int result =
            LoadCobObject(&object, path.c_str(), scale, nullptr, nullptr, flags, mipmap);
        err = testing::internal::GetCapturedStderr();
        return result;
    }
    // A 4 x 4 24-bit texture of one colour in the data directory's texture folder.
    static void WriteTexture(const char* name, uint8_t r, uint8_t g, uint8_t b, int32_t size = 4) {
        fixtures::Bmp picture;
        picture.width = size;
        picture.height = size;
        // A 24-bit BMP stores blue first, hence the order b, g, r.
        for (int i = 0; i < size * size; ++i)
            picture.pixels.insert(picture.pixels.end(), {b, g, r});
        fixtures::WriteFile(std::string("texture/") + name, fixtures::Build(picture));
    }
    // Value-initialised because Load calls DestroyObject on it before anything has been loaded.
    Object3D object{};
    std::string path;
    std::string err;
};

TEST_F(CobTest, LoadsVerticesFacesAndMaterial) {
    Cob cob;
    cob.vertices = {"0 0 0", "3 4 0", "0 0 2"};
    ASSERT_EQ(Load(cob, "basic.cob"), 1) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(object.num_vertices, 3);
    EXPECT_EQ(object.num_frames, 1);
    EXPECT_EQ(object.num_polys, 1);
    EXPECT_EQ(object.state, OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE);
    EXPECT_EQ(object.attr, OBJECT_ATTR_SINGLE_FRAME);
    EXPECT_EQ(object.position.w, 1.0f);
    // The vertices lie 0, 5 and 2 from the origin: the maximum is 5 and the mean is (0 + 5 + 2) /
    // 3.
    EXPECT_EQ(object.max_radius[0], 5.0f);
    EXPECT_EQ(object.mean_radius[0], 7.0f / 3.0f);
    const Poly& p = object.polys[0];
    EXPECT_EQ(p.state, POLY_STATE_ACTIVE);
    EXPECT_EQ(p.attr, POLY_ATTR_RGB16 | POLY_ATTR_SHADE_FLAT);
    EXPECT_EQ(p.color, PackRgb565(204, 204, 204));  // 0.8 x 255 + 0.5 = 204.5
    EXPECT_EQ(p.vertices, object.local_vertices);
    EXPECT_EQ(p.tex_coords, object.tex_coords);
    EXPECT_EQ(p.vertex_index[1], 1);
    EXPECT_EQ(p.tex_index[2], 2);
    EXPECT_EQ(p.normal_length, 10.0f);  // |(3,4,0) x (0,0,2)|
    EXPECT_EQ(object.local_vertices[1].attr, VERTEX_ATTR_POINT);
    EXPECT_EQ(object.tex_coords[1].u, 1.0f);  // untextured: coordinates stay as read
    EXPECT_EQ(num_materials, 1u);
}

// A material's slot is the table's count before the load plus its number in the file, not its
// position there. With 5 entries present, number 1 lands in slot 6 although it is written first,
// and number 0 in slot 5. The faces must follow the same numbering, so face 0 is red and face 1
// blue.
TEST_F(CobTest, MaterialNumbersAppendToTheTable) {
    num_materials = 5;
    Cob cob;
    cob.vertices = {"0 0 0", "1 0 0", "0 1 0", "1 1 0"};
    cob.faces = {{3, 1, "<0,0> <1,1> <2,2>"}, {3, 0, "<1,1> <3,0> <2,2>"}};
    cob.materials = {CobMaterial{}, CobMaterial{}};
    cob.materials[0].number = 1;
    cob.materials[0].rgb = "1,0,0";
    cob.materials[1].number = 0;
    cob.materials[1].rgb = "0,0,1";
    ASSERT_EQ(Load(cob, "numbering.cob"), 1) << err;
    EXPECT_EQ(num_materials, 7u);
    EXPECT_EQ(materials[6].r, 255);
    EXPECT_EQ(materials[5].b, 255);
    EXPECT_EQ(object.polys[0].color, 0xF800u);
    EXPECT_EQ(object.polys[1].color, 0x001Fu);
}

// Checks which shade bit each reflectance gives and how far the vertex normals are prepared.
// Plastic needs them computed at load time, phong only marks the vertices, and metal is treated as
// flat.
TEST_F(CobTest, ReflectanceSelectsTheShadeMode) {
    const struct {
        const char* name;
        uint32_t poly_bit;
        bool marked;   // vertices marked for normals
        bool normals;  // normals computed
    } cases[] = {
        {"constant", POLY_ATTR_SHADE_CONSTANT, false, false},
        {"matte", POLY_ATTR_SHADE_FLAT, false, false},
        {"plastic", POLY_ATTR_SHADE_GOURAUD, true, true},
        {"phong", POLY_ATTR_SHADE_PHONG, true, false},
        {"metal", POLY_ATTR_SHADE_FLAT, false, false},
    };
    for (const auto& c : cases) {
        Cob cob;
        cob.materials[0].reflectance = c.name;
        ASSERT_EQ(Load(cob, "shade.cob"), 1) << c.name << err;
        // Other attribute bits are masked off, so the comparison also proves that no second shade
        // bit is set.
        const uint32_t shade =
            object.polys[0].attr & (POLY_ATTR_SHADE_CONSTANT | POLY_ATTR_SHADE_FLAT |
                                    POLY_ATTR_SHADE_GOURAUD | POLY_ATTR_SHADE_PHONG);
        EXPECT_EQ(shade, c.poly_bit) << c.name;
        const Vertex& v = object.local_vertices[0];
        EXPECT_EQ((v.attr & VERTEX_ATTR_NORMAL) != 0, c.marked) << c.name;
        // The default triangle lies in the plane z = 0, so its computed normals are (0, 0, 1); a z
        // of 1 shows that the computation ran.
        EXPECT_EQ(v.normal.z == 1.0f, c.normals) << c.name;
    }
}

// The level comes from the largest colour component, scaled from 0-255 to 0-7 and rounded. A black
// filter has level 0 but is still marked transparent, so the attribute bit, not the level, tells
// it from an opaque face.
TEST_F(CobTest, FilterTransparencyGivesAlphaLevel) {
    const struct {
        const char* transparency;
        const char* colour;
        bool transparent;
        uint32_t level;
    } cases[] = {
        {"filter", "(255, 255, 255)", true, 7},
        {"filter", "(0, 0, 0)", true, 0},
        {"filter", "(128, 10, 3)", true, 4},   // 128 x 0.02745098 + 0.5 = 4.01
        {"filter", "(20, 200, 90)", true, 5},  // 5.49 + 0.5 truncates to 5
        {"filter", "(0, 0, 900)", true, 7},    // at most 7
        {"none", "", false, 0},
        {"glass", "", false, 0},
    };
    for (const auto& c : cases) {
        Cob cob;
        cob.materials[0].transparency = c.transparency;
        cob.materials[0].filter_colour = c.colour;
        ASSERT_EQ(Load(cob, "alpha.cob"), 1) << c.colour << err;
        const Poly& p = object.polys[0];
        EXPECT_EQ((p.attr & POLY_ATTR_TRANSPARENT) != 0, c.transparent) << c.colour;
        // The alpha level sits above the colour in the same word; the low 16 bits must keep the
        // RGB565 value unchanged.
        EXPECT_EQ(p.color >> kPolyAlphaShift, c.level) << c.colour;
        EXPECT_EQ(p.color & 0xFFFF, PackRgb565(204, 204, 204));
    }
}

// Texture coordinates are multiplied by the width minus one, here 3, so (0.5, 0.25) becomes (1.5,
// 0.75). Inversion subtracts from 3 and comes before the exchange: with both flags (1.5, 0.75)
// turns into (1.5, 2.25) and then (2.25, 1.5).
TEST_F(CobTest, TextureIsLoadedAndCoordinatesScaledByWidth) {
    WriteTexture("grass.bmp", 0, 255, 0);
    const struct {
        uint32_t flags;
        float u1, v1, u2, v2;  // of texture vertices (1, 1) and (0.5, 0.25)
        float u0, v0;          // of (0, 0)
    } cases[] = {
        {0, 3.0f, 3.0f, 1.5f, 0.75f, 0.0f, 0.0f},
        {COB_FLAG_INVERT_V, 3.0f, 0.0f, 1.5f, 2.25f, 0.0f, 3.0f},
        {COB_FLAG_INVERT_U, 0.0f, 3.0f, 1.5f, 0.75f, 3.0f, 0.0f},
        {COB_FLAG_SWAP_UV, 3.0f, 3.0f, 0.75f, 1.5f, 0.0f, 0.0f},
        {COB_FLAG_INVERT_V | COB_FLAG_SWAP_UV, 0.0f, 3.0f, 2.25f, 1.5f, 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Cob cob;
        cob.uvs = {"0 0", "1 1", "0.5 0.25"};
        // The directories of the stored path are dropped and grass.bmp is looked up in the data
        // directory's texture folder. The material still records the full path, as checked below.
        cob.materials[0].texture = "C:\\art\\maps\\grass.bmp";
        ASSERT_EQ(Load(cob, "textured.cob", c.flags), 1) << err;
        EXPECT_EQ(err, "");
        ASSERT_NE(object.texture, nullptr);
        EXPECT_TRUE(object.attr & OBJECT_ATTR_TEXTURE);
        const auto* texture = static_cast<const BitmapImage*>(object.texture);
        EXPECT_EQ(texture->bpp, 16);
        // The 24-bit file is converted to 16 bits on loading; pure green is 0x07E0 in RGB565.
        EXPECT_EQ(reinterpret_cast<const uint16_t*>(texture->buffer)[0], 0x07E0);
        const Poly& p = object.polys[0];
        EXPECT_EQ(p.color, 0xFFFFu);  // white before lighting
        EXPECT_TRUE(p.attr & POLY_ATTR_TEXTURE);
        EXPECT_FALSE(p.attr & POLY_ATTR_MIPMAP);
        EXPECT_EQ(p.texture, object.texture);
        EXPECT_TRUE(object.local_vertices[2].attr & VERTEX_ATTR_TEXCOORD);
        EXPECT_STREQ(materials[0].texture_file, "C:\\art\\maps\\grass.bmp");
        const TexCoord* t = object.tex_coords;
        EXPECT_EQ(t[0].u, c.u0) << c.flags;
        EXPECT_EQ(t[0].v, c.v0) << c.flags;
        EXPECT_EQ(t[1].u, c.u1) << c.flags;
        EXPECT_EQ(t[1].v, c.v1) << c.flags;
        EXPECT_EQ(t[2].u, c.u2) << c.flags;
        EXPECT_EQ(t[2].v, c.v2) << c.flags;
    }
}

// A coordinate of 1 must reach the last texel, 255, and not 256, which would lie outside the
// texture. The inverted v of 0 meets the same limit.
TEST_F(CobTest, TextureWidth256GivesCoordinatesUpTo255) {
    WriteTexture("wide.bmp", 10, 20, 30, 256);
    Cob cob;
    cob.uvs = {"0 0", "1 1", "0 0"};
    cob.materials[0].texture = "wide.bmp";
    ASSERT_EQ(Load(cob, "wide.cob", COB_FLAG_INVERT_V), 1) << err;
    EXPECT_EQ(object.tex_coords[0].u, 0.0f);
    EXPECT_EQ(object.tex_coords[0].v, 255.0f);
    EXPECT_EQ(object.tex_coords[1].u, 255.0f);
    EXPECT_EQ(object.tex_coords[1].v, 0.0f);
}

TEST_F(CobTest, MipmapReplacesTheTextureByItsChain) {
    WriteTexture("mip.bmp", 255, 0, 0);
    Cob cob;
    cob.materials[0].texture = "mip.bmp";
    ASSERT_EQ(Load(cob, "mip.cob", 0, 1), 1) << err;
    EXPECT_TRUE(object.attr & OBJECT_ATTR_MIPMAP);
    // With mipmapping, object.texture points to an array of image pointers instead of one image,
    // so code using it has to look at the mipmap attribute before casting. Each level halves the
    // width: 4, 2, 1.
    auto** chain = static_cast<BitmapImage**>(object.texture);
    EXPECT_EQ(chain[0]->width, 4);
    EXPECT_EQ(chain[2]->width, 1);
    EXPECT_TRUE(object.polys[0].attr & POLY_ATTR_MIPMAP);
    EXPECT_EQ(object.polys[0].texture, object.texture);
    // Coordinates are scaled for the full-size level: 1 x (4 - 1) = 3.
    EXPECT_EQ(object.tex_coords[1].u, 3.0f);
}

TEST_F(CobTest, EightBitTextureIsConvertedThroughItsPalette) {
    fixtures::Bmp picture;
    picture.bpp = 8;
    picture.width = 4;
    picture.height = 4;
    // All 16 pixels hold index 1, the blue palette entry, so any pixel of the converted image
    // reads 0x001F.
    picture.pixels = std::vector<uint8_t>(16, 1);
    picture.palette = {0x000000, 0x0000FF};
    fixtures::WriteFile("texture/indexed.bmp", fixtures::Build(picture));
    Cob cob;
    cob.materials[0].texture = "indexed.bmp";
    ASSERT_EQ(Load(cob, "indexed.cob"), 1) << err;
    const auto* texture = static_cast<const BitmapImage*>(object.texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->bpp, 16);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(texture->buffer)[5], 0x001F);
}

// A texture that cannot be loaded is no reason to refuse the model. The load returns 1, writes one
// line, and leaves the faces white with no texture bits set.
TEST_F(CobTest, MissingTextureLeavesTheModelUntextured) {
    // The first name has no file behind it; the second ends in a separator, so nothing remains to
    // look up.
    const char* const names[] = {"absent.bmp", "C:\\dir\\"};
    for (const char* name : names) {
        Cob cob;
        cob.materials[0].texture = name;
        ASSERT_EQ(Load(cob, "untextured.cob"), 1) << err;
        EXPECT_EQ(object.texture, nullptr);
        EXPECT_FALSE(object.attr & OBJECT_ATTR_TEXTURE);
        const Poly& p = object.polys[0];
        EXPECT_EQ(p.color, 0xFFFFu);
        EXPECT_FALSE(p.attr & POLY_ATTR_TEXTURE);
        EXPECT_EQ(p.texture, nullptr);
        EXPECT_FALSE(object.local_vertices[0].attr & VERTEX_ATTR_TEXCOORD);
        // Without an image there is no width to scale by, so the coordinates stay as read.
        EXPECT_EQ(object.tex_coords[1].u, 1.0f);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // err still belongs to the last name of the loop, the one that ends in a separator.
    EXPECT_NE(err.find("names no file"), std::string::npos) << err;
    Cob cob;
    cob.materials[0].texture = "absent.bmp";
    Load(cob, "untextured.cob");
    EXPECT_EQ(err, path + ": texture \"absent.bmp\" not loaded from " + fixtures::TempDir() +
                       "/texture/absent.bmp: cannot open file; model left untextured\n");
    // A texture file that is there but refused gives the image's reason.
    fixtures::Bmp bad;
    bad.bpp = 4;
    fixtures::WriteFile("texture/four.bmp", fixtures::Build(bad));
    cob.materials[0].texture = "four.bmp";
    ASSERT_EQ(Load(cob, "untextured.cob"), 1);
    EXPECT_NE(err.find("four.bmp: unsupported depth of 4 bits; model left untextured\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(object.texture, nullptr);
}

TEST_F(CobTest, OnlyTheFirstTextureMappedMaterialsFileIsTried) {
    // Faces of material 0, of a plain material 1 and of material 2; materials
    // 0 and 2 are texture-mapped.
    WriteTexture("present.bmp", 0, 0, 255);
    const struct {
        const char* first;
        const char* second;
        bool textured;
    } cases[] = {{"absent.bmp", "present.bmp", false}, {"present.bmp", "absent.bmp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Load appends, so the count goes back to 0 to make materials[2] below belong to this
        // pass.
        num_materials = 0;
        Cob cob;
        cob.vertices = {"0 0 0", "1 0 0", "0 1 0", "1 1 0"};
        cob.faces = {
            {3, 0, "<0,0> <1,1> <2,2>"}, {3, 1, "<1,1> <3,0> <2,2>"}, {3, 2, "<1,1> <3,0> <2,2>"}};
        cob.materials = {CobMaterial{}, CobMaterial{}, CobMaterial{}};
        cob.materials[0].texture = c.first;
        cob.materials[1].number = 1;
        cob.materials[1].rgb = "1,0,0";
        cob.materials[2].number = 2;
        cob.materials[2].texture = c.second;
        ASSERT_EQ(Load(cob, "two-textures.cob"), 1) << err;
        EXPECT_STREQ(materials[2].texture_file, c.second);  // recorded either way
        if (c.textured) {
            EXPECT_EQ(err, "");  // the second file is not looked at
            ASSERT_NE(object.texture, nullptr);
            EXPECT_EQ(reinterpret_cast<const uint16_t*>(
                          static_cast<const BitmapImage*>(object.texture)->buffer)[0],
                      0x001F);
        } else {
            EXPECT_EQ(err, path + ": texture \"absent.bmp\" not loaded from " +
                               fixtures::TempDir() +
                               "/texture/absent.bmp: cannot open file; model left untextured\n");
            EXPECT_EQ(object.texture, nullptr);
            EXPECT_FALSE(object.attr & OBJECT_ATTR_TEXTURE);
        }
        // Both texture-mapped faces share the object's one texture, even though their materials
        // name different files. When it failed to load, both pointers are null and the faces stay
        // white.
        for (int f : {0, 2}) {
            const Poly& p = object.polys[f];
            EXPECT_EQ(p.color, 0xFFFFu) << f;
            EXPECT_EQ((p.attr & POLY_ATTR_TEXTURE) != 0, c.textured) << f;
            EXPECT_EQ(p.texture, object.texture) << f;
        }
        EXPECT_EQ(object.polys[1].color, PackRgb565(255, 0, 0));
        EXPECT_FALSE(object.polys[1].attr & POLY_ATTR_TEXTURE);
        // Vertex 3 is used by the plain face 1 and by the texture-mapped face 2; it is marked
        // through face 2, and only if the texture loaded.
        EXPECT_EQ((object.local_vertices[3].attr & VERTEX_ATTR_TEXCOORD) != 0, c.textured);
    }
}

TEST_F(CobTest, TextureIndicesCountOnlyOnTexturedFaces) {
    // A plain model without texture vertices, its corners written <v,0>.
    Cob plain;
    // Index 0 is already outside an empty list, yet the model must load because nothing will use
    // it.
    plain.uvs.clear();
    plain.faces[0].corners = "<0,0> <1,0> <2,0>";
    ASSERT_EQ(Load(plain, "plain.cob"), 1) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(object.num_polys, 1);
    EXPECT_EQ(object.polys[0].tex_index[1], 0);  // kept as written
    EXPECT_FALSE(object.polys[0].attr & POLY_ATTR_TEXTURE);

    // A plain face with any texture index beside a textured face with good ones.
    WriteTexture("mixed.bmp", 0, 255, 0);
    Cob mixed;
    mixed.vertices = {"0 0 0", "1 0 0", "0 1 0", "1 1 0"};
    // The second face's indices 7, -1 and 99 all lie outside the three texture vertices, but its
    // material is plain.
    mixed.faces = {{3, 0, "<0,0> <1,1> <2,2>"}, {3, 1, "<1,7> <3,-1> <2,99>"}};
    mixed.materials = {CobMaterial{}, CobMaterial{}};
    mixed.materials[0].texture = "mixed.bmp";
    mixed.materials[1].number = 1;
    ASSERT_EQ(Load(mixed, "mixed.cob", COB_FLAG_INVERT_WINDING), 1) << err;
    EXPECT_EQ(err, "");
    EXPECT_TRUE(object.polys[0].attr & POLY_ATTR_TEXTURE);
    EXPECT_FALSE(object.polys[1].attr & POLY_ATTR_TEXTURE);
    // The winding flag reverses the corners, so the last one in the file, <2,99>, comes first. The
    // unusable indices are stored as they are, and code reading tex_index must check the face's
    // texture attribute first.
    EXPECT_EQ(object.polys[1].tex_index[0], 99);
    EXPECT_EQ(object.polys[1].tex_index[1], -1);
    // Only the plain face uses vertex 3, so it must not be marked as having texture coordinates.
    EXPECT_FALSE(object.local_vertices[3].attr & VERTEX_ATTR_TEXCOORD);

    // On a face of a texture-mapped material the index is checked, whether
    // or not the texture file loads.
    const uint32_t materials_before = num_materials;
    for (const char* texture : {"mixed.bmp", "absent.bmp"}) {
        // Exchanges the roles of the two materials, so that the face with index 7 is now the
        // texture-mapped one.
        Cob textured = mixed;
        textured.materials[1].texture = texture;
        textured.materials[0].texture.clear();
        EXPECT_EQ(Load(textured, "bad-index.cob"), 0) << texture;
        EXPECT_NE(
            err.find(path + ": face 1: texture vertex index 7 outside the 3 texture vertices\n"),
            std::string::npos)
            << err;
        // A refused load must leave the global count as it was, or repeated failures would use up
        // the table.
        EXPECT_EQ(num_materials, materials_before);
    }
}

// Checks the order of the vertex steps on exact whole numbers. For the local axes, vertex (1, 0,
// 0) is first multiplied with the three axes, giving (0, -1, 0), and then the centre (1, 2, 3) is
// subtracted, giving (-1, -3, -3).
TEST_F(CobTest, VertexFlagsAndTransforms) {
    Cob cob;
    cob.center = "1 2 3";
    cob.axes = {"0 1 0", "-1 0 0", "0 0 1"};
    // The 9s in the fourth column would move the vertex if they were added; the expected values
    // hold only the factors 2, 3 and 4.
    cob.transform = {"2 0 0 9", "0 3 0 9", "0 0 4 9", "0 0 0 1"};
    cob.vertices = {"1 0 0", "1 2 3", "0 0 0"};
    const struct {
        uint32_t flags;
        Vector4 expected;  // vertex 0, (1, 0, 0) in the file
    } cases[] = {
        {0, {1, 0, 0, 1}},
        // local axes: (p.x - 1, p.y - 2, p.z - 3) = (-1, -3, -3); transform: (-2, -9, -12)
        {COB_FLAG_LOCAL_AXES, {-1, -3, -3, 1}},
        {COB_FLAG_LOCAL_AXES | COB_FLAG_TRANSFORM, {-2, -9, -12, 1}},
        {0x610, {-12, -9, -2, 1}},  // then x and z exchanged
        {0x708, {-2, -12, -9, 1}},  // then y and z exchanged
        {COB_FLAG_INVERT_X | COB_FLAG_INVERT_Z, {-1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Load(cob, "flags.cob", c.flags), 1) << err;
        const Vector4& p = object.local_vertices[0].position;
        EXPECT_EQ(p.x, c.expected.x) << std::hex << c.flags;
        EXPECT_EQ(p.y, c.expected.y) << std::hex << c.flags;
        EXPECT_EQ(p.z, c.expected.z) << std::hex << c.flags;
        EXPECT_EQ(p.w, 1.0f);
    }
    // Exchanges in the order y-z, x-z, x-y, then the scale.
    const Vector4 scale{10, 100, 1000, 1};
    ASSERT_EQ(
        Load(cob, "flags.cob",
             COB_FLAG_SWAP_YZ | COB_FLAG_SWAP_XZ | COB_FLAG_SWAP_XY | COB_FLAG_INVERT_Y, 0, &scale),
        1);
    const Vector4& p =
        object.local_vertices[1].position;  // (1, -2, 3) -> (1, 3, -2) -> (-2, 3, 1) -> (3, -2, 1)
    // The scale applies to the axes after the exchanges: 3 x 10, -2 x 100 and 1 x 1000.
    EXPECT_EQ(p.x, 30.0f);
    EXPECT_EQ(p.y, -200.0f);
    EXPECT_EQ(p.z, 1000.0f);
}

// Each corner keeps its pair of indices when the order is reversed: <2,0> moves to the front, so
// its texture index 0 comes with it.
TEST_F(CobTest, InvertWindingReversesCorners) {
    Cob cob;
    cob.faces = {{3, 0, "<0,1> <1,2> <2,0>"}};
    ASSERT_EQ(Load(cob, "winding.cob", COB_FLAG_INVERT_WINDING), 1) << err;
    const Poly& p = object.polys[0];
    EXPECT_EQ(p.vertex_index[0], 2);
    EXPECT_EQ(p.vertex_index[2], 0);
    EXPECT_EQ(p.tex_index[0], 0);
    EXPECT_EQ(p.tex_index[2], 1);
}

// Gives n vertex lines for tests that need a large count. The positions repeat every 35 entries,
// so the shape has no meaning.
std::vector<std::string> ManyVertices(int n) {
    std::vector<std::string> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v.push_back(std::to_string(i % 7) + " " + std::to_string(i % 5) + " 1");
    return v;
}

// Every case spoils the default model in one way. Whatever the reason, the loader must return 0,
// keep no texture, leave the material count alone, close its file and write one line that starts
// with the path.
TEST_F(CobTest, RefusedFilesGiveOneLineNamingTheFile) {
    // reason is a part of the expected message, not the whole of it.
    struct Case {
        const char* what;
        Cob cob;
        const char* reason;
        int32_t mipmap = 0;
    };
    // Applies an edit to a default Cob and returns the result, so that each row of the table can
    // state its change in place.
    auto make = [](auto edit) {
        Cob c;
        edit(c);
        return c;
    };
    std::vector<Case> cases = {
        {"quad", make([](Cob& c) {
             c.faces = {{4, 0, "<0,0> <1,1> <2,2> <0,0>"}};
         }),
         "has 4 vertices"},
        {"vertex index", make([](Cob& c) { c.faces[0].corners = "<0,0> <3,1> <2,2>"; }),
         "vertex index 3 outside 0 to 2"},
        {"negative vertex index", make([](Cob& c) { c.faces[0].corners = "<0,0> <-1,1> <2,2>"; }),
         "vertex index -1"},
        {"texture index", make([](Cob& c) {
             // The material needs a texture here, since the texture indices of a plain face are
             // not checked.
             c.faces[0].corners = "<0,0> <1,3> <2,2>";
             c.materials[0].texture = "index.bmp";
         }),
         "texture vertex index 3"},
        {"corner line", make([](Cob& c) { c.faces[0].corners = "<a,b> <c,d>"; }), "corner line"},
        {"negative vertices", make([](Cob& c) { c.vertex_count = "-3"; }), "vertex count -3"},
        {"huge vertices", make([](Cob& c) { c.vertex_count = "2000000000"; }),
         "vertex count 2000000000"},
        {"negative texture vertices", make([](Cob& c) { c.uv_count = "-1"; }),
         "texture vertex count -1"},
        {"texture vertices beyond list", make([](Cob& c) { c.uv_count = "28"; }),
         "texture vertex count 28"},
        {"faces beyond polygons", make([](Cob& c) { c.face_count = "10"; }), "face count 10"},
        {"negative faces", make([](Cob& c) { c.face_count = "-2"; }), "face count -2"},
        {"faces beyond table", make([](Cob& c) {
             // The file still holds a single face, so the expected message concerns the stated
             // count and not missing face lines.
             c.vertices = ManyVertices(5500);
             c.face_count = "16385";
         }),
         "face count 16385"},
        {"material number", make([](Cob& c) { c.faces[0].mat = 256; }), "material number 256"},
        {"negative material", make([](Cob& c) { c.faces[0].mat = -1; }), "material number -1"},
        {"binary", make([](Cob& c) { c.header = "Model V00.01BLH"; }), "binary"},
        {"no materials", make([](Cob& c) { c.materials.clear(); }), "file ends before a material"},
        {"short vertices", make([](Cob& c) { c.vertex_count = "5"; }), "after 3 of 5 vertices"},
        {"overlong name", make([](Cob& c) { c.header = "Name " + std::string(200, 'n'); }),
         "file ends before \"Name\""},
        {"gouraud beyond normals", make([](Cob& c) {
             // The literal 8192 has to be a valid index into these kMaxNormalVertices + 1
             // vertices. If the constant were lowered without changing it, the face would be
             // refused for its vertex index and the expected reason would not appear.
             c.vertices = ManyVertices(kMaxNormalVertices + 1);
             c.faces[0].corners = "<0,0> <1,1> <8192,2>";
             c.materials[0].reflectance = "plastic";
         }),
         "vertex normals cover"},
        // Refused with the texture, and its mip chain, already made.
        {"gouraud beyond normals, mipmapped", make([](Cob& c) {
             c.vertices = ManyVertices(kMaxNormalVertices + 1);
             c.faces[0].corners = "<0,0> <1,1> <8192,2>";
             c.materials[0].reflectance = "plastic";
             c.materials[0].texture = "index.bmp";
         }),
         "vertex normals cover", 1},
    };
    // Two cases name this file. Without it the mipmapped case would have no chain to release, and
    // a line about the missing texture would join the expected one.
    WriteTexture("index.bmp", 0, 0, 255);
    // Counted once before the loop; each refused load must come back to this number.
    const int open_files = fixtures::OpenFileCount();
    for (Case& c : cases) {
        // what is a plain char pointer, so one side is made a std::string to compare the text and
        // not the addresses.
        if (c.what == std::string("overlong name")) {
            // Its only Name line is the overlong one.
            std::string text = fixtures::Build(c.cob);
            // Build always writes a short Name line, which the loader would accept; it is replaced
            // so that only the overlong one in the header remains. 11 is the length of the
            // replaced text.
            text.replace(text.find("Name Test,1"), 11, "Other line");
            path = fixtures::WriteFile("refused.cob", text);
            testing::internal::CaptureStderr();
            EXPECT_EQ(LoadCobObject(&object, path.c_str(), nullptr, nullptr, nullptr, 0, 0), 0);
            err = testing::internal::GetCapturedStderr();
        } else {
            EXPECT_EQ(Load(c.cob, "refused.cob", 0, c.mipmap), 0) << c.what;
        }
        EXPECT_EQ(object.texture, nullptr) << c.what << ": texture kept";
        EXPECT_EQ(num_materials, 0u) << c.what;
        EXPECT_EQ(fixtures::OpenFileCount(), open_files) << c.what << ": file left open";
        // Position 0 means that the message begins with the path.
        EXPECT_EQ(err.find(path + ": "), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
        // The first newline has to be the last character, which rules out a second line. For an
        // empty err both sides would be npos, so the checks above are the ones that demand a
        // message.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": one line: " << err;
        // The overlong name case calls the loader without going through Load, so the object is
        // released here for every case.
        DestroyObject(&object);
    }
}

// The slot is the count plus the material's number: 255 + 1 = 256 is past the end, while 255 + 0 =
// 255 is the last one and fills the table to 256. The refused load must leave the count at 255, or
// the second one would fail as well.
TEST_F(CobTest, MaterialTableFullIsRefused) {
    num_materials = 255;
    Cob cob;
    cob.faces[0].mat = 1;
    cob.materials[0].number = 1;
    EXPECT_EQ(Load(cob, "full.cob"), 0);
    EXPECT_NE(err.find("does not fit the material table"), std::string::npos) << err;
    EXPECT_EQ(num_materials, 255u);
    cob.faces[0].mat = 0;
    cob.materials[0].number = 0;
    EXPECT_EQ(Load(cob, "fits.cob"), 1) << err;
    EXPECT_EQ(num_materials, 256u);
}

// Calls the loader directly, because Load would create the file first.
TEST_F(CobTest, MissingFileOrDirectoryIsRefused) {
    const std::string dir = fixtures::TempDir() + "/folder.cob";
    std::filesystem::create_directories(dir);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fixtures::TempDir() + "/none.cob", "cannot open file"},
        {dir, "a directory, not a file"},  // it would open, and read as an empty file
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadCobObject(&object, c.path.c_str(), nullptr, nullptr, nullptr, 0, 0), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.path + ": " + c.reason + "\n");
        // The state bits are set even though the load was refused, so a caller has to go by the
        // return value and not by the object's state.
        EXPECT_EQ(object.state, OBJECT_STATE_ACTIVE | OBJECT_STATE_VISIBLE);
    }
}

// The name starts after the last separator of either kind, so a path mixing both still works. A
// path ending in a separator gives an empty name, which is not the same as the null result for an
// empty or null path.
TEST(ExtractFileNameTest, Cases) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\textures\\stone.bmp", "stone.bmp"},
        {"data/texture/a.bmp", "a.bmp"},
        {"plain.bmp", "plain.bmp"},
        {"mixed/dir\\b.bmp", "b.bmp"},
        {"trailing/", ""},
    };
    for (const auto& c : cases) {
        char out[80];
        // On success the function returns the buffer it was given, so the result can be used
        // directly.
        ASSERT_EQ(ExtractFileName(c.path, out), out);
        EXPECT_STREQ(out, c.expected) << c.path;
    }
    char out[8];
    // Null tells the caller that there was no path at all, so the returned pointer must be checked
    // before it is used.
    EXPECT_EQ(ExtractFileName("", out), nullptr);
    EXPECT_EQ(ExtractFileName(nullptr, out), nullptr);
}

}  // namespace

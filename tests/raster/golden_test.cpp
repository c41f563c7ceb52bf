// Small reference pictures, one per behaviour, compared pixel for pixel.
// Regenerate them only on purpose: KESTREL_UPDATE_GOLDEN=1 raster_tests
// --gtest_filter='Golden*' rewrites tests/raster/golden/*.rgb565 (64 x 64
// little-endian RGB565 words, row after row).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "raster_test_support.h"

namespace {

using namespace raster_test;
using Id = RasterizerId;

// FillChecker, the canvas and the blended background all depend on this edge length; at two bytes
// a pixel, each picture comes to 64 * 64 * 2 = 8192 bytes.
constexpr int kSize = 64;

// 16 x 16 checks of two colours, a ramp across them.
void FillChecker(TestTexture& t, int check) {
    for (int y = 0; y < t.image.height; ++y)
        for (int x = 0; x < t.image.width; ++x) {
            // The parity of the two cell numbers picks the colour. With check 8, (8, 0) gives 1 +
            // 0 and is odd, while (8, 8) gives 1 + 1 and is even.
            const bool odd = ((x / check) + (y / check)) % 2;
            // Odd cells gain green with x and even cells gain blue with y, so a shifted or
            // mirrored lookup changes the picture even inside a cell. Dividing by the size keeps
            // each channel in its field: at width 64 the last column gives 63 * 63 / 64 = 62.
            t.at(x, y) =
                odd ? Rgb(28, (x * 63) / t.image.width, 6) : Rgb(4, 20, (y * 31) / t.image.height);
        }
}

// The name is both the stem of the reference file and, through its solid_z prefix, the choice of
// the starting depth. The draw function gets a cleared canvas.
struct Golden {
    const char* name;
    std::function<void(Canvas&)> draw;
};

std::vector<Golden> Goldens() {
    // Both textures are static because the drawing functions keep pointers to their images after
    // Goldens() has returned.
    static TestTexture checker(64, 64);
    static TestTexture tiny(4, 4);
    // The static initialiser fills the textures on the first call only; later calls reuse the same
    // texels.
    static bool filled = [] {
        FillChecker(checker, 8);
        FillChecker(tiny, 1);
        return true;
    }();
    (void)filled;
    const BitmapImage* tex = &checker.image;
    return {
        {"gouraud_rgb_corners_invz",
         [](Canvas& c) {
             Draw(Id::DrawGouraudTriangleInvZ,
                  MakeFace({{{2, 3, 30}, {61, 10, 30}, {20, 62, 30}}}, {0xF800, 0x07E0, 0x001F}),
                  c);
             // This face shares the edge from (61, 10) to (20, 62) with the first but is nearer,
             // at z 10 against 30, so its larger inverse depth wins wherever both cover a pixel.
             Draw(Id::DrawGouraudTriangleInvZ,
                  MakeFace({{{61, 10, 10}, {63, 63, 10}, {20, 62, 10}}}, {0xFFFF, 0x0000, 0xFFE0}),
                  c);
         }},
        {"affine_gouraud_textured_invz",
         [tex](Canvas& c) {
             // Fractional corners make the picture depend on how positions become pixel
             // coordinates. The second face repeats two corners exactly, so the pair meets along
             // the diagonal without a gap in u, v or colour.
             Draw(
                 Id::DrawGouraudTexturedTriangleInvZ,
                 MakeFace(
                     {{{0.5f, 1.5f, 20, 0, 0}, {63.2f, 4.4f, 20, 63, 0}, {5.1f, 62.7f, 20, 0, 63}}},
                     {0xFFFF, 0xF81F, 0x07FF}, tex),
                 c);
             Draw(Id::DrawGouraudTexturedTriangleInvZ,
                  MakeFace({{{63.2f, 4.4f, 20, 63, 0},
                             {62.9f, 63.5f, 20, 63, 63},
                             {5.1f, 62.7f, 20, 0, 63}}},
                           {0xF81F, 0x8410, 0x07FF}, tex),
                  c);
         }},
        {"affine_blended_level3_over_gradient",
         [tex](Canvas& c) {
             // The background differs from pixel to pixel, so a blend that reads the wrong
             // destination shows. At 64 pixels x / 2 stays within 0..31 and y within 0..63, which
             // fit their fields.
             for (int y = 0; y < kSize; ++y)
                 for (int x = 0; x < kSize; ++x) c.at(x, y) = Rgb(x / 2, y, 31 - x / 2);
             // Corners at x -10 and 70 and at y 70 also put clipping on the left, right and bottom
             // into this picture.
             Draw(Id::DrawGouraudTexturedTriangleAlphaInvZ,
                  MakeFace({{{-10, 5, 20, 0, 0}, {70, 20, 20, 63, 10}, {15, 70, 20, 10, 63}}},
                           {0xFFFF, 0xFFFF, 0x8410}, tex),
                  c, 3);
         }},
        {"perspective_correct_receding_floor",
         [tex](Canvas& c) {
             // Two triangles form one floor quad whose depth runs from 2 at the bottom row to 60
             // at row 8, a range wide enough for affine mapping to look clearly different.
             Draw(Id::DrawFlatTexturedTriangleCorrectInvZ,
                  MakeFace({{{0, 63, 2, 0, 63}, {63, 63, 2, 63, 63}, {24, 8, 60, 0, 0}}},
                           {0xFFFF, 0, 0}, tex),
                  c);
             Draw(Id::DrawFlatTexturedTriangleCorrectInvZ,
                  MakeFace({{{63, 63, 2, 63, 63}, {40, 8, 60, 63, 0}, {24, 8, 60, 0, 0}}},
                           {0xFFFF, 0, 0}, tex),
                  c);
         }},
        {"perspective_piecewise_receding_floor",
         [tex](Canvas& c) {
             // The floor has the same corners as the perspective-correct picture, so the two
             // references can be compared by eye. The empty braces give three zero lit colours,
             // not the white default of MakeFace.
             Draw(Id::DrawTexturedTrianglePiecewiseInvZ,
                  MakeFace({{{0, 63, 2, 0, 63}, {63, 63, 2, 63, 63}, {24, 8, 60, 0, 0}}}, {}, tex),
                  c);
             Draw(Id::DrawTexturedTrianglePiecewiseInvZ,
                  MakeFace({{{63, 63, 2, 63, 63}, {40, 8, 60, 63, 0}, {24, 8, 60, 0, 0}}}, {}, tex),
                  c);
         }},
        {"bilinear_magnified_checker",
         [](Canvas& c) {
             const BitmapImage* t = &tiny.image;
             // Texture coordinates go from 0 to 3 over 64 pixels, about 21 pixels a texel, so the
             // mixing between neighbouring texels is plainly visible.
             Draw(Id::DrawTexturedTriangleBilinearInvZ,
                  MakeFace({{{0, 0, 10, 0, 0}, {64, 0, 10, 3, 0}, {0, 64, 10, 0, 3}}}, {}, t), c);
             Draw(Id::DrawTexturedTriangleBilinearInvZ,
                  MakeFace({{{64, 0, 10, 3, 0}, {64, 64, 10, 3, 3}, {0, 64, 10, 0, 3}}}, {}, t), c);
         }},
        {"solid_z_fan_inclusive_edges",
         [](Canvas& c) {
             // All five faces lie at depth 50 and their inclusive edges overlap. The strict depth
             // test keeps the first face drawn on a shared edge, so the order of the ring is part
             // of the picture.
             const CornerSpec centre{31.5f, 30.2f, 50};
             const CornerSpec ring[5] = {
                 {30, 2, 50}, {60, 22, 50}, {50, 60, 50}, {10, 58, 50}, {3, 20, 50}};
             const uint32_t colours[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
             // The modulo closes the fan: at i = 4 the face uses ring[4] and ring[0].
             for (int i = 0; i < 5; ++i)
                 Draw(Id::DrawSolidTriangleZ,
                      MakeFace({{centre, ring[i], ring[(i + 1) % 5]}}, {colours[i], 0, 0}), c);
         }},
    };
}

TEST(Golden, PicturesMatchTheirReferences) {
    EnsureAlphaTables();
    const bool update = std::getenv("KESTREL_UPDATE_GOLDEN") != nullptr;
    for (const Golden& golden : Goldens()) {
        Canvas canvas(kSize, kSize, 0, 0);
        // The constructor's depth of 0 suits the 1/z members, where larger is nearer. For the z
        // member smaller is nearer, so 0 would hide everything; a new picture that tests z this
        // way needs the same name prefix.
        if (std::string(golden.name).starts_with("solid_z")) canvas.FillDepth(0xFFFFFFFF);
        golden.draw(canvas);
        // The guard check comes before the update branch, so a picture drawn outside its canvas
        // ends the test before its reference is rewritten.
        ASSERT_TRUE(canvas.GuardsIntact()) << golden.name;
        std::vector<uint8_t> bytes;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Splitting the word by hand puts the low byte first on any host: 0xF800 becomes
                // 00 F8.
                bytes.push_back(static_cast<uint8_t>(canvas.at(x, y) & 0xFF));
                bytes.push_back(static_cast<uint8_t>(canvas.at(x, y) >> 8));
            }
        const std::string path =
            std::string(KESTREL_SOURCE_DIR) + "/tests/raster/golden/" + golden.name + ".rgb565";
        if (update) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing; KESTREL_UPDATE_GOLDEN=1 writes it";
        const std::vector<uint8_t> reference((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        // Equal sizes are required before the loop below, which indexes both vectors by the same
        // i.
        ASSERT_EQ(reference.size(), bytes.size()) << golden.name;
        int differing = 0;
        // Steps of two bytes count pixels, not bytes, so a pixel with both bytes wrong counts
        // once.
        for (size_t i = 0; i < bytes.size(); i += 2)
            differing += reference[i] != bytes[i] || reference[i + 1] != bytes[i + 1];
        EXPECT_EQ(differing, 0) << golden.name << ": pixels differ from the reference";
    }
}

}  // namespace

// The generated files themselves: the same bytes on every run, BMP rows laid
// out as the format has them, and primitives that face outwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bmp_writer.h"
#include "mesh.h"
#include "textures.h"
#include "world_data.h"
#include "world_fixture.h"

namespace {

using namespace datagen;

namespace fs = std::filesystem;

// Binary mode prevents newline translation, and the stream buffer iterators keep whitespace, so
// the comparison sees the exact bytes. A file that cannot be opened gives an empty vector.
std::vector<char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorldFilesTest, TwoRunsWriteTheSameBytes) {
    // The process id in the name keeps test processes running side by side from writing into the
    // same directory.
    const std::string again =
        testing::TempDir() + "kestrel-world-again-" + std::to_string(getpid());
    ASSERT_TRUE(MakeDataDirectories(again) && WriteWorldData(again));
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(WorldDir())) {
        if (!e.is_regular_file()) continue;
        const fs::path other = fs::path(again) / fs::relative(e.path(), WorldDir());
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(Bytes(e.path()), Bytes(other)) << e.path();
        ++files;
    }
    // Without a minimum count, an empty world directory would pass because the loop had nothing to
    // compare.
    EXPECT_GT(files, 20);
    fs::remove_all(again);
}

TEST(WorldFilesTest, TexturesAreSquarePowersOfTwoWithoutBlack) {
    for (const Texture& t : BuildTextures()) {
        SCOPED_TRACE(t.file);
        EXPECT_EQ(t.image.width, t.image.height);
        // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 &
        // 95 is 64.
        EXPECT_EQ(t.image.width & (t.image.width - 1), 0);
        bool black = false;
        // Packing to 5-6-5 bits drops the low 3, 2 and 3 bits. A texel therefore becomes 0 only
        // when red and blue are below 8 and green is below 4, all at once.
        for (size_t i = 0; i < t.image.rgb.size(); i += 3) {
            black =
                black || (t.image.rgb[i] < 8 && t.image.rgb[i + 1] < 4 && t.image.rgb[i + 2] < 8);
        }
        EXPECT_FALSE(black) << "a texel packs to 0, the colour key";
    }
}

TEST(WorldFilesTest, StoredColoursNeverPackToTheColourKey) {
    struct Case {
        Rgb in;
        uint8_t r, g, b;
    };
    // Channels are rounded and clamped to 0..255 first. If the result would pack to 0, green is
    // raised to 4, the smallest value that survives packing: (7,3,7) becomes (7,4,7). One
    // surviving channel is enough, so (8,0,0) stays as it is.
    const Case cases[] = {
        {{0, 0, 0}, 0, 4, 0}, {{7, 3, 7}, 7, 4, 7}, {{-20, 2, 300}, 0, 2, 255},
        {{8, 0, 0}, 8, 0, 0}, {{0, 0, 8}, 0, 0, 8}, {{120.4, 60.6, 0}, 120, 61, 0},
    };
    for (const Case& c : cases) {
        Image image(1, 1);
        image.Set(0, 0, c.in);
        EXPECT_EQ(image.rgb[0], c.r);
        EXPECT_EQ(image.rgb[1], c.g);
        EXPECT_EQ(image.rgb[2], c.b);
    }
}

TEST(WorldFilesTest, BmpRowsArePaddedAndStoredBottomUp) {
    struct Case {
        int width, height;
        size_t row_bytes;
    };
    // Rows take 3 bytes per pixel, rounded up to a multiple of 4: width 5 needs 15 bytes and
    // occupies 16, while width 4 needs 12 and no padding.
    for (const Case c : {Case{4, 2, 12}, Case{3, 2, 12}, Case{1, 3, 4}, Case{5, 1, 16}}) {
        Image image(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            // Red encodes the column and green the row, so a pixel stored in the wrong place shows
            // up in its value.
            for (int x = 0; x < c.width; ++x) image.Set(x, y, {10.0 * x + 1, 100.0 + y, 200.0});
        }
        const std::string path = testing::TempDir() + "bmp-rows.bmp";
        ASSERT_TRUE(WriteBmp(path, image));
        const std::vector<char> b = Bytes(path);
        // The pixels follow a 14-byte file header and a 40-byte info header, 54 bytes together.
        ASSERT_EQ(b.size(), 54 + c.row_bytes * static_cast<size_t>(c.height));
        // Reads a little-endian value. The cast to uint8_t comes first because a signed char of
        // 0x80 or more would otherwise spread ones into the higher bytes.
        auto u32 = [&](size_t at) {
            return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
                   static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
                   static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
                   static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
        };
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(u32(2), b.size());
        EXPECT_EQ(u32(10), 54u);
        EXPECT_EQ(u32(18), static_cast<uint32_t>(c.width));
        // A positive height is what marks the rows as stored bottom-up.
        EXPECT_EQ(u32(22), static_cast<uint32_t>(c.height));
        EXPECT_EQ(u32(34), c.row_bytes * static_cast<size_t>(c.height));
        // The first stored row is the image's bottom row, blue first.
        const size_t last_x = 54 + 3 * static_cast<size_t>(c.width - 1);
        // For the 4 x 2 image this is byte 63, the last pixel of row 1, which holds blue 200,
        // green 101 and red 31.
        EXPECT_EQ(static_cast<uint8_t>(b[last_x]), 200);
        EXPECT_EQ(static_cast<uint8_t>(b[last_x + 1]), 100 + c.height - 1);
        EXPECT_EQ(static_cast<uint8_t>(b[last_x + 2]), 10 * (c.width - 1) + 1);
        for (size_t pad = 3 * static_cast<size_t>(c.width); pad < c.row_bytes; ++pad) {
            EXPECT_EQ(b[54 + pad], 0);
        }
    }
}

// Volume enclosed by a closed mesh; positive when its faces point outwards.
double SignedVolume(const Mesh& m) {
    // Each face spans a tetrahedron with the origin, whose signed volume is a · (b x c) / 6. Over
    // a closed mesh the parts outside the solid cancel, so its position does not matter.
    double v = 0.0;
    for (const Face& f : m.faces) {
        const Vec3 a = m.positions[static_cast<size_t>(f.v[0])];
        const Vec3 b = m.positions[static_cast<size_t>(f.v[1])];
        const Vec3 c = m.positions[static_cast<size_t>(f.v[2])];
        v += Dot(a, Cross(b, c)) / 6.0;
    }
    return v;
}

TEST(WorldFilesTest, ClosedPrimitivesFaceOutwards) {
    struct Case {
        const char* name;
        void (*build)(Mesh&);
        double volume;  // expected, roughly
    };
    const Case cases[] = {
        {"box",
         [](Mesh& m) {
             AddBox(m, {1, 2, 3}, {3, 5, 7}, 0, kWholeTexture);
         },
         24.0},
        {"cylinder",
         [](Mesh& m) {
             AddFrustum(m, {0, 1, 0}, 2, 2, 3, 64, 0, kWholeTexture, true);
         },
         3.14159 * 4 * 3},
        {"cone",
         [](Mesh& m) {
             AddFrustum(m, {5, 0, 0}, 3, 0, 2, 64, 0, kWholeTexture, true);
         },
         3.14159 * 9 * 2 / 3},
        {"sphere",
         [](Mesh& m) {
             AddLumpySphere(m, {0, 4, 0}, 2, 1, 32, 64, 0, 1, 0, kWholeTexture);
         },
         4.18879 * 8},
        {"beam",
         [](Mesh& m) {
             AddBeam(m, {0, 0, 0}, {3, 4, 0}, 2, 0, kWholeTexture);
         },
         20.0},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.AddMaterial({});
        c.build(m);
        // The 2 percent tolerance covers the flat facets, which enclose slightly less than the
        // true curved solids. An inward-facing mesh would give a negative volume and fail by far.
        EXPECT_NEAR(SignedVolume(m), c.volume, 0.02 * c.volume) << c.name;
    }
}

}  // namespace

// kestrel-check run as a program on hand-made files and on the conformance
// files kept beside this test (tests/tools/conformance, made by its
// make_files.py): images and models laid out as files from the wild are.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../assets/asset_fixtures.h"
#include "../support/program_runner.h"
#include "assets/bitmap.h"
#include "assets/load_report.h"
#include "display/rgb565.h"

namespace {

namespace fs = std::filesystem;

// Checks the kestrel-check program by its exit status and its report lines, and the image loader
// behind it by comparing pixels with PNG references. RunCheck passes a command line to the shell
// and splits the output into lines, which the tests match against one expected line per file.
// Tests that write files start from an emptied directory, so their line counts are exact. The
// conformance tests read fixed files from the source tree, partly through the program and partly
// by calling the loader in this process.
struct RunResult {
    int status = -1;
    std::string output;  // standard output and error
    std::vector<std::string> lines;
};

// The text in args goes to the shell as it stands, so paths need Quote. Standard error is merged
// in, which means a stray warning also counts as a line and upsets tests that check the number of
// lines.
RunResult RunCheck(const std::string& args) {
    const std::string checker = std::string(KESTREL_BINARY_DIR) + "/bin/kestrel-check ";
    ProgramResult run = RunCommandLine(checker + args);
    RunResult r;
    r.status = run.status;
    r.output = std::move(run.output);
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// Single quotes keep spaces, dollar signs and backslashes literal for the shell. The string must
// not contain a single quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

const std::string kConformance = std::string(KESTREL_SOURCE_DIR) + "/tests/tools/conformance";

// A fresh directory of fixtures for one test.
std::string FixtureDir(const std::string& name) {
    std::string dir = fixtures::TempDir() + "/" + name;
    // Each test needs its own name, since whatever is already under that name is deleted.
    fs::remove_all(dir);
    fs::create_directories(dir + "/texture");
    return dir;
}

void WriteAt(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the checker is started.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CheckToolTest, DescribesModelsAndImagesAndSearchesDirectories) {
    const std::string dir = FixtureDir("tree");
    fixtures::Cob cob;
    cob.materials[0].reflectance = "plastic";
    WriteAt(dir + "/models/a.cob", fixtures::Build(cob));
    fixtures::Bmp bmp;
    bmp.width = 5;
    bmp.height = 3;
    // The upper-case extension and the nested directory are deliberate parts of the case: the
    // search has to find this file as well.
    WriteAt(dir + "/images/deep/b.BMP", fixtures::Build(bmp));
    WriteAt(dir + "/notes.txt", "not a data file");

    const RunResult r = RunCheck(Quote(dir));
    EXPECT_EQ(r.status, 0) << r.output;
    // Two lines for three files: a directory search passes over notes.txt silently, whereas naming
    // such a file directly is refused, as UsageErrors expects. The image is reported first
    // although the model was written first.
    ASSERT_EQ(r.lines.size(), 2u) << r.output;
    EXPECT_EQ(r.lines[0], dir + "/images/deep/b.BMP: ok: 5 x 3, depth 24 (held as 16-bit)");
    EXPECT_EQ(r.lines[1],
              dir + "/models/a.cob: ok: 3 vertices, 1 faces, 1 materials (0 gouraud), no texture");

    // One refused file makes the whole run fail; the others are still checked.
    WriteAt(dir + "/models/z.cob", "nothing here\n");
    const RunResult bad = RunCheck(Quote(dir));
    EXPECT_EQ(bad.status, 1);
    ASSERT_EQ(bad.lines.size(), 3u) << bad.output;
    EXPECT_EQ(bad.lines[2], dir + "/models/z.cob: refused: file ends before \"Name\"");
}

TEST(CheckToolTest, TextureIsFoundThroughTheDataDirectory) {
    const std::string dir = FixtureDir("textured");
    fixtures::Cob cob;
    // The file holds a Windows path with single backslashes. Only its last part, rock.bmp, counts
    // for the lookup, which goes to the texture folder under the data directory.
    cob.materials[0].texture = "D:\\maps\\rock.bmp";
    cob.materials[0].transparency = "filter";
    cob.materials[0].filter_colour = "(128, 128, 128)";
    WriteAt(dir + "/rock.cob", fixtures::Build(cob));

    // The texture has not been written yet, so the model is described but still refused. Here
    // -data follows the file and in the second run it comes first; both orders must work.
    const RunResult missing = RunCheck(Quote(dir + "/rock.cob") + " -data=" + Quote(dir));
    EXPECT_EQ(missing.status, 1);
    ASSERT_EQ(missing.lines.size(), 1u) << missing.output;
    EXPECT_EQ(missing.lines[0],
              dir +
                  "/rock.cob: refused: 3 vertices, 1 faces, 1 materials (0 flat alpha 4 textured), "
                  "texture \"D:\\maps\\rock.bmp\" not loaded from " +
                  dir + "/texture/rock.bmp: cannot open file; model left untextured");

    fixtures::Bmp bmp;
    bmp.width = 8;
    bmp.height = 8;
    WriteAt(dir + "/texture/rock.bmp", fixtures::Build(bmp));
    const RunResult found = RunCheck("-data=" + Quote(dir) + " " + Quote(dir + "/rock.cob"));
    EXPECT_EQ(found.status, 0) << found.output;
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_NE(found.lines[0].find("texture D:\\maps\\rock.bmp 8 x 8"), std::string::npos)
        << found.lines[0];
}

TEST(CheckToolTest, UsageErrors) {
    // Status 2 stands for a command line that makes no sense, status 1 for a file that was
    // refused.
    const struct {
        const char* args;
        int status;
        const char* text;
    } cases[] = {
        {"", 2, "usage"},
        {"-bogus x.cob", 2, "unknown option"},
        {"-png=/tmp/x.png a.bmp b.bmp", 2, "exactly one image"},
        {"-png=/tmp/x.png a.cob", 2, "exactly one image"},
        {"notes.txt", 1, "notes.txt: refused: unknown kind of file (known: .cob"},
        {"/nonexistent/m.cob", 1, "/nonexistent/m.cob: refused: cannot open file"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunCheck(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.output.find(c.text), std::string::npos) << c.args << ": " << r.output;
    }
}

// Rows are packed without padding, three bytes per pixel in the order red, green, blue, so pixel i
// starts at rgb[3 * i].
struct Rgb8Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool ReadPng(const std::string& path, Rgb8Image* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it. It
    // also makes libpng deliver 8-bit RGB whatever layout the file has.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which is the layout the comparisons index
    // into.
    const bool ok = png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// The loaded image must equal the reference reduced to RGB565.
void ExpectMatchesReference(const BmpFile& bmp, const Rgb8Image& ref, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test. With equal sizes established,
    // one index i can serve both images.
    ASSERT_EQ(bmp.info_header.width, ref.width) << what;
    ASSERT_EQ(bmp.info_header.height, ref.height) << what;
    ASSERT_EQ(bmp.info_header.bit_count, 16) << what;
    int mismatches = 0;
    for (int i = 0; i < ref.width * ref.height; ++i) {
        uint16_t p;
        // Copying two bytes reads the pixel without relying on the buffer's alignment.
        std::memcpy(&p, bmp.buffer + 2 * i, 2);
        const uint8_t* c = &ref.rgb[3 * static_cast<size_t>(i)];
        const uint16_t expected = PackRgb565(c[0], c[1], c[2]);
        // Every mismatch is counted but only the first three are printed. With a width of 127,
        // pixel 130 is shown as 3,1.
        if (p != expected && ++mismatches <= 3) {
            ADD_FAILURE() << what << " pixel " << i % ref.width << "," << i / ref.width << ": "
                          << std::hex << p << " != " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

TEST(ConformanceTest, ModelsGiveWhatTheReadmeSays) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"torus_ascii.cob",
         "ok: 288 vertices, 576 faces, 4 materials (0 flat, 1 flat, 2 flat, 3 flat), no texture"},
        {"torus_quads_ascii.cob", "refused: face 16 has 4 vertices; only triangles load"},
        {"torus.cob", "refused: binary model file; only the text format loads"},
    };
    for (const auto& c : cases) {
        const std::string path = kConformance + "/cob/" + c.file;
        const RunResult r = RunCheck(Quote(path));
        ASSERT_EQ(r.lines.size(), 1u) << r.output;
        EXPECT_EQ(r.lines[0], path + ": " + c.line);
        // The expected text decides the status as well: lines starting with "ok" need 0, those
        // starting with "refused" need 1.
        EXPECT_EQ(r.status, c.line[0] == 'o' ? 0 : 1) << c.file;
    }
}

TEST(ConformanceTest, GoodImagesLoadAsTheirReferences) {
    report_refusals_to_stderr = true;
    const struct {
        const char* bmp;
        const char* png;
        int depth;
    } cases[] = {
        {"rgb24.bmp", "rgb24.png", 24},
        {"rgb16-565.bmp", "rgb16-565.png", 16},
        {"pal8.bmp", "pal8.png", 8},
    };
    for (const auto& c : cases) {
        BmpFile bmp{};
        ASSERT_EQ(LoadBmpFile(&bmp, (kConformance + "/bmp/" + c.bmp).c_str()), 1) << c.bmp;
        // The depth in the file is kept apart from the depth in memory: rgb24.bmp gives 24 here,
        // while its info header must say 16 in the comparison.
        EXPECT_EQ(bmp.file_bit_count, c.depth);
        // Palette images load as 8-bit indices, and the comparison insists on 16-bit pixels, so
        // they are expanded first.
        if (c.depth == 8) {
            ASSERT_EQ(ExpandBmpPalette(&bmp), 1);  // as a texture holds it
        }
        Rgb8Image ref;
        ASSERT_TRUE(ReadPng(kConformance + "/bmp/" + c.png, &ref)) << c.png;
        ExpectMatchesReference(bmp, ref, c.bmp);
        UnloadBmpFile(&bmp);
    }
    // The narrower palette image has padded rows too: it loads, one index per pixel.
    BmpFile bmp{};
    // BMP rows are padded to a multiple of four bytes, so each 125-pixel row takes 128 bytes in
    // the file.
    ASSERT_EQ(LoadBmpFile(&bmp, (kConformance + "/bmp/pal8w125.bmp").c_str()), 1);
    EXPECT_EQ(bmp.info_header.width, 125);
    EXPECT_EQ(bmp.info_header.bit_count, 8);
    UnloadBmpFile(&bmp);
}

TEST(ConformanceTest, PngOutputIsTheImageAsHeld) {
    const std::string out = FixtureDir("png") + "/rgb24.png";
    const RunResult r =
        RunCheck("-png=" + Quote(out) + " " + Quote(kConformance + "/bmp/rgb24.bmp"));
    ASSERT_EQ(r.status, 0) << r.output;
    Rgb8Image written, ref;
    ASSERT_TRUE(ReadPng(out, &written));
    ASSERT_TRUE(ReadPng(kConformance + "/bmp/rgb24.png", &ref));
    ASSERT_EQ(written.rgb.size(), ref.rgb.size());
    for (size_t i = 0; i < ref.rgb.size(); ++i) {
        // Green keeps 6 of its 8 bits and so loses 2; red and blue keep 5 and lose 3.
        const int shift = i % 3 == 1 ? 2 : 3;
        ASSERT_EQ(written.rgb[i] >> shift, ref.rgb[i] >> shift) << i;
        // The low bits must repeat the top ones. A red of binary 10110 widens to 10110101, or 181:
        // its low three bits are 5, and 181 >> 5 is 5 too.
        ASSERT_EQ(written.rgb[i] & ((1 << shift) - 1), written.rgb[i] >> (8 - shift))
            << "channel widened by bit repetition";
    }
}

TEST(ConformanceTest, BadImagesAreRefusedWithAReasonOrReadInBounds) {
    const std::string dir = kConformance + "/bmp/bad";
    const RunResult r = RunCheck(Quote(dir));
    EXPECT_EQ(r.status, 1) << r.output;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        files += entry.path().extension() == ".bmp";
    // One line per .bmp file shows that the checker got through the whole directory; a crash
    // partway would leave fewer.
    ASSERT_EQ(r.lines.size(), files) << r.output;
    std::map<std::string, std::string> by_name;
    for (const std::string& line : r.lines) {
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        const std::string rest = line.substr(colon + 2);
        // "refused: " takes 9 characters, so a size above 12 demands a reason of at least 4.
        EXPECT_TRUE(rest.rfind("ok: ", 0) == 0 ||
                    (rest.rfind("refused: ", 0) == 0 && rest.size() > 12))
            << line;
        by_name[fs::path(line.substr(0, colon)).filename().string()] = rest;
    }
    const struct {
        const char* file;
        const char* text;
    } expected[] = {
        {"reallybig.bmp", "refused: unsupported dimensions"},
        {"rletopdown.bmp", "refused: unsupported dimensions 127 x -64"},
        {"badrle.bmp", "refused: unsupported compression"},
        {"rgb16-880.bmp", "refused: 16-bit colour masks"},
        {"badbitcount.bmp", "refused: unsupported depth"},
        {"shortfile.bmp", "refused"},
    };
    for (const auto& e : expected) {
        // Looking up a file that was not reported inserts an empty string, so the search fails and
        // the case is flagged.
        EXPECT_NE(by_name[e.file].find(e.text), std::string::npos)
            << e.file << ": " << by_name[e.file];
    }
}

}  // namespace

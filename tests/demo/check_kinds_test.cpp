// kestrel-check on the demo's own kinds of file: camera tracks, placement
// files and font sheets.
#include <string>

#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "test_files.h"

namespace {

const std::string kChecker = KESTREL_BINARY_DIR "/bin/kestrel-check";

using CheckRun = ProgramResult;

CheckRun Check(const std::string& arguments) { return RunCommandLine(kChecker + " " + arguments); }

class CheckKindsTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the checker
        // reports skipped tests, not failures.
        if (!PathExists(kChecker)) GTEST_SKIP() << "needs " << kChecker;
    }
};

TEST_F(CheckKindsTest, TrackLoopAndHandOver) {
    std::string track;
    for (int k = 0; k < 40; ++k) {
        track += "0, 0, 0;\t" + std::to_string(100 * k) + ", 50, 0;\t0, 0, 0;\t146.5;\t0.02;\n";
    }
    // 38 segments of 51 frames; key 32 comes on frame 32 x 51 + 1.
    const CheckRun ok = Check(WriteScratchFile("a.trk", track));
    // A segment takes three keys, so 40 keys give 38, and 38 x 51 = 1938 frames. Segments 0 to 31
    // fill 32 x 51 = 1632 frames, so the next one opens on frame 1633.
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find(
                  "ok: 40 keys, 38 segments, one loop of 1938 frames; passes key 31 on frame 1633"),
              std::string::npos)
        << ok.output;

    // Cut just after the first line break, which leaves one whole key: too few for a segment.
    const CheckRun short_track =
        Check(WriteScratchFile("b.trk", track.substr(0, track.find('\n') + 1)));
    EXPECT_EQ(short_track.status, 1);
    EXPECT_NE(short_track.output.find("refused: 1 keys"), std::string::npos) << short_track.output;
}

TEST_F(CheckKindsTest, PlacementNamesMissingModels) {
    const std::string dir = testing::TempDir();
    // An empty file will do, because the checker looks only for the model's presence here.
    const std::string model = WriteScratchFile("here.cob", "");
    // The line starting with # is not counted, so this text has one placed entry.
    const std::string text = model + " 1,1,1; 1,1,1; 1,1,1;\n#old 1,1,1; 1,1,1; 1,1,1;\n";
    const CheckRun ok = Check(WriteScratchFile("ok.po", text));
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_NE(ok.output.find("ok: 1 placed entries; every model file is there"), std::string::npos)
        << ok.output;

    // The first model is named by its full path and is still found under a wrong data folder. Only
    // the ./data/ entry goes missing, and it is reported as written in the file.
    const CheckRun missing =
        Check("-data=/nonexistent " +
              WriteScratchFile("bad.po", text + "./data/3d/gone.cob 1,1,1; 1,1,1; 1,1,1;\n"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("2 placed entries; 1 models missing: ./data/3d/gone.cob"),
              std::string::npos)
        << missing.output;

    // A path cut to its folder names a directory, which the demo cannot load.
    const CheckRun folder =
        Check("-data=" + dir + " " +
              WriteScratchFile("folder.po", text + "./data/ 1,1,1; 1,1,1; 1,1,1;\n"));
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.output.find("1 models missing: ./data/ (a directory, not a file)"),
              std::string::npos)
        << folder.output;
}

// A black 16-bit image of width x height, rows padded, its header's image
// size field as given.
std::string BlackBmp16(uint32_t width, uint32_t height, uint32_t size_field) {
    std::string bmp = "BM";
    auto put32 = [&](uint32_t v) {
        // Lowest byte first, as the BMP format stores its numbers.
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint32_t v) {
        for (int i = 0; i < 2; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Each row is rounded up to a multiple of 4 bytes: 785 pixels take 1570 bytes, padded to 1572,
    // and 689 such rows make 1083108.
    const uint32_t data = (2 * width + 3) / 4 * 4 * height;
    // The pixels start after 54 bytes: a 14-byte file header and a 40-byte info header.
    put32(54 + data);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(16);
    put32(0);
    // Written as given, apart from the real data size, because the format allows 0 here for
    // uncompressed images.
    put32(size_field);
    for (int i = 0; i < 4; ++i) put32(0);
    bmp += std::string(data, '\0');
    return bmp;
}

TEST_F(CheckKindsTest, FontSheetsThatGiveNoGlyphsAreRefused) {
    // Two pixels fill a 4-byte row exactly, so the size field of 8 is right and only the
    // dimensions are at fault.
    const CheckRun small = Check(WriteScratchFile("font-48.bmp", BlackBmp16(2, 2, 8)));
    EXPECT_EQ(small.status, 1);
    EXPECT_NE(small.output.find("font sheet of 2 x 2 is smaller than the 785 x 689 glyph grid"),
              std::string::npos)
        << small.output;
    // Full size, but black, and with an image size field of 0.
    const CheckRun blank = Check(WriteScratchFile("font-48.bmp", BlackBmp16(785, 689, 0)));
    EXPECT_EQ(blank.status, 1);
    EXPECT_NE(blank.output.find("font sheet of 785 x 689 has no ink"), std::string::npos)
        << blank.output;
}

}  // namespace

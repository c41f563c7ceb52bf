// What the program says before it plays: a data folder it cannot play from
// fails the run at once, and words that match no option are named.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/program_runner.h"

namespace {

namespace fs = std::filesystem;

// KESTREL_BINARY_DIR has to be a string literal, since it is joined to the path by literal
// concatenation.
const std::string kProgram = KESTREL_BINARY_DIR "/bin/kestrel";
const std::string kData = KESTREL_BINARY_DIR "/bin/data";

// GTEST_SKIP returns from the function it is written in, so this belongs directly in a test body;
// in a helper it would leave only the helper. The soundtrack file stands for the whole generated
// data set.
#define SKIP_WITHOUT_DATA()                                                  \
    if (!PathExists(kProgram) || !PathExists(kData + "/sfx/soundtrack.mp3")) \
    GTEST_SKIP() << "needs " << kProgram << " and the data in " << kData

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The generated data as links, less the files named.
std::string DataWithout(const std::vector<std::string>& left_out) {
    static int made = 0;
    // The process id keeps parallel test processes apart, and the counter separates calls within
    // one process.
    std::string dir = testing::TempDir() + "kestrel_start_" + std::to_string(getpid()) + "_" +
                      std::to_string(++made);
    // A folder left by an earlier process with the same id would make create_symlink throw on the
    // existing names.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        // Names in left_out are compared with this path, so they are written relative to kData, as
        // in "cam/scene2.trk".
        const fs::path relative = fs::relative(entry.path(), kData);
        if (entry.is_directory()) {
            // The iterator yields a folder before its contents, so the parent exists by the time a
            // link is made in it.
            fs::create_directories(dir / relative);
        } else if (std::find(left_out.begin(), left_out.end(), relative.string()) ==
                   left_out.end()) {
            fs::create_symlink(entry.path(), dir / relative);
        }
    }
    return dir;
}

TEST(StartChecks, DataFolderThatCannotPlayFailsAtOnceAndSaysWhy) {
    SKIP_WITHOUT_DATA();
    const std::string partial = DataWithout({"sfx/soundtrack.mp3", "cam/scene2.trk"});
    const std::string silent = DataWithout({"sfx/soundtrack.mp3"});
    // Has no counter suffix, so it cannot clash with the folders DataWithout makes.
    const std::string video =
        testing::TempDir() + "kestrel_start_" + std::to_string(getpid()) + ".mp4";
    const struct {
        std::vector<std::string> args;
        int status;
        const char* said;  // once; empty: nothing about the data
    } cases[] = {
        {{"-headless", "-data=/nowhere"}, 1, "The data folder /nowhere does not exist"},
        {{"-headless", "-data=" + kData + "/scene1.po"}, 1, "/scene1.po is not a folder"},
        // A recording takes its sound from the soundtrack file, unless -ns.
        {{"-record=" + video, "-data=" + partial},
         1,
         "lacks files the demo needs: cam/scene2.trk, sfx/soundtrack.mp3"},
        {{"-record=" + video, "-ns", "-data=" + partial},
         1,
         "lacks files the demo needs: cam/scene2.trk"},
        // Nothing plays a headless run's sound, so it needs no soundtrack (and
        // asks no question); a missing track still fails it.
        {{"-headless", "-data=" + partial}, 1, "lacks files the demo needs: cam/scene2.trk"},
        {{"-headless", "-data=" + silent}, 0, ""},
        {{"-headless", "-ns", "-data=" + kData}, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {kProgram, "-frames=2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult run = RunProgram(args);
        // Entries 0 and 1 are the program and -frames=2, so args[2] is the case's own first
        // option: the first case is traced as "-headless -data=/nowhere".
        SCOPED_TRACE(args[2] + " " + args.back());
        EXPECT_EQ(run.status, c.status) << run.output;
        // Standard input is /dev/null, so nobody could answer the question; it must not appear in
        // any of these runs.
        EXPECT_EQ(run.output.find("Full screen?"), std::string::npos) << run.output;
        if (c.status != 0) {
            EXPECT_EQ(Count(run.output, c.said), 1u) << run.output;
            // Output and error are collected together, so a single newline means the refusal is
            // all the program printed.
            EXPECT_EQ(Count(run.output, "\n"), 1u) << "one line: " << run.output;
            // The frame report must be absent: the run has to stop before playing.
            EXPECT_EQ(run.output.find("frames:"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.output.find("data folder"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("frames: 2"), std::string::npos) << run.output;
        }
    }
    // A refused recording must not leave even an empty video file behind.
    EXPECT_FALSE(PathExists(video));
    // Removes the links themselves, not the generated files they point to.
    fs::remove_all(partial);
    fs::remove_all(silent);
}

TEST(StartChecks, OptionsThatMatchNothingAreNamedAndTheRunGoesOn) {
    SKIP_WITHOUT_DATA();
    // Valid options stand on both sides of -bogus, so the run also shows that an unknown word does
    // not disturb the others. Here -record lacks its "=file" part and matches nothing.
    const ProgramResult run =
        RunProgram({kProgram, "-headless", "-w", "-ns", "-frames=2", "-data=" + kData, "-bogus",
                    "-record", "-resolution=1000x700"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "kestrel: -bogus: no such option"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "kestrel: -record: no such option"), 1u) << run.output;
    EXPECT_EQ(Count(run.output,
                    "kestrel: -resolution=1000x700: not one of the 7 resolutions (320x240, "
                    "400x300, 512x384, 640x480, 800x600, 1024x768, 1280x800)"),
              1u)
        << run.output;
    // Both requested frames are played, and both fall in scene A.
    EXPECT_NE(run.output.find("frames: 2 (scene A: 2, scene B: 0)"), std::string::npos)
        << run.output;
}

}  // namespace

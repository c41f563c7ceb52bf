#include "demo/placement.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "assets/load_report.h"
#include "test_files.h"

namespace {

TEST(PlacementTest, RecordsCommentsAndTenths) {
    const std::string text =
        "./data/3d/rock.cob\t200, 200, 200;\t10, -20, 35;\t0, 90, 0;\n"
        "#./data/3d/old.cob\t1, 1, 1;\t0, 0, 0;\t0, 0, 0;\n"
        "#x 1, 2, 3; 4, 5, 6; 7, 8, 9;\n"
        "./data/3d/part#2.cob 1, 1, 1; 1, 1, 1; 1, 1, 1;\n"
        // Records are read by shape, not by line.
        "./data/3d/missing.cob\n  5,5,5;\n 0,0,0;\n 1,2,3;\n"
        "./data/3d/tree.cob 10, 20, 30; 40, 50, 60; 7, 8, 9;";
    PlacementRecord records[8] = {};
    // Six entries go in and three come back. A '#' drops its entry even in the middle of the path,
    // so part#2.cob is skipped like the two that start with one.
    ASSERT_EQ(ReadPlacementRecords(WriteScratchFile("scene.po", text).c_str(), records, 8), 3);
    EXPECT_STREQ(records[0].path, "./data/3d/rock.cob");
    // 200 in the text becomes 20; w is 1 although the text has no fourth number.
    EXPECT_FLOAT_EQ(records[0].scale.x, 20.0f);
    EXPECT_FLOAT_EQ(records[0].scale.z, 20.0f);
    EXPECT_EQ(records[0].scale.w, 1.0f);
    EXPECT_FLOAT_EQ(records[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(records[0].position.y, -2.0f);
    EXPECT_FLOAT_EQ(records[0].position.z, 3.5f);
    EXPECT_EQ(records[0].position.w, 1.0f);
    EXPECT_EQ(records[0].angles.y, 90.0f);  // degrees, not scaled
    EXPECT_STREQ(records[1].path, "./data/3d/missing.cob");
    EXPECT_FLOAT_EQ(records[1].scale.y, 0.5f);
    EXPECT_EQ(records[1].angles.z, 3.0f);
    EXPECT_STREQ(records[2].path, "./data/3d/tree.cob");
    EXPECT_FLOAT_EQ(records[2].position.z, 6.0f);
    EXPECT_EQ(records[2].angles.x, 7.0f);
}

// A file of comments places nothing and is sound; one that is missing, is
// not a file (a pipe would block the open) or holds nothing at all is refused
// with its reason.
TEST(PlacementTest, AllCommentsOrNoFileGiveNothing) {
    PlacementRecord records[4] = {};
    const std::string pipe = WriteScratchFile("pipe.po", "");
    std::remove(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* refusal;
    } cases[] = {
        {WriteScratchFile("c.po", "#a 1,1,1; 1,1,1; 1,1,1;\n# 2,2,2; 2,2,2; 2,2,2;\n"), ""},
        {"/nonexistent/kestrel/scene1.po", "cannot open file"},
        {WriteScratchFile("e.po", ""), "empty file"},
        {WriteScratchFile("blank.po", " \n\t\n"), "empty file"},
        {testing::TempDir(), "a directory, not a file"},
        {pipe, "not a regular file"},
    };
    report_refusals_to_stderr = false;
    for (const auto& c : cases) {
        ClearLoadRefusal();
        EXPECT_EQ(ReadPlacementRecords(c.path.c_str(), records, 4), 0) << c.path;
        EXPECT_STREQ(last_load_refusal, c.refusal) << c.path;
    }
    report_refusals_to_stderr = true;
    std::remove(pipe.c_str());
}

TEST(PlacementTest, PartialRecordsKeepEarlierValuesAndTheTableIsNeverOverrun) {
    // The second record stops after its scale; its other numbers are the first
    // record's. Then the word where a number should be is read as the next path.
    const std::string text =
        "a.cob 10, 20, 30; 40, 50, 60; 70, 80, 90;\n"
        "b.cob 1, 2, 3; oops\n"
        "c.cob 1,1,1;1,1,1;1,1,1;\n"
        "d.cob 1,1,1;1,1,1;1,1,1;\n";
    PlacementRecord records[5] = {};
    // The table has five slots but the reader is told four, so this mark in the spare slot reveals
    // a write past the limit.
    records[4].path[0] = 'Z';
    ASSERT_EQ(ReadPlacementRecords(WriteScratchFile("p.po", text).c_str(), records, 4), 4);
    EXPECT_STREQ(records[1].path, "b.cob");
    EXPECT_FLOAT_EQ(records[1].scale.z, 0.3f);
    EXPECT_FLOAT_EQ(records[1].position.x, 4.0f);
    EXPECT_EQ(records[1].angles.z, 90.0f);
    EXPECT_STREQ(records[2].path, "oops");
    EXPECT_STREQ(records[3].path, "c.cob");
    EXPECT_EQ(records[4].path[0], 'Z');  // d.cob is beyond the table

    // An over-long path word is cut to the buffer, not read past it.
    const std::string long_word(400, 'x');
    PlacementRecord one[2] = {};
    ASSERT_EQ(ReadPlacementRecords(
                  WriteScratchFile("l.po",
                                   long_word + " 1,1,1; 1,1,1; 1,1,1;\ne.cob 2,2,2;2,2,2;2,2,2;\n")
                      .c_str(),
                  one, 2),
              2);
    EXPECT_EQ(std::string(one[0].path), std::string(kMaxPlacementPath - 1, 'x'));
    EXPECT_FLOAT_EQ(one[0].scale.x, 0.1f);
    // The rest of the 400 characters must be consumed with the first path, or the leftover would
    // turn up here as a path of its own.
    EXPECT_STREQ(one[1].path, "e.cob");
}

}  // namespace

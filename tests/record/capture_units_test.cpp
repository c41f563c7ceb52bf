// The pieces of -record and -bench that need no program run: the statistics,
// the MP3 length, the scale and ffmpeg's arguments, the progress line and the
// options.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_options.h"
#include "capture/frame_bench.h"
#include "capture/record_progress.h"
#include "capture/video_recorder.h"

namespace {

// Nanoseconds in a millisecond: times go in as whole nanoseconds, while the summary is in
// fractional milliseconds.
constexpr int64_t kMs = 1000000;

// An even count takes the mean of the two middle values as its median, so 1, 2, 3, 4 gives 2.5.
// With few frames the 99th percentile is simply the worst: 0.99 * 3 = 2.97 rounds up to rank 3.
TEST(SummarizeTimes, MeanMedianPercentileWorst) {
    struct Case {
        std::vector<int64_t> ns;
        int32_t frames;
        double mean_ms, median_ms, p99_ms, worst_ms;
    };
    std::vector<int64_t> hundred;  // 1 to 100 ms, shuffled by a stride
    // 37 shares no factor with 100, so the remainders hit every value once, in the order 1, 38,
    // 75, 12 and so on. The input is thus unsorted but its statistics are known.
    for (int64_t i = 0; i < 100; ++i) hundred.push_back(((i * 37) % 100 + 1) * kMs);
    // 198 equal entries put rank 198 on the last 1 ms value, so the percentile stays at 1 although
    // two slow frames follow; one fewer would move it to 50.
    std::vector<int64_t> two_hundred(198, kMs);  // 199 frames of 1 ms, then 2 slow ones
    two_hundred.push_back(50 * kMs);
    two_hundred.push_back(90 * kMs);
    const Case cases[] = {
        {{5 * kMs}, 1, 5, 5, 5, 5},
        {{4 * kMs, 1 * kMs, 3 * kMs}, 3, 8.0 / 3, 3, 4, 4},
        {{4 * kMs, 1 * kMs, 3 * kMs, 2 * kMs}, 4, 2.5, 2.5, 4, 4},
        // Nearest rank: the 99th of 100 values and the 198th of 200.
        {hundred, 100, 50.5, 50.5, 99, 100},
        {two_hundred, 200, (198 + 50 + 90) / 200.0, 1, 1, 90},
    };
    for (const Case& c : cases) {
        // The call gets its own copy, so the case table stays as written whatever happens to the
        // array.
        std::vector<int64_t> ns = c.ns;
        const TimeSummary t = SummarizeTimes(ns.data(), static_cast<int32_t>(ns.size()));
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(t.frames, c.frames);
        EXPECT_NEAR(t.mean_ms, c.mean_ms, 1e-9);
        EXPECT_NEAR(t.median_ms, c.median_ms, 1e-9);
        EXPECT_NEAR(t.p99_ms, c.p99_ms, 1e-9);
        EXPECT_NEAR(t.worst_ms, c.worst_ms, 1e-9);
        EXPECT_NEAR(t.per_second, 1000.0 / c.mean_ms, 1e-6);
    }
    // With no frames the rate must be a plain 0, not a division by a zero mean.
    const TimeSummary none = SummarizeTimes(nullptr, 0);
    EXPECT_EQ(none.frames, 0);
    EXPECT_EQ(none.per_second, 0.0);
}

// Counts the frames of a report line "<series> <scope> <frames> ...".
int ReportFrames(const std::string& report, const std::string& series, const std::string& scope) {
    // Goes line by line and returns the first row whose two leading words match. Titles and notes
    // drop out because they match no series and scope; -1 means that the row is absent, which
    // differs from a row with a count of 0.
    size_t pos = 0;
    while (pos < report.size()) {
        const size_t end = report.find('\n', pos);
        const std::string line = report.substr(pos, end - pos);
        char s[64], sc[64];
        int frames = 0;
        if (std::sscanf(line.c_str(), "%63s %63s %d", s, sc, &frames) == 3 && series == s &&
            scope == sc) {
            return frames;
        }
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return -1;
}

// A stage time of 0 means that the stage did not run in that frame, so the frame is left out of
// that stage's count. The third stage is 0 in both scene A frames and therefore gets no row there;
// the fourth ran in one of them and in both stored scene B frames, 3 in all. The fifth frame only
// raises the overflow counter.
TEST(FrameBench, StoresUpToItsCapacityAndCountsStagesWhereTheyRan) {
    FrameBench bench;
    StartFrameBench(&bench, 4);
    const int64_t scene_a[kNumRenderStages] = {2 * kMs, 5 * kMs, 0, 1 * kMs};
    const int64_t scene_a_late[kNumRenderStages] = {2 * kMs, 5 * kMs, 0, 0};
    const int64_t scene_b[kNumRenderStages] = {1 * kMs, 2 * kMs, 3 * kMs, 1 * kMs};
    AddBenchFrame(&bench, 9 * kMs, scene_a, BenchScene::kSceneA);
    AddBenchFrame(&bench, 8 * kMs, scene_a_late, BenchScene::kSceneA);
    AddBenchFrame(&bench, 7 * kMs, scene_b, BenchScene::kSceneB);
    AddBenchFrame(&bench, 7 * kMs, scene_b, BenchScene::kSceneB);
    AddBenchFrame(&bench, 7 * kMs, scene_b, BenchScene::kSceneB);  // beyond the capacity
    EXPECT_EQ(bench.count, 4);
    EXPECT_EQ(bench.overflow, 1);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    PrintBenchReport(bench, "bench: test", file);
    // The stream was just written, so it must go back to the start before it can be read.
    std::rewind(file);
    std::string report;
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) report.append(buffer, got);
    std::fclose(file);

    EXPECT_EQ(report.rfind("bench: test\n", 0), 0u) << report;
    EXPECT_NE(report.find("only the first 4 frames"), std::string::npos) << report;
    EXPECT_NE(report.find(kBenchColumnsText), std::string::npos) << report;
    const struct {
        const char* series;
        const char* scope;
        int frames;
    } rows[] = {
        {"frame", "scene_A", 2},          {"frame", "scene_B", 2}, {"frame", "all", 4},
        {"transform_lighting", "all", 4}, {"blur", "scene_A", -1}, {"blur", "scene_B", 2},
        {"text", "scene_A", 1},           {"text", "all", 3},      {"rasterization", "scene_A", 2},
    };
    // An expected -1 asks for the row to be missing altogether.
    for (const auto& row : rows) {
        EXPECT_EQ(ReportFrames(report, row.series, row.scope), row.frames)
            << row.series << " " << row.scope << "\n"
            << report;
    }
}

// The scale is 1080 / height rounded up: 480 lines need 3, since twice gives only 960, while 600
// lines reach 1200 with 2. Heights of 1080 and more stay at 1.
TEST(VideoRecorder, DefaultScaleIsTheLeastThatReaches1080Lines) {
    const struct {
        int32_t height, scale;
    } cases[] = {{240, 5}, {300, 4}, {384, 3},  {480, 3}, {600, 2},
                 {768, 2}, {800, 2}, {1080, 1}, {1200, 1}};
    for (const auto& c : cases) EXPECT_EQ(DefaultRecordScale(c.height), c.scale) << c.height;
}

// Compares whole arguments, so a match inside a longer one doesn't count.
bool Has(const std::vector<std::string>& args, const std::string& a) {
    return std::find(args.begin(), args.end(), a) != args.end();
}

// The value after `option`, or empty.
std::string After(const std::vector<std::string>& args, const std::string& option) {
    // Only the first occurrence is looked at, so for an option given twice this is the earlier
    // value. An option in last place has no value and yields the empty string.
    const auto it = std::find(args.begin(), args.end(), option);
    return it == args.end() || it + 1 == args.end() ? "" : *(it + 1);
}

// The last argument is the path passed to the call, not the configured output path. The sound is a
// second input, hence the stream name 1:a, and -shortest ends the file with the shorter of picture
// and sound.
TEST(VideoRecorder, FfmpegArgumentsNameFilesAsFilesAndCutTheSound) {
    VideoRecorderConfig config;
    config.output_path = "-out.mp4";
    config.soundtrack_path = "-data/sfx/soundtrack.mp3";
    config.width = 640;
    config.height = 480;
    config.scale = 3;
    const std::vector<std::string> args = FfmpegArguments(config, "./.-out.mp4.ab12CD.part");
    EXPECT_EQ(args.front(), "ffmpeg");
    // Paths that look like options or protocols stay plain files.
    EXPECT_EQ(args.back(), "file:./.-out.mp4.ab12CD.part");
    EXPECT_TRUE(Has(args, "file:-data/sfx/soundtrack.mp3"));
    EXPECT_EQ(After(args, "-pixel_format"), "rgb565le");
    EXPECT_EQ(After(args, "-video_size"), "640x480");
    EXPECT_EQ(After(args, "-framerate"), "40");
    EXPECT_EQ(After(args, "-vf"), "scale=iw*3:ih*3:flags=neighbor,format=yuv420p");
    EXPECT_EQ(After(args, "-c:v"), "libx264");
    EXPECT_EQ(After(args, "-pix_fmt"), "yuv420p");
    EXPECT_EQ(After(args, "-c:a"), "aac");
    EXPECT_EQ(After(args, "-f"), "rawvideo");
    EXPECT_TRUE(Has(args, "-shortest"));
    EXPECT_TRUE(Has(args, "1:a"));

    // Without a soundtrack each argument that concerns sound must go, and at scale 1 the scale
    // filter disappears while the pixel format conversion stays.
    config.soundtrack_path.clear();
    config.scale = 1;
    const std::vector<std::string> silent = FfmpegArguments(config, "t.part");
    EXPECT_EQ(After(silent, "-vf"), "format=yuv420p");
    EXPECT_FALSE(Has(silent, "-shortest"));
    EXPECT_FALSE(Has(silent, "1:a"));
    EXPECT_FALSE(Has(silent, "-c:a"));
}

// The bar has 30 cells, and both bar and percentage round down: 4000 of 5909 is 67.7%, shown as
// 67% with 20 cells filled. At 100 frames a second the remaining 1909 take 19 seconds. With no
// frame done there is no rate to estimate from, so rate and time are left out; with no expected
// length there is no bar either.
TEST(RecordProgress, LineShowsFramesRateAndTimeLeft) {
    const struct {
        int32_t done, expected;
        double elapsed;
        const char* line;
    } cases[] = {
        {100, 200, 10.0,
         "[###############---------------]  50% 100/200 frames, 10.0 fps, about 0:10 left"},
        {0, 5909, 0.0, "[------------------------------]   0% 0/5909 frames"},
        {4000, 5909, 40.0,
         "[####################----------]  67% 4000/5909 frames, 100.0 fps, about 0:19 left"},
        // Past an estimate that was too short: full, nothing left.
        {250, 200, 5.0,
         "[##############################] 100% 250/200 frames, 50.0 fps, about 0:00 left"},
        {30, 0, 2.0, "recording: 30 frames, 15.0 fps"},
    };
    for (const auto& c : cases) {
        char line[160];
        FormatProgressLine(line, sizeof line, c.done, c.expected, c.elapsed);
        EXPECT_STREQ(line, c.line);
    }
}

// Not on a terminal (a log, CI): one line per tenth of the run, and the last
// state when the run stops between tenths.
TEST(RecordProgress, LogGetsALineAtEachTenth) {
    // A frame that passes several tenths at once writes one line, so 3 frames give 33, 66 and 100.
    // Stopping at frame 5 of 20 adds a closing 25, but a run that has already logged 100 gets no
    // second line for it.
    const struct {
        int32_t expected, stop_at;
        const char* percents;  // the percent column of each line, in order
    } cases[] = {
        {20, 20, "10 20 30 40 50 60 70 80 90 100"},
        {20, 5, "10 20 25"},
        {3, 3, "33 66 100"},
        {0, 4, ""},  // length unknown: only the closing line, without a percent
    };
    for (const auto& c : cases) {
        // Capture has to begin before the first progress call and end after the finish, which may
        // write the closing line.
        testing::internal::CaptureStderr();
        RecordProgress progress;
        StartRecordProgress(&progress, c.expected, false);
        for (int32_t frame = 1; frame <= c.stop_at; ++frame) UpdateRecordProgress(&progress, frame);
        FinishRecordProgress(&progress, c.stop_at);
        const std::string log = testing::internal::GetCapturedStderr();
        std::string percents;
        int lines = 0;
        for (size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
            ++lines;
            const size_t percent = log.find('%', at);
            // A percent sign beyond the line's end belongs to a later line; this one still counts
            // as a line but adds no number.
            if (percent == std::string::npos || percent > log.find('\n', at)) continue;
            // The number runs from after the nearest space on the left up to the sign, which also
            // drops the padding.
            const size_t begin = log.rfind(' ', percent - 1) + 1;
            if (!percents.empty()) percents += ' ';
            percents.append(log, begin, percent - begin);
        }
        EXPECT_EQ(percents, c.percents) << log;
        // A carriage return would redraw a line in place, which suits only a terminal.
        EXPECT_EQ(log.find('\r'), std::string::npos) << log;
        if (c.expected == 0) {
            // The empty percent list would also match a log with no lines, so the closing line is
            // counted separately.
            EXPECT_EQ(lines, 1) << log;
        }
    }
}

// Recording and plain -bench turn headless on by themselves, even beside -w; only -bench=screen
// leaves it off. Each parse starts from fresh options, so no flag carries over from an earlier
// one.
TEST(CaptureOptions, RecordAndBenchOptions) {
    RunOptions options;
    std::string error;
    ASSERT_TRUE(ParseRunOptions("-record=out/demo.mp4 -record-scale=2 -force -w", &options, &error))
        << error;
    EXPECT_EQ(options.record_path, "out/demo.mp4");
    EXPECT_EQ(options.record_scale, 2);
    EXPECT_TRUE(options.force);
    EXPECT_TRUE(options.headless);
    EXPECT_FALSE(options.bench);

    RunOptions bench;
    ASSERT_TRUE(ParseRunOptions("-bench", &bench, &error));
    EXPECT_TRUE(bench.bench && bench.headless && !bench.bench_on_screen);
    RunOptions screen;
    ASSERT_TRUE(ParseRunOptions("-bench=screen -w", &screen, &error));
    EXPECT_TRUE(screen.bench && screen.bench_on_screen && !screen.headless);

    // Refused are an empty path, a scale of 0, 17 or no number, and a bench combined with a
    // recording.
    for (const char* bad : {"-record=", "-record-scale=0", "-record-scale=17", "-record-scale=x",
                            "-bench -record=a.mp4"}) {
        RunOptions o;
        EXPECT_FALSE(ParseRunOptions(bad, &o, &error)) << bad;
    }
    // The demo finds its own options anywhere in the command line.
    for (const char* option : {"-record=", "-record-scale=", "-force", "-bench", "-bench=screen"}) {
        // The search is for substrings, so a new option must not contain these anywhere: one named
        // -bench-wide, for instance, would also read as -w.
        for (const char* own : {"-w", "-ns", "-?"}) {
            EXPECT_EQ(std::strstr(option, own), nullptr) << option << " contains " << own;
        }
    }
}

}  // namespace

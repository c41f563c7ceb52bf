// The program's -record and -bench runs on the generated data: a short video
// that ffprobe reads back, the failures that must leave nothing behind, and a
// bench whose frame counts are those of a plain headless run.
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "../support/scratch_dir.h"

namespace {

const std::string kProgram = KESTREL_BINARY_DIR "/bin/kestrel";
const std::string kData = KESTREL_BINARY_DIR "/bin/data";

bool HaveProgramAndData() {
    return PathExists(kProgram) && PathExists(kData + "/cam/scene1.trk") &&
           PathExists(kData + "/sfx/soundtrack.mp3");
}

#define SKIP_WITHOUT_DATA() \
    if (!HaveProgramAndData()) GTEST_SKIP() << "needs " << kProgram << " and the data in " << kData
#define SKIP_WITHOUT_FFMPEG()                                          \
    if (FindOnPath("ffmpeg").empty() || FindOnPath("ffprobe").empty()) \
    GTEST_SKIP() << "needs ffmpeg and ffprobe on PATH"

// A fresh empty directory per test, inside the process's scratch directory.
std::string MakeTempDir() {
    std::string pattern = ScratchDir() + "record_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* dir = mkdtemp(buffer.data());
    return dir ? std::string(dir) : std::string();
}

std::vector<std::string> DirEntries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

ProgramResult Kestrel(std::vector<std::string> args, const char* path_variable = nullptr) {
    args.insert(args.begin(), kProgram);
    args.push_back("-data=" + kData);
    return RunProgram(args, path_variable);
}

// ffprobe's "key=value" lines for one stream ("v:0", "a:0") or the format.
std::string Probe(const std::string& file, const char* stream, const char* entries) {
    std::vector<std::string> args = {FindOnPath("ffprobe") + "/ffprobe", "-v", "error"};
    if (stream) args.insert(args.end(), {"-select_streams", stream, "-count_frames"});
    args.insert(args.end(), {"-show_entries", entries, "-of", "default=noprint_wrappers=1", file});
    return RunProgram(args).output;
}

double ProbeNumber(const std::string& probe, const std::string& key) {
    const size_t at = probe.find(key + "=");
    return at == std::string::npos ? -1.0 : std::atof(probe.c_str() + at + key.size() + 1);
}

TEST(RecordRun, ShortRecordingIsAPlayableVideoWithSound) {
    SKIP_WITHOUT_DATA();
    SKIP_WITHOUT_FFMPEG();
    const std::string dir = MakeTempDir();
    const std::string video = dir + "/demo.mp4";
    const ProgramResult run =
        Kestrel({"-w", "-resolution=320x240", "-frames=80", "-record-scale=2", "-record=" + video});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("recorded: " + video), std::string::npos) << run.output;
    EXPECT_EQ(DirEntries(dir), std::vector<std::string>{"demo.mp4"});

    const std::string v =
        Probe(video, "v:0", "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames");
    EXPECT_NE(v.find("codec_name=h264"), std::string::npos) << v;
    EXPECT_NE(v.find("width=640\nheight=480"), std::string::npos) << v;
    EXPECT_NE(v.find("pix_fmt=yuv420p"), std::string::npos) << v;
    EXPECT_NE(v.find("r_frame_rate=40/1"), std::string::npos) << v;
    EXPECT_EQ(ProbeNumber(v, "nb_read_frames"), 80) << v;

    const std::string a = Probe(video, "a:0", "stream=codec_name");
    EXPECT_NE(a.find("codec_name=aac"), std::string::npos) << "no audio stream: " << a;
    // Two seconds of video; the music is cut there (to within a few audio frames
    // of 23 ms), not left running for its two and a half minutes.
    const double duration = ProbeNumber(Probe(video, nullptr, "format=duration"), "duration");
    EXPECT_NEAR(duration, 2.0, 0.1);
}

TEST(RecordRun, ScaleDefaultsToTheLeastReaching1080Lines) {
    SKIP_WITHOUT_DATA();
    SKIP_WITHOUT_FFMPEG();
    const std::string dir = MakeTempDir();
    const std::string video = dir + "/scaled.mp4";
    const ProgramResult run =
        Kestrel({"-w", "-resolution=400x300", "-frames=3", "-ns", "-record=" + video});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string v = Probe(video, "v:0", "stream=width,height");
    EXPECT_NE(v.find("width=1600\nheight=1200"), std::string::npos) << v;
    // -ns: no sound in the video either.
    EXPECT_EQ(Probe(video, "a:0", "stream=codec_name"), "");
}

// A -size= picture is recorded at its own size, an odd one with a black line
// added to make whole chroma pairs.
TEST(RecordRun, SizeIsRecordedAsItIs) {
    SKIP_WITHOUT_DATA();
    SKIP_WITHOUT_FFMPEG();
    const std::string dir = MakeTempDir();
    const struct {
        const char* size;
        const char* probed;
    } cases[] = {{"-size=1920x1080", "width=1920\nheight=1080"},
                 {"-size=853x479", "width=854\nheight=480"}};
    for (const auto& c : cases) {
        const std::string video = dir + "/size.mp4";
        const ProgramResult run =
            Kestrel({"-w", c.size, "-frames=2", "-ns", "-force", "-record=" + video});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string v = Probe(video, "v:0", "stream=width,height");
        EXPECT_NE(v.find(c.probed), std::string::npos) << c.size << ": " << v;
    }
}

TEST(RecordRun, ExistingFileIsKeptUnlessForced) {
    SKIP_WITHOUT_DATA();
    const std::string dir = MakeTempDir();
    const std::string video = dir + "/keep.mp4";
    WriteFile(video, "precious");
    const ProgramResult refused = Kestrel({"-w", "-frames=3", "-record=" + video});
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("exists; give -force"), std::string::npos) << refused.output;
    EXPECT_EQ(ReadFile(video), "precious");
    EXPECT_EQ(DirEntries(dir), std::vector<std::string>{"keep.mp4"});

    SKIP_WITHOUT_FFMPEG();
    const ProgramResult forced = Kestrel({"-w", "-resolution=320x240", "-frames=3",
                                          "-record-scale=1", "-force", "-record=" + video});
    ASSERT_EQ(forced.status, 0) << forced.output;
    EXPECT_NE(ReadFile(video), "precious");
    EXPECT_EQ(ProbeNumber(Probe(video, "v:0", "stream=nb_read_frames"), "nb_read_frames"), 3);
    EXPECT_EQ(DirEntries(dir), std::vector<std::string>{"keep.mp4"});
}

// Stand-ins for ffmpeg that fail: none at all, one that stops reading at
// once, one that reads everything and writes part of a file before it fails.
TEST(RecordRun, MissingOrFailingFfmpegLeavesNothingBehind) {
    SKIP_WITHOUT_DATA();
    const struct {
        const char* what;
        const char* script;  // null: no ffmpeg on PATH
        const char* message;
    } cases[] = {
        {"missing", nullptr, "ffmpeg was not found on PATH"},
        {"exits at once", "#!/bin/sh\nexit 3\n", "ffmpeg stopped reading after"},
        {"fails at the end",
         "#!/bin/sh\nfor a; do last=\"$a\"; done\necho partial > \"${last#file:}\"\n"
         "/bin/cat > /dev/null\nexit 1\n",
         "ffmpeg failed (exit status 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bin = MakeTempDir();
        if (c.script) {
            WriteFile(bin + "/ffmpeg", c.script);
            chmod((bin + "/ffmpeg").c_str(), 0755);
        }
        const std::string dir = MakeTempDir();
        const std::string video = dir + "/demo.mp4";
        const ProgramResult run = Kestrel(
            {"-w", "-resolution=320x240", "-frames=40", "-record-scale=1", "-record=" + video},
            bin.c_str());
        EXPECT_NE(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("recorded:"), std::string::npos) << run.output;
        EXPECT_TRUE(DirEntries(dir).empty()) << DirEntries(dir).front();
    }
}

// The "frames: T (scene A: a, scene B: b)" line's three numbers.
bool ParseFramesLine(const std::string& output, int counts[3]) {
    const size_t at = output.find("frames: ");
    return at != std::string::npos &&
           std::sscanf(output.c_str() + at, "frames: %d (scene A: %d, scene B: %d)", &counts[0],
                       &counts[1], &counts[2]) == 3;
}

// The frames column of the report line for `series` and `scope`; -1 if absent.
int BenchFrames(const std::string& output, const std::string& series, const std::string& scope) {
    size_t pos = 0;
    while (pos < output.size()) {
        const size_t end = output.find('\n', pos);
        char s[64], sc[64];
        int frames = 0;
        if (std::sscanf(output.substr(pos, end - pos).c_str(), "%63s %63s %d", s, sc, &frames) ==
                3 &&
            series == s && scope == sc) {
            return frames;
        }
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return -1;
}

// Long enough to reach scene B: scene A's track takes under 2000 frames.
TEST(BenchRun, CountsMatchAPlainHeadlessRun) {
    SKIP_WITHOUT_DATA();
    const std::vector<std::string> common = {"-w", "-resolution=320x240", "-frames=2000"};
    auto with = [&](const char* option) {
        std::vector<std::string> args = common;
        args.push_back(option);
        return args;
    };
    // The two runs side by side.
    auto bench_run = std::async(std::launch::async, [&] { return Kestrel(with("-bench")); });
    const ProgramResult plain = Kestrel(with("-headless"));
    const ProgramResult bench = bench_run.get();
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(bench.status, 0) << bench.output;
    int counts[3];
    ASSERT_TRUE(ParseFramesLine(plain.output, counts)) << plain.output;
    ASSERT_GT(counts[2], 0) << "the run did not reach scene B: " << plain.output;

    EXPECT_NE(bench.output.find("bench: 320x240, headless, no pacing, 2000 frames"),
              std::string::npos)
        << bench.output;
    EXPECT_NE(bench.output.find("; engine: fast path, "), std::string::npos) << bench.output;
    EXPECT_EQ(BenchFrames(bench.output, "frame", "all"), counts[0]) << bench.output;
    EXPECT_EQ(BenchFrames(bench.output, "frame", "scene_A"), counts[1]) << bench.output;
    EXPECT_EQ(BenchFrames(bench.output, "frame", "scene_B"), counts[2]) << bench.output;
    // Where each stage runs: every frame transforms and rasterizes, only scene B
    // blurs, and scene A writes text only under its 643-frame light fade-in.
    EXPECT_EQ(BenchFrames(bench.output, "transform_lighting", "all"), counts[0]);
    EXPECT_EQ(BenchFrames(bench.output, "rasterization", "all"), counts[0]);
    EXPECT_EQ(BenchFrames(bench.output, "blur", "scene_A"), -1);  // no row: it never ran
    EXPECT_EQ(BenchFrames(bench.output, "blur", "scene_B"), counts[2]);
    EXPECT_EQ(BenchFrames(bench.output, "text", "scene_A"), 643);
    EXPECT_EQ(BenchFrames(bench.output, "text", "scene_B"), counts[2]);
}

}  // namespace

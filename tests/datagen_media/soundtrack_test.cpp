// The soundtrack: its parts on the picture's moments, the mastering, and the
// finished MP3 measured by ffmpeg.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "../support/scratch_dir.h"
#include "music.h"
#include "music_math.h"
#include "music_mix.h"
#include "music_score.h"
#include "music_timeline.h"
#include "timeline.h"

namespace {

using music::FrameToSample;

TEST(SoundtrackScore, PartsStartOnThePicturesMoments) {
    const music::Score score = music::ComposeSoundtrack();
    const int a = timeline::kSceneAFrames;
    const struct {
        const char* name;
        int frame;
    } expected[] = {
        {"intro", 0},
        {"flight", timeline::kLightFadeFrames},
        {"dusk", a},
        {"scroller", a + timeline::kScrollerStart},
        {"break", a + timeline::kCornerPointsStart},
        {"finale", a + music::kScrollerPages.done[1] + 1},
        {"ending", a + music::kScrollerPages.done[2] + 1},
        {"coda", timeline::kDemoFrames - music::kLastChordFrames},
    };
    ASSERT_EQ(score.sections.size(), std::size(expected));
    for (size_t i = 0; i < score.sections.size(); ++i) {
        const music::SectionMark& s = score.sections[i];
        EXPECT_EQ(s.name, expected[i].name);
        EXPECT_EQ(s.start, FrameToSample(expected[i].frame)) << s.name;
        // Every part keeps close to 120 beats per minute (20 frames a beat).
        const int64_t end =
            i + 1 < score.sections.size() ? score.sections[i + 1].start : score.length;
        const double frames_per_beat =
            static_cast<double>(end - s.start) / s.beats / FrameToSample(1);
        if (std::string(s.name) != "coda") {
            EXPECT_NEAR(frames_per_beat, 20.0, 1.5) << s.name;
        }
    }
    // The last chord lands while the last page is still up, and the piece is
    // silent before the demo quits: nothing sounds past the picture.
    EXPECT_LT(score.sections.back().start, FrameToSample(a + timeline::kScrollerDone));
    const int64_t demo = FrameToSample(timeline::kDemoFrames);
    EXPECT_EQ(score.length, FrameToSample(timeline::kDemoFrames + music::kTailFrames));
    ASSERT_FALSE(score.plan.level.empty());
    EXPECT_LE(score.plan.level.back().db, -100.0f);
    for (const music::LevelPoint& p : score.plan.level) {
        if (p.sample >= FrameToSample(music::kMoments.silence)) {
            EXPECT_LE(p.db, -80.0f) << p.sample;
        }
    }
    EXPECT_LT(FrameToSample(music::kMoments.silence), demo);
    for (const music::Note& n : score.notes) {
        ASSERT_GE(n.start, 0);
        ASSERT_LT(n.start, score.length);
    }
}

music::Stereo Sine(double hz, float amplitude, double seconds) {
    music::Stereo s;
    const size_t n = static_cast<size_t>(seconds * music::kSampleRate);
    for (size_t i = 0; i < n; ++i) {
        const float v =
            amplitude *
            static_cast<float>(music::SinCyclesD(hz * static_cast<double>(i) / music::kSampleRate));
        s.left.push_back(v);
        s.right.push_back(v);
    }
    return s;
}

// A 997 Hz sine at -20 dBFS in both channels reads -20 LUFS (each channel
// alone would read 3 dB less).
TEST(SoundtrackMastering, LoudnessOfAReferenceSine) {
    EXPECT_NEAR(music::IntegratedLoudness(Sine(997.0, 0.1f, 5.0)), -20.0, 0.1);
}

TEST(SoundtrackMastering, ReachesTheTargetAndLimitsPeaks) {
    music::Stereo s = Sine(220.0, 0.05f, 6.0);
    for (size_t i = 44100; i < 44100 + 400; ++i) s.left[i] = 0.9f;  // a spike far above the rest
    const double loudness = music::MasterToLoudness(s, -14.0, -3.0f);
    EXPECT_NEAR(loudness, -14.0, 0.3);
    float peak = 0.0f;
    for (size_t i = 0; i < s.left.size(); ++i)
        peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
    EXPECT_LE(peak, music::DbToGain(-3.0f) * 1.0001f);
}

bool HaveFfmpeg() { return !FindOnPath("ffmpeg").empty() && !FindOnPath("ffprobe").empty(); }

// Standard output and error of a shell command line.
std::string Capture(const std::string& command) { return RunCommandLine(command).output; }

// The number after the label in ffmpeg's loudness summary.
double SummaryValue(const std::string& log, const std::string& label) {
    const size_t summary = log.rfind("Summary:");
    if (summary == std::string::npos) return NAN;
    const size_t at = log.find(label, summary);
    if (at == std::string::npos) return NAN;
    return std::strtod(log.c_str() + at + label.size(), nullptr);
}

// Peak level in dBFS of the file from `from` seconds on, for `seconds`
// (0: to the end), as ffmpeg's astats measures it.
double PeakDb(const std::string& file, double from, double seconds) {
    const std::string span =
        std::to_string(from) + (seconds > 0 ? " -t " + std::to_string(seconds) : "");
    const std::string log = Capture("ffmpeg -hide_banner -nostats -ss " + span + " -i '" + file +
                                    "' -af astats=measure_perchannel=none -f null - 2>&1");
    const std::string label = "Peak level dB:";
    const size_t at = log.rfind(label);
    if (at == std::string::npos) return NAN;
    return std::strtod(log.c_str() + at + label.size(), nullptr);
}

TEST(SoundtrackFile, EndsWithThePictureWithinPeakAndLoudness) {
    if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string dir = ScratchDir() + "music";
    ASSERT_TRUE(WriteSoundtrack(dir));
    const std::string file = dir + "/sfx/soundtrack.mp3";

    const double duration = std::strtod(
        Capture("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + file + "'")
            .c_str(),
        nullptr);
    const double demo = static_cast<double>(timeline::kDemoFrames) / timeline::kFramesPerSecond;
    EXPECT_GT(duration, demo);
    EXPECT_LT(duration, demo + 1.5);

    const std::string log = Capture("ffmpeg -hide_banner -nostats -i '" + file +
                                    "' -af ebur128=peak=true -f null - 2>&1");
    const double loudness = SummaryValue(log, "I:");
    const double peak = SummaryValue(log, "Peak:");
    EXPECT_GE(loudness, -18.0) << log.substr(
        log.rfind("Summary:") == std::string::npos ? 0 : log.rfind("Summary:"));
    EXPECT_LE(loudness, -12.0);
    EXPECT_LT(peak, -1.0);

    // The last chord still sounds three seconds before the end; from the
    // demo's last frame on there is silence, or a tail far below hearing.
    const double chord = static_cast<double>(music::kLastChordFrames) / timeline::kFramesPerSecond;
    EXPECT_GT(PeakDb(file, demo - chord + 0.5, 1.0), -30.0);
    EXPECT_LT(PeakDb(file, demo, 0.0), -50.0);
    std::remove(file.c_str());
}

}  // namespace

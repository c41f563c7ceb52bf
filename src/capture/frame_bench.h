// The -bench run's measurements: every frame's time and its stage times, kept
// in buffers sized before the run, and the summary printed at its end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/stage_timers.h"

enum class BenchScene : uint8_t { kSceneA, kSceneB, kNone };

// The array member makes clang-tidy 14 see the compiler's own loop index of the
// implicit copy (__i0) as a name declared here.
struct FrameBench {  // NOLINT(bugprone-reserved-identifier)
    int32_t capacity = 0;
    int32_t count = 0;                                // frames stored
    int64_t overflow = 0;                             // frames run after the buffers were full
    std::vector<int64_t> frame_ns;                    // capacity entries
    std::vector<int64_t> stage_ns[kNumRenderStages];  // capacity entries each
    std::vector<BenchScene> scene;                    // capacity entries
};

// Frames kept when the run has no frame limit: over 27 minutes at 40 per second.
inline constexpr int32_t kDefaultBenchCapacity = 65536;

void StartFrameBench(FrameBench* bench, int32_t capacity);
// Stores one frame; no allocation.
void AddBenchFrame(FrameBench* bench, int64_t frame_ns, const int64_t stage_ns[kNumRenderStages],
                   BenchScene scene);

struct TimeSummary {
    int32_t frames = 0;
    double mean_ms = 0;
    double median_ms = 0;  // the mean of the two middle values for an even count
    double p99_ms = 0;     // nearest rank: the ceil(0.99 n)-th smallest
    double worst_ms = 0;
    double per_second = 0;  // 1000 / mean; 0 when the mean is 0
};

// Summary of the first `count` times, in nanoseconds; sorts `ns` in place.
TimeSummary SummarizeTimes(int64_t* ns, int32_t count);

// The title, the lines of kBenchColumnsText, one header line, then one line
// per series (frame, then each stage) and scope (scene_A, scene_B, all) that
// has frames; a stage's line counts the frames in which it ran:
//   <series> <scope> <frames> <mean_ms> <median_ms> <p99_ms> <worst_ms> <per_second>
void PrintBenchReport(const FrameBench& bench, const char* title, std::FILE* out);

// What the report's columns hold.
extern const char* const kBenchColumnsText;

// The series names of the report, stage by stage.
extern const char* const kStageSeriesNames[kNumRenderStages];

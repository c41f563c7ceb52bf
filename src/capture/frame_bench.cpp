/*
 * Stores per-frame times in buffers sized once and turns them into a table of statistics.
 * StartFrameBench must come first; AddBenchFrame then writes the frame time, stage times and scene
 * at one shared index. PrintBenchReport copies the times of each series and scope into a scratch
 * buffer, which SummarizeTimes sorts. The stored arrays are never sorted, so their entries stay
 * aligned with the scene tags.
 */
#include "capture/frame_bench.h"

#include <algorithm>

const char* const kBenchColumnsText =
    "Times in milliseconds: the mean, median, 99th percentile and worst of a whole frame or\n"
    "of one stage of it, over the frames in which that stage ran; per_s = 1000 / mean_ms.\n";

// Indexed by the same stage number as stage_ns, so the order here decides which times each name
// labels.
const char* const kStageSeriesNames[kNumRenderStages] = {
    "transform_lighting",
    "rasterization",
    "blur",
    "text",
};

void StartFrameBench(FrameBench* bench, int32_t capacity) {
    // A negative capacity would turn into a huge size_t in the cast below. With 0, each frame only
    // raises overflow.
    bench->capacity = std::max(capacity, 0);
    bench->count = 0;
    bench->overflow = 0;
    const auto n = static_cast<size_t>(bench->capacity);
    bench->frame_ns.assign(n, 0);
    for (std::vector<int64_t>& times : bench->stage_ns) times.assign(n, 0);
    bench->scene.assign(n, BenchScene::kNone);
}

void AddBenchFrame(FrameBench* bench, int64_t frame_ns, const int64_t stage_ns[kNumRenderStages],
                   BenchScene scene) {
    if (bench->count >= bench->capacity) {
        bench->overflow += 1;
        return;
    }
    const auto i = static_cast<size_t>(bench->count);
    bench->frame_ns[i] = frame_ns;
    for (int32_t s = 0; s < kNumRenderStages; ++s) bench->stage_ns[s][i] = stage_ns[s];
    bench->scene[i] = scene;
    bench->count += 1;
}

TimeSummary SummarizeTimes(int64_t* ns, int32_t count) {
    TimeSummary summary;
    // The all-zero summary has frames = 0, which PrintBenchReport takes as a row to leave out.
    if (count <= 0) return summary;
    std::sort(ns, ns + count);
    constexpr double kMsPerNs = 1e-6;
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += static_cast<double>(ns[i]);
    summary.frames = count;
    summary.mean_ms = sum / count * kMsPerNs;
    // For 5 times half is 2, the middle one; for 4 it is also 2, and ns[1] and ns[2] are averaged.
    const int32_t half = count / 2;
    summary.median_ms =
        count % 2 != 0
            ? static_cast<double>(ns[half]) * kMsPerNs
            : (static_cast<double>(ns[half - 1]) + static_cast<double>(ns[half])) * 0.5 * kMsPerNs;
    // ceil(0.99 n) in integers, as a 1-based rank.
    const int64_t rank = (static_cast<int64_t>(count) * 99 + 99) / 100;
    // For 200 times the rank is 19899 / 100 = 198, so ns[197]; for 50 it is 5049 / 100 = 50, the
    // worst time. A count of at least 1 gives a rank from 1 to count, so the index stays in range.
    summary.p99_ms = static_cast<double>(ns[rank - 1]) * kMsPerNs;
    summary.worst_ms = static_cast<double>(ns[count - 1]) * kMsPerNs;
    summary.per_second = summary.mean_ms > 0 ? 1000.0 / summary.mean_ms : 0.0;
    return summary;
}

namespace {

struct Scope {
    const char* name;
    bool (*contains)(BenchScene scene);
};

// Frames tagged kNone appear only under "all", which can therefore count more than the two scenes
// together.
const Scope kScopes[] = {
    {"scene_A", [](BenchScene s) { return s == BenchScene::kSceneA; }},
    {"scene_B", [](BenchScene s) { return s == BenchScene::kSceneB; }},
    {"all", [](BenchScene) { return true; }},
};

void PrintRow(std::FILE* out, const char* series, const char* scope, const TimeSummary& t) {
    std::fprintf(out, "%-20s %-8s %7d %9.3f %9.3f %9.3f %9.3f %9.1f\n", series, scope, t.frames,
                 t.mean_ms, t.median_ms, t.p99_ms, t.worst_ms, t.per_second);
}

// Summarises one series over one scope; `scratch` has room for every frame. A
// stage counts only the frames in which it ran (a time above 0).
TimeSummary SummarizeScope(const FrameBench& bench, const std::vector<int64_t>& times,
                           const Scope& scope, bool ran_only, std::vector<int64_t>* scratch) {
    int32_t n = 0;
    for (int32_t i = 0; i < bench.count; ++i) {
        if (ran_only && times[static_cast<size_t>(i)] <= 0) continue;
        if (scope.contains(bench.scene[static_cast<size_t>(i)])) {
            (*scratch)[static_cast<size_t>(n++)] = times[static_cast<size_t>(i)];
        }
    }
    return SummarizeTimes(scratch->data(), n);
}

}  // namespace

void PrintBenchReport(const FrameBench& bench, const char* title, std::FILE* out) {
    std::fprintf(out, "%s\n", title);
    if (bench.overflow > 0) {
        std::fprintf(out, "(only the first %d frames are measured; %lld more ran)\n", bench.count,
                     static_cast<long long>(bench.overflow));
    }
    std::fprintf(out, "%s", kBenchColumnsText);
    std::fprintf(out, "%-20s %-8s %7s %9s %9s %9s %9s %9s\n", "series", "scope", "frames",
                 "mean_ms", "median_ms", "p99_ms", "worst_ms", "per_s");
    // One buffer serves all rows: each summary refills it from the start, so the order left by the
    // previous sort does not matter.
    std::vector<int64_t> scratch(static_cast<size_t>(bench.count));
    const auto print_series = [&](const char* series, const std::vector<int64_t>& times,
                                  bool ran_only) {
        for (const Scope& scope : kScopes) {
            const TimeSummary t = SummarizeScope(bench, times, scope, ran_only, &scratch);
            if (t.frames > 0) PrintRow(out, series, scope.name, t);
        }
    };
    // Whole frames count even at time 0. Stages pass true below, so stage times of 4 ms and 0
    // average to 4 ms over one frame, not 2 ms over two.
    print_series("frame", bench.frame_ns, false);
    for (int32_t s = 0; s < kNumRenderStages; ++s) {
        print_series(kStageSeriesNames[s], bench.stage_ns[s], true);
    }
}

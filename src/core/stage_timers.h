// Time spent per pipeline stage within one frame, for the -bench run. The
// scenes time a stage with a StageMark over its scope; while the timers are
// off (every other run) a mark costs one test of a bool at each end and reads
// no clock.
#pragma once

#include <time.h>

#include <cstdint>

enum class RenderStage : int32_t {
    kTransformLighting,  // camera step, culling, world transforms, the list pipeline
    kRasterization,      // depth clear and the render list into the frame buffer
    kBlur,
    kText,
};
inline constexpr int32_t kNumRenderStages = 4;

struct StageTimers {
    bool on = false;
    // Nanoseconds per stage in the current frame; whoever reads them clears them.
    int64_t frame_ns[kNumRenderStages] = {};
};

inline StageTimers stage_timers;

// CLOCK_MONOTONIC in nanoseconds.
inline int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The start of a stage: the clock when the timers are on, else 0.
inline int64_t StartStage() { return stage_timers.on ? MonotonicNs() : 0; }

inline void EndStage(RenderStage stage, int64_t start_ns) {
    if (stage_timers.on) {
        stage_timers.frame_ns[static_cast<int32_t>(stage)] += MonotonicNs() - start_ns;
    }
}

inline void ClearStageTimes() {
    for (int64_t& ns : stage_timers.frame_ns) ns = 0;
}

// Times its own scope as one stage: the stage starts where the mark is made and
// ends where it goes out of scope.
class StageMark {
public:
    explicit StageMark(RenderStage stage) : stage_(stage), start_ns_(StartStage()) {}
    ~StageMark() { EndStage(stage_, start_ns_); }
    StageMark(const StageMark&) = delete;
    StageMark& operator=(const StageMark&) = delete;

private:
    RenderStage stage_;
    int64_t start_ns_;
};

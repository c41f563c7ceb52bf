// The blur beside a plain copy of the same frame buffer (memcpy into a second
// buffer of the same size), at the two resolutions the figures use, on each
// engine path. Report ratios of the medians of one run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/engine_path.h"
#include "demo/blur.h"

namespace {

struct Frame {
    int32_t width, height;
    std::vector<uint16_t> pixels, copy;

    Frame(int32_t w, int32_t h)
        : width(w), height(h), pixels(static_cast<size_t>(w * h)), copy(pixels.size()) {
        uint32_t seed = 4242u;
        for (uint16_t& p : pixels) {
            seed = seed * 1664525u + 1013904223u;
            p = static_cast<uint16_t>(seed >> 16);
        }
    }
};

void PlainCopy(benchmark::State& state) {
    Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        std::memcpy(frame.copy.data(), frame.pixels.data(), frame.pixels.size() * 2);
        benchmark::ClobberMemory();
    }
}

void Blur(benchmark::State& state, EngineChoice choice) {
    if (choice.isa == VectorIsa::kAvx2 && DetectVectorIsa() != VectorIsa::kAvx2) {
        state.SkipWithError("no AVX2 on this CPU");
        return;
    }
    Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const EngineChoice saved = engine_choice;
    engine_choice = choice;
    for (auto _ : state) {
        BlurPixels(frame.pixels.data(), frame.width * 2, frame.width, frame.height);
        benchmark::ClobberMemory();
    }
    engine_choice = saved;
}

void Resolutions(benchmark::internal::Benchmark* b) {
    b->Args({640, 480})->Args({1280, 800})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PlainCopy)->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, scalar, EngineChoice{EnginePath::kScalar, VectorIsa::kNone})
    ->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, sse2, EngineChoice{EnginePath::kFast, VectorIsa::kSse2})
    ->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, avx2, EngineChoice{EnginePath::kFast, VectorIsa::kAvx2})
    ->Apply(Resolutions);

}  // namespace

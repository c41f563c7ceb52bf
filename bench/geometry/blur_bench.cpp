// The blur beside a plain copy of the same frame buffer (memcpy into a second
// buffer of the same size), at the two resolutions the figures use, on each
// engine path; and the default path's blur on 1, 2, 4 and 8 threads at
// 1280x800 and 3840x2160. Report ratios of the medians of one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "core/engine_path.h"
#include "core/thread_pool.h"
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

// Rewrites the frame in 256 x 64 tiles taken by the pool's threads, as the
// tiled drawing leaves it: lines spread over the cores' caches.
struct TileWrite {
    Frame* frame;
    std::atomic<int32_t> next{0};
    void operator()(int32_t /*worker*/) {
        const int32_t columns = (frame->width + 255) / 256, rows = (frame->height + 63) / 64;
        for (int32_t t = next.fetch_add(1); t < columns * rows; t = next.fetch_add(1)) {
            const int32_t x0 = t % columns * 256, y0 = t / columns * 64;
            for (int32_t y = y0; y < std::min(y0 + 64, frame->height); ++y) {
                uint16_t* row = frame->pixels.data() + static_cast<size_t>(y * frame->width);
                for (int32_t x = x0; x < std::min(x0 + 256, frame->width); ++x) row[x] ^= 0x0821;
            }
        }
    }
};

// What follows the tiles on state.range(2) threads (the caller one of them):
// nothing, the serial blur or the banded one, on the best instruction set.
enum class AfterTiles { kNothing, kSerialBlur, kBandedBlur };

void BlurAfterTiles(benchmark::State& state, AfterTiles after) {
    Frame frame(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const EngineChoice saved = engine_choice;
    engine_choice = EngineChoice{EnginePath::kFast, DetectVectorIsa()};
    ThreadPool pool;
    StartThreadPool(&pool, static_cast<int32_t>(state.range(2)));
    static BlurBands bands;
    for (auto _ : state) {
        TileWrite tiles{&frame};
        RunOnPool(&pool, tiles);
        if (after == AfterTiles::kSerialBlur) {
            BlurPixels(frame.pixels.data(), frame.width * 2, frame.width, frame.height);
        } else if (after == AfterTiles::kBandedBlur) {
            BlurPixelsOnPool(frame.pixels.data(), frame.width * 2, frame.width, frame.height, &pool,
                             &bands);
        }
        benchmark::ClobberMemory();
    }
    engine_choice = saved;
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    for (const int64_t threads : {1, 2, 4, 8}) {
        b->Args({1280, 800, threads})->Args({3840, 2160, threads});
    }
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(PlainCopy)->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, scalar, EngineChoice{EnginePath::kScalar, VectorIsa::kNone})
    ->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, sse2, EngineChoice{EnginePath::kFast, VectorIsa::kSse2})
    ->Apply(Resolutions);
BENCHMARK_CAPTURE(Blur, avx2, EngineChoice{EnginePath::kFast, VectorIsa::kAvx2})
    ->Apply(Resolutions);
BENCHMARK_CAPTURE(BlurAfterTiles, tiles_only, AfterTiles::kNothing)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BlurAfterTiles, serial, AfterTiles::kSerialBlur)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BlurAfterTiles, banded, AfterTiles::kBandedBlur)->Apply(ThreadCounts);

}  // namespace

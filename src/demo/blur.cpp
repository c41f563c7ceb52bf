#include "demo/blur.h"

#include <algorithm>
#include <cstddef>
#include <thread>

#include "core/engine_path.h"
#include "core/settings.h"
#include "core/thread_pool.h"
#include "demo/blur_kernel.h"
#include "demo/demo_state.h"
#include "display/display.h"

namespace {

using BlurRowFn = void (*)(uint16_t* row, const uint16_t* above, const uint16_t* below,
                           int32_t first, int32_t last);

// The row kernel the engine path chooses.
BlurRowFn ChosenBlurRow() {
    if (!UseFastPath()) return BlurRowScalar;
#if defined(KESTREL_BUILD_AVX2)
    if (engine_choice.isa == VectorIsa::kAvx2) return BlurRowAvx2;
#endif
#if defined(KESTREL_HAVE_LANES16)
    return BlurRowLanes<U16x8>;
#else
    return BlurRowScalar;
#endif
}

// Two bands a thread: the bands right of the top row start only as far down
// as the band to their left has come, and narrower bands shorten that wait
// (each row of a band costs a few lines from another core as well).
constexpr int32_t kBandsPerThread = 2;
// At most this many threads blur: more bands cost more than they share (at
// 3840x2160 eight threads were slower than four here), and every band is one
// more that a thread losing its core can hold up.
constexpr int32_t kMaxBlurThreads = 4;
static_assert(kBandsPerThread * kMaxBlurThreads <= kMaxBlurBands);
// A band that has caught up with its left neighbour lets it get this many
// rows ahead before it goes on: right behind it, every row would wait for
// lines the other core has only just written.
constexpr int32_t kSlackRows = 32;
// A band tells its progress every eight rows (and at its end), so that the
// neighbour reading it takes the line away seldom.
constexpr int32_t kProgressMask = 7;
// How far down a band asks for its rows ahead of time: they are short
// streams a pitch apart, which the hardware prefetchers do not see coming.
constexpr int32_t kPrefetchRows = 4;
constexpr int32_t kLinePixels = 32;  // 64-byte cache lines

// Equal widths of u = x + 2y over the blurred area: u from 4 (x = 2, y = 1)
// to width - 4 + 2 (height - 3).
void ChooseBands(BlurBands* bands, int32_t width, int32_t height, int32_t threads) {
    bands->width = width;
    bands->height = height;
    bands->threads = threads;
    const int32_t u_first = 4, u_end = width + 2 * height - 9;
    // Band s + 1 reads u - 4 of band s and no further: every band at least 4 wide.
    const int32_t count =
        std::clamp(threads * kBandsPerThread, 1, std::max(1, (u_end - u_first) / 4));
    bands->count = count;
    for (int32_t s = 0; s <= count; ++s) {
        bands->edges[s] =
            u_first + static_cast<int32_t>(static_cast<int64_t>(u_end - u_first) * s / count);
    }
}

struct BlurBandJob {
    uint16_t* pixels;
    int32_t stride;  // pixels a row
    int32_t width, height;
    BlurRowFn row_fn;
    BlurBands* bands;
};

inline void PrefetchForWrite(const uint16_t* p) {
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*p));  // a plain prefetch would leave the line shared
#else
    __builtin_prefetch(p, 1);
#endif
}

// Waits until band s - 1 has finished row y - 1, and then until it is
// kSlackRows further or done. ready: what it last said.
void WaitForLeftBand(const BlurBands* bands, int32_t s, int32_t y, int32_t height, int32_t* ready) {
    const int32_t goal = y - 1 + kSlackRows;
    for (int32_t spins = 0; *ready < goal && *ready < height; ++spins) {
        if (spins < 4000) {
            for (int i = 0; i < 16; ++i) SpinPause();
        } else {
            std::this_thread::yield();  // its thread has lost its core: give one back
        }
        *ready = bands->done[s - 1].row.load(std::memory_order_acquire);
    }
}

void BlurBand(const BlurBandJob& job, int32_t s) {
    BlurBands* bands = job.bands;
    const int32_t u0 = bands->edges[s], u1 = bands->edges[s + 1];
    const int32_t last_x = job.width - 4;
    // The rows with pixels in the band: 2 <= x <= width - 4 and u0 <= x + 2y < u1.
    const int32_t y_first = std::max(1, (u0 - last_x + 1) / 2);
    const int32_t y_last = std::min(job.height - 3, (u1 - 3) / 2);
    std::atomic<int32_t>& done = bands->done[s].row;
    done.store(y_first - 1, std::memory_order_release);  // nothing of it lies above
    int32_t ready = s == 0 ? job.height : bands->done[s - 1].row.load(std::memory_order_acquire);
    for (int32_t y = y_first; y <= y_last; ++y) {
        if (ready < y - 1) WaitForLeftBand(bands, s, y, job.height, &ready);
        if (const int32_t ahead = y + kPrefetchRows; ahead <= y_last + 1) {
            // Every pixel of that row the band reads or writes.
            const uint16_t* next = job.pixels + static_cast<ptrdiff_t>(ahead) * job.stride;
            const int32_t from = std::max(0, u0 - 2 * ahead - 4);
            const int32_t to = std::min(job.width - 1, u1 + 3 - 2 * ahead);
            for (int32_t x = from & -kLinePixels; x <= to; x += kLinePixels) {
                PrefetchForWrite(next + x);
            }
        }
        uint16_t* row = job.pixels + static_cast<ptrdiff_t>(y) * job.stride;
        job.row_fn(row, row - job.stride, row + job.stride, std::max(2, u0 - 2 * y),
                   std::min(last_x, u1 - 1 - 2 * y));
        if ((y & kProgressMask) == 0) done.store(y, std::memory_order_release);
    }
    done.store(job.height, std::memory_order_release);
}

// Each thread takes the next band until none is left. A band waits only for
// the one before it, which a thread already holds: whoever takes part, the
// bands get done, and the calling thread alone does them all.
void RunBlurBands(void* data, int32_t worker) {
    if (worker >= kMaxBlurThreads) return;
    const BlurBandJob& job = *static_cast<const BlurBandJob*>(data);
    for (;;) {
        const int32_t s = job.bands->next_band.fetch_add(1, std::memory_order_relaxed);
        if (s >= job.bands->count) return;
        BlurBand(job, s);
    }
}

}  // namespace

void BlurPixelsScalar(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    if (!pixels) return;
    // In place and in this order: the upper neighbours already hold this
    // pass's values, the lower ones not yet, so the smear runs downward.
    BlurRows<BlurRowScalar>(pixels, pitch, width, height);
}

void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height) {
    if (!pixels) return;
    if (!UseFastPath()) {
        BlurPixelsScalar(pixels, pitch, width, height);
        return;
    }
#if defined(KESTREL_BUILD_AVX2)
    if (engine_choice.isa == VectorIsa::kAvx2) {
        BlurPixelsAvx2(pixels, pitch, width, height);
        return;
    }
#endif
#if defined(KESTREL_HAVE_LANES16)
    BlurRows<BlurRowLanes<U16x8>>(pixels, pitch, width, height);
#else
    BlurPixelsScalar(pixels, pitch, width, height);
#endif
}

void BlurPixelsOnPool(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                      ThreadPool* pool, BlurBands* bands) {
    if (!pixels || width < 6 || height < 4) return;
    const int32_t threads = std::min(pool->threads, kMaxBlurThreads);
    if (bands->width != width || bands->height != height || bands->threads != threads) {
        ChooseBands(bands, width, height, threads);
    }
    // The pool's start of the step orders these stores before every thread's loads.
    bands->next_band.store(0, std::memory_order_relaxed);
    for (int32_t s = 0; s < bands->count; ++s) {
        bands->done[s].row.store(0, std::memory_order_relaxed);
    }
    BlurBandJob job{pixels, pitch / 2, width, height, ChosenBlurRow(), bands};
    RunOnPool(pool, RunBlurBands, &job);
}

void BlurFrame() {
    const int32_t width = app_settings.screen_width, height = app_settings.screen_height;
    if (UseFastPath() && demo_threads.threads > 1 && width * height >= kBlurOnPoolPixels) {
        BlurPixelsOnPool(frame_buffer.pixels, frame_buffer.pitch, width, height, &demo_threads,
                         &demo_blur_bands);
        return;
    }
    BlurPixels(frame_buffer.pixels, frame_buffer.pitch, width, height);
}

// The full-screen in-place blur of scene B.
#pragma once

#include <atomic>
#include <cstdint>

struct ThreadPool;

// Smears the picture downward in place: every pixel inside the borders becomes
// the per-channel mean of the four pixels two columns left and right, one row
// above and below. Rows 0, height - 2 and height - 1 and columns 0, 1,
// width - 3, width - 2 and width - 1 are left alone. pitch in bytes. Runs the
// vector form unless the engine path is the scalar one.
void BlurPixels(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// The reference: one pixel at a time.
void BlurPixelsScalar(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// Sixteen pixels a step; only in builds with KESTREL_BUILD_AVX2 and only on CPUs with AVX2.
void BlurPixelsAvx2(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height);
// Columns first to last (inclusive) of one row, sixteen pixels a step; the same
// build and CPU conditions.
void BlurRowAvx2(uint16_t* row, const uint16_t* above, const uint16_t* below, int32_t first,
                 int32_t last);

// The blur shared out among threads. In skewed columns u = x + 2y, pixel
// (x, y) reads the blurred (u - 4, y - 1) and (u, y - 1) and the unblurred
// (u, y + 1) and (u + 4, y + 1), which the pixels of row y + 1 at u and u + 4
// overwrite: every pixel waits only for pixels at the same or a smaller u one
// row up. So the picture is cut into bands of u (slanted strips, two columns
// further left on each row down), and a band may blur row y once the band to
// its left has finished row y - 1. Threads take bands in order, each walking
// its band top to bottom a little behind its left neighbour; a band only ever
// waits for one taken before it, so any number of threads finishes, one
// thread alone included. Made once; each blur starts it over.
inline constexpr int32_t kMaxBlurBands = 8;

struct BlurBands {
    // The size and thread count the edges were chosen for.
    int32_t width = 0, height = 0, threads = 0;
    int32_t count = 0;                      // bands
    int32_t edges[kMaxBlurBands + 1] = {};  // band s: edges[s] <= u < edges[s + 1]
    std::atomic<int32_t> next_band{0};      // the next band a thread takes
    // A row each band has finished (every eighth, then height at its end),
    // one cache line each: its right neighbour reads it while it writes.
    struct alignas(64) Progress {
        std::atomic<int32_t> row{0};
    };
    Progress done[kMaxBlurBands];
};

// The banded blur of the picture on up to four of the pool's threads; the
// same bytes as BlurPixels for every thread count.
void BlurPixelsOnPool(uint16_t* pixels, int32_t pitch, int32_t width, int32_t height,
                      ThreadPool* pool, BlurBands* bands);

// From this many pixels up (2560x1440), BlurFrame runs on the demo's pool
// (fast path, more than one thread). Below it the bands' cost, lines taken
// from other cores on every row of every band and a band stalled when its
// thread loses its core, outweighs what the threads share.
inline constexpr int32_t kBlurOnPoolPixels = 2560 * 1440;

// The blur on the locked back buffer at the screen size; nothing while
// unlocked.
void BlurFrame();

/*
 * Runs one job at a time on the caller and on sleeping or spinning workers. RunOnPool fills in the
 * job, opens it and raises the generation; workers see the new number, join through the active
 * count and leave again. The caller closes the job after its own call and waits for that count to
 * reach zero. Start, stop and run share this state without a lock, so they must come from one
 * thread at a time.
 */
#include "core/thread_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KESTREL_NO_THREADS 1
#endif

namespace {

#if !defined(KESTREL_NO_THREADS)
// The float control word without the sticky exception flags.
uint32_t FloatControl() {
#if defined(__SSE__)
    return _mm_getcsr() & ~0x3Fu;
#else
    return 0;
#endif
}

void SetFloatControl(uint32_t control) {
#if defined(__SSE__)
    // The worker keeps its own exception flags; only the control bits are taken over.
    _mm_setcsr(control | (_mm_getcsr() & 0x3Fu));
#else
    (void)control;
#endif
}

// seen: the generation when the worker was started (jobs before it are not its own).
void WorkerLoop(ThreadPool* pool, int32_t index, uint32_t seen) {
    for (;;) {
        uint32_t now = pool->generation.load(std::memory_order_acquire);
        for (int i = 0; now == seen && i < kPoolSpinRounds; ++i) {
            SpinPause();
            now = pool->generation.load(std::memory_order_acquire);
        }
        while (now == seen) {
            pool->generation.wait(seen, std::memory_order_acquire);
            now = pool->generation.load(std::memory_order_acquire);
        }
        seen = now;
        // StopThreadPool sets the flag before it raises the generation, so a worker woken for the
        // stop finds it here and touches no job.
        if (pool->stopping.load(std::memory_order_acquire)) return;
        // Join, then make sure the job is still open: either the caller sees
        // this worker active before it returns, or the worker sees the job
        // closed and leaves it alone (both sequentially consistent).
        pool->active.fetch_add(1);
        if (pool->open_job.load() == now) {
            if (FloatControl() != pool->job_float_mode) SetFloatControl(pool->job_float_mode);
            pool->job_fn(pool->job_data, index);
        }
        // Only the last worker to leave wakes the caller, which waits for zero.
        if (pool->active.fetch_sub(1) == 1) pool->active.notify_all();
    }
}
#endif

}  // namespace

int32_t AvailableCores() {
#if defined(KESTREL_NO_THREADS)
    return 1;
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int32_t>(std::thread::hardware_concurrency()), 1);
#else
    return std::max(static_cast<int32_t>(std::thread::hardware_concurrency()), 1);
#endif
}

void StartThreadPool(ThreadPool* pool, int32_t threads) {
    StopThreadPool(pool);
#if defined(KESTREL_NO_THREADS)
    (void)threads;
    pool->threads = 1;
#else
    // A request for 0 gives 1 thread and no workers; 100 gives 64, so 63 workers.
    pool->threads = std::clamp(threads, 1, kMaxPoolThreads);
    pool->stopping.store(false);
    pool->workers.reserve(static_cast<size_t>(pool->threads - 1));
    // Read before any worker exists, so a job posted while a thread is still starting counts as
    // new to it.
    const uint32_t generation = pool->generation.load();
    for (int32_t i = 1; i < pool->threads; ++i) {
        pool->workers.emplace_back(WorkerLoop, pool, i, generation);
    }
#endif
}

ThreadPool::~ThreadPool() { StopThreadPool(this); }

void StopThreadPool(ThreadPool* pool) {
#if !defined(KESTREL_NO_THREADS)
    if (!pool->workers.empty()) {
        pool->stopping.store(true, std::memory_order_release);
        pool->generation.fetch_add(1, std::memory_order_acq_rel);
        pool->generation.notify_all();
        for (std::thread& worker : pool->workers) worker.join();
        pool->workers.clear();
    }
#endif
    pool->stopping.store(false);
    pool->threads = 1;
}

void RunOnPool(ThreadPool* pool, void (*fn)(void* data, int32_t worker), void* data) {
#if defined(KESTREL_NO_THREADS)
    (void)pool;
    fn(data, 0);
#else
    if (pool->workers.empty()) {
        fn(data, 0);
        return;
    }
    // These fields are plain memory: they must be written before the release store to generation,
    // which publishes them to the workers.
    pool->job_fn = fn;
    pool->job_data = data;
    pool->job_float_mode = FloatControl();
    uint32_t job = pool->generation.load(std::memory_order_relaxed) + 1;
    // After generation 0xFFFFFFFF the sum wraps to 0, and the job is numbered 1.
    if (job == 0) job = 1;  // 0 means no open job
    // Opened before the generation is raised, or a quick worker would find the job closed and skip
    // it.
    pool->open_job.store(job);
    pool->generation.store(job, std::memory_order_release);
    pool->generation.notify_all();
    fn(data, 0);
    // From here no worker can start the job, but those already in it still use data, so the return
    // waits for them.
    pool->open_job.store(0);
    for (int i = 0; i < kPoolSpinRounds && pool->active.load() != 0; ++i) SpinPause();
    for (int32_t left = pool->active.load(); left != 0; left = pool->active.load()) {
        pool->active.wait(left);
    }
#endif
}

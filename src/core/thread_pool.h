// A fixed set of worker threads, started once at start-up and kept until the
// end: a parallel step hands the threads of the pool (the calling one
// included) the same job, which shares its work out itself through a counter
// of items (tiles, parts of a list), so that it does not matter how many
// threads take part. A worker that is not running when the step starts (the
// machine is busy) and joins only after the caller has finished its own call
// stays out of it, so a step never waits for a thread that has done nothing.
// Nothing is allocated or created per step.
//
// The browser build has no threads: its pool is always the calling thread
// alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

inline constexpr int32_t kMaxPoolThreads = 64;

struct ThreadPool {
    int32_t threads = 1;  // the calling thread and threads - 1 workers
    std::vector<std::thread> workers;
    // The current job: fn(data, worker index), the caller being worker 0.
    void (*job_fn)(void* data, int32_t worker) = nullptr;
    void* job_data = nullptr;
    uint32_t job_float_mode = 0;          // the caller's float control word, taken by every worker
    std::atomic<uint32_t> generation{0};  // raised to start a job
    std::atomic<uint32_t> open_job{0};    // the generation workers may still join; 0: none
    std::atomic<int32_t> active{0};       // workers between joining and leaving a job
    std::atomic<bool> stopping{false};

    ThreadPool() = default;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();  // stops the workers
};

// How long a thread spins on a flag before it sleeps or yields (about half a
// millisecond here): the steps of one frame follow each other within a
// fraction of a millisecond, and waking a sleeping thread costs tens of
// microseconds.
inline constexpr int kPoolSpinRounds = 20000;

// A hint to the core inside a spin-wait loop.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The cores this process may run on (its affinity mask), at least 1; 1 where
// the platform has no threads.
int32_t AvailableCores();

// Starts threads - 1 workers (threads limited to 1..kMaxPoolThreads; always 1
// without threads). A pool that runs already is stopped first.
void StartThreadPool(ThreadPool* pool, int32_t threads);
// Ends and joins the workers; the pool is then the calling thread alone.
void StopThreadPool(ThreadPool* pool);

// Runs fn(data, worker) on the caller (worker 0) and on each worker that joins
// before the caller's own call has returned, at most once each, and returns
// when every call has returned. fn must share out its work itself, so that
// the calls together do all of it whoever takes part. Every worker runs it in
// the caller's float mode (rounding, flush to zero). Not reentrant.
void RunOnPool(ThreadPool* pool, void (*fn)(void* data, int32_t worker), void* data);

// RunOnPool for a callable f(int32_t worker), kept by reference.
template <class F>
void RunOnPool(ThreadPool* pool, F& f) {
    RunOnPool(
        pool, [](void* data, int32_t worker) { (*static_cast<F*>(data))(worker); },
        static_cast<void*>(&f));
}

// What a step of the thread pool costs beside the work it shares out: an
// empty step (each thread finds nothing left to take), and a step of 64 small
// items taken from a counter, at 1, 2, 4 and 8 threads. Pin the run to as many
// cores as threads (taskset) and compare the steps of one run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

#include "core/thread_pool.h"

namespace {

struct Items {
    std::atomic<int32_t> next{0};
    int32_t count = 0;
    std::atomic<uint32_t> sum{0};
};

void TakeItems(void* data, int32_t /*worker*/) {
    auto* items = static_cast<Items*>(data);
    if (items->count < 0) return;  // the pool's own hand-off alone
    uint32_t sum = 0;
    for (int32_t k = items->next.fetch_add(1); k < items->count; k = items->next.fetch_add(1)) {
        // About a microsecond of arithmetic per item.
        uint32_t x = static_cast<uint32_t>(k) + 1;
        for (int i = 0; i < 500; ++i) x = x * 1664525u + 1013904223u;
        sum += x;
    }
    items->sum.fetch_add(sum, std::memory_order_relaxed);
}

void PoolStep(benchmark::State& state) {
    ThreadPool pool;
    StartThreadPool(&pool, static_cast<int32_t>(state.range(0)));
    Items items;
    items.count = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
        items.next.store(0);
        RunOnPool(&pool, TakeItems, &items);
    }
    benchmark::DoNotOptimize(items.sum.load());
    state.counters["threads"] = pool.threads;
}

BENCHMARK(PoolStep)->ArgsProduct({{1, 2, 4, 8}, {-1, 0, 64}})->UseRealTime();

}  // namespace

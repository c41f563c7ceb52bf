#!/usr/bin/env bash
# ThreadSanitizer over the code that runs on several threads at once: a
# clang-14 build of just the concurrent tests (raster contexts on two threads,
# the tiles and the blur on a pool) and the pipeline tests (the batched
# transform and lighting on a pool), and one run of each. Any report fails.
# The build directory is KESTREL_TSAN_BUILD (default build-tsan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTREL_TSAN_BUILD:-$root/build-tsan}"
"$root/scripts/build.sh" "$build" clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_TSAN=ON \
    -DKESTREL_WERROR=ON -DKESTREL_DATA=OFF -DKESTREL_BENCH=OFF -- concurrent_tests pipeline_tests
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
"$build/bin/concurrent_tests" --gtest_brief=1
"$build/bin/pipeline_tests" --gtest_brief=1

#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan), replays every committed
# seed of each target once, then fuzzes each target for SECONDS:
#   scripts/fuzz.sh [SECONDS]       default 30 per target
# as many targets at once as the cores hold FUZZ_JOBS processes each.
# FUZZ_JOBS sets the parallel processes per target (default 2);
# KESTREL_FUZZ_BUILD the build directory (default build-fuzz).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
jobs="${FUZZ_JOBS:-2}"
build="${KESTREL_FUZZ_BUILD:-$root/build-fuzz}"
export KESTREL_FUZZ_BUILD="$build"
targets=(bmp font cob track placement raster)

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_FUZZ=ON -DKESTREL_SANITIZE=ON \
    -DKESTREL_TESTS=OFF -DKESTREL_BENCH=OFF -DKESTREL_DATA=OFF >/dev/null
fi
ninja -C "$build" -j "${NINJA_JOBS:-$(nproc)}" "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

for target in "${targets[@]}"; do
  # Replay: each seed on its own, whole (no length cap), as a regression test.
  # Font sheets are BMP files: the font target replays the BMP seeds too.
  seeds=("$root/fuzz/corpus/$target")
  [ "$target" = font ] && seeds+=("$root/fuzz/corpus/bmp")
  echo "== replay fuzz_$target ($(find "${seeds[@]}" -type f | wc -l) seeds)"
  mkdir -p "$scratch/replay/data/texture"
  cp "$root"/fuzz/corpus/bmp/*.bmp "$scratch/replay/data/texture/"
  (cd "$scratch/replay" &&
    find "${seeds[@]}" -type f -print0 |
    xargs -0 "$build/bin/fuzz_$target" -runs=1 >"$scratch/replay-$target.log" 2>&1) || {
    tail -n 40 "$scratch/replay-$target.log" >&2
    echo "fuzz.sh: a seed of fuzz_$target fails" >&2
    exit 1
  }
done

# Each campaign takes its time whatever the machine: where the cores allow it,
# several targets fuzz at once ($jobs processes each), else one after another.
at_once=$(( $(nproc) / jobs ))
[ "$at_once" -ge 1 ] || at_once=1
failed=()
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
  batch=("${targets[@]:first:at_once}")
  pids=()
  for target in "${batch[@]}"; do
    echo "== fuzz fuzz_$target for ${seconds}s, $jobs jobs"
    "$root/fuzz/run.sh" "$target" "$seconds" "$jobs" "$scratch/$target" >"$scratch/$target.out" 2>&1 &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    target="${batch[$i]}"
    if wait "${pids[$i]}"; then
      cat "$scratch/$target.out"
      continue
    fi
    failed+=("$target")
    {
      cat "$scratch/$target.out"
      tail -n 60 "$scratch/$target/fuzz.log"
      for f in "$scratch/$target"/findings/*; do
        if [ -f "$f" ]; then echo "--- $f (base64)"; base64 "$f" | head -c 4000; echo; fi
      done
    } >&2
  done
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz.sh: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: all targets clean"

#!/usr/bin/env bash
# ASan + UBSan over everything: builds with clang and KESTREL_SANITIZE, runs
# the whole test suite, then the complete demo headless at each of the seven
# resolutions. Any sanitizer report fails the run.
#   scripts/sanitize.sh
# KESTREL_SANITIZE_BUILD names the build directory (default build-sanitize);
# SANITIZE_JOBS the parallel demo runs and test processes (default nproc).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTREL_SANITIZE_BUILD:-$root/build-sanitize}"
jobs="${SANITIZE_JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  # clang: its -fsanitize=undefined also checks float-to-integer overflow,
  # which is how a rasterizer meets a face far off the screen.
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF >/dev/null
fi
ninja -C "$build" -j "${NINJA_JOBS:-$jobs}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The loaders' own refusals are expected output; sanitizer reports are not.
report_pattern='runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: UndefinedBehaviorSanitizer'

echo "== tests under ASan and UBSan"
log="$build/sanitize-tests.log"
if ! ctest --test-dir "$build" -j "$jobs" --output-on-failure >"$log" 2>&1; then
  grep -E -A30 "$report_pattern|Failed|FAILED" "$log" | head -n 200 >&2
  echo "sanitize.sh: tests failed under the sanitizers (log $log)" >&2
  exit 1
fi
tail -n 3 "$log"

echo "== complete demo, headless, every resolution"
resolutions=(320x240 400x300 512x384 640x480 800x600 1024x768 1280x800)
mkdir -p "$build/sanitize-runs"
run_one() {
  local build="$1" resolution="$2" log="$1/sanitize-runs/$2.log"
  if ! (cd "$build/bin" && ./kestrel -headless -w -ns -resolution="$resolution") >"$log" 2>&1 ||
     grep -E -q "$report_pattern" "$log"; then
    echo "FAIL $resolution (log $log)"
    return 1
  fi
  echo "ok   $resolution"
}
export -f run_one
export report_pattern
if ! printf '%s\n' "${resolutions[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$0" {}' "$build"; then
  for r in "${resolutions[@]}"; do
    grep -E -q "$report_pattern" "$build/sanitize-runs/$r.log" 2>/dev/null &&
      grep -E -A30 "$report_pattern" "$build/sanitize-runs/$r.log" | head -n 60 >&2
  done
  echo "sanitize.sh: the demo failed under the sanitizers" >&2
  exit 1
fi
echo "sanitize.sh: clean"

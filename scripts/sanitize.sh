#!/usr/bin/env bash
# ASan + UBSan over everything: builds with clang and KESTREL_SANITIZE, runs
# the whole test suite, then plays the demo headless at each of the seven
# resolutions, the smallest (320x240) always from start to end, and at the
# largest -size (3840x2160) for 200 frames, and finally once on damaged data.
# Any sanitizer report fails the run.
#   scripts/sanitize.sh [--frames N]
# --frames N stops the runs at the six larger resolutions after N frames (the
# whole demo takes minutes per resolution under the sanitizers). The build
# directory is KESTREL_SANITIZE_BUILD (default build-sanitize); SANITIZE_JOBS
# sets the parallel demo runs and test processes (default nproc), NINJA_JOBS
# the parallel compiles (default SANITIZE_JOBS).
set -euo pipefail

frames_option=""
if [ "${1:-}" = "--frames" ]; then
  frames_option="-frames=${2:?--frames N}"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTREL_SANITIZE_BUILD:-$root/build-sanitize}"
jobs="${SANITIZE_JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  # clang: its -fsanitize=undefined also checks float-to-integer overflow,
  # which is how a rasterizer meets a face far off the screen.
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON -DKESTREL_WERROR=ON >/dev/null
fi
ninja -C "$build" -j "${NINJA_JOBS:-$jobs}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The loaders' own refusals are expected output; sanitizer reports are not.
report_pattern='runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: UndefinedBehaviorSanitizer'

echo "== tests under ASan and UBSan"
log="$build/sanitize-tests.log"
# No leak check in the tests: textures, mip chains and models live for the
# whole process by design, and fixtures drop them (the demo runs below keep
# the check: there everything stays reachable from the process-wide records).
if ! ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --test-dir "$build" -j "$jobs" --output-on-failure >"$log" 2>&1; then
  { grep -E -A30 "$report_pattern|Failed|FAILED" "$log" || true; } | head -n 200 >&2
  echo "sanitize.sh: tests failed under the sanitizers (log $log)" >&2
  exit 1
fi
tail -n 3 "$log"

echo "== the demo headless: whole at 320x240, ${frames_option:-whole} at the other six resolutions, 200 frames at -size=3840x2160"
resolutions=(320x240 400x300 512x384 640x480 800x600 1024x768 1280x800 size=3840x2160)
mkdir -p "$build/sanitize-runs"
run_one() {
  local build="$1" resolution="$2" log="$1/sanitize-runs/$2.log" frames="" start="$SECONDS"
  local size_option="-resolution=$resolution"
  [ "$resolution" = 320x240 ] || frames="$frames_option"
  case "$resolution" in size=*) size_option="-$resolution" frames="-frames=200" ;; esac
  # shellcheck disable=SC2086  # frames is empty or one word
  if ! (cd "$build/bin" && ./kestrel -headless -w -ns "$size_option" $frames) >"$log" 2>&1 ||
     grep -E -q "$report_pattern" "$log"; then
    echo "FAIL $resolution (log $log)"
    return 1
  fi
  echo "ok   $resolution: $(grep '^frames:' "$log") in $((SECONDS - start)) s"
}
export -f run_one
export report_pattern frames_option
if ! printf '%s\n' "${resolutions[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$0" {}' "$build"; then
  for r in "${resolutions[@]}"; do
    if grep -E -q "$report_pattern" "$build/sanitize-runs/$r.log" 2>/dev/null; then
      { grep -E -A30 "$report_pattern" "$build/sanitize-runs/$r.log" || true; } | head -n 60 >&2
    fi
  done
  echo "sanitize.sh: the demo failed under the sanitizers" >&2
  exit 1
fi
echo "== the demo on damaged data, headless"
# Every file the demo reads, damaged the ways the loaders must refuse: models
# cut short, images with a wrong magic or cut short, a track too short to
# follow and one with a number that is not finite, an overfull placement file
# with over-long and missing paths. The demo must run on into scene B.
damaged="$build/sanitize-runs/damaged-data"
rm -rf "$damaged" && cp -r "$build/bin/data" "$damaged"
for f in "$damaged"/3d/*.cob "$damaged"/texture/*.bmp "$damaged"/2d/*.bmp; do
  truncate -s $(( $(stat -c %s "$f") / 2 )) "$f"
done
set -- "$damaged"/texture/*.bmp
printf 'MB' | dd of="$1" conv=notrunc status=none  # wrong magic
# Scene A keeps its track so that scene B starts and meets its broken one.
{ head -n 2 "$build/bin/data/cam/scene2.trk"; printf 'nan, 0, 0;\t1, 2, 3;\t4, 5, 6;\t90;\t0.02;\n'; } \
  > "$damaged/cam/scene2.trk"
{
  printf './data/3d/%0300d.cob 1, 1, 1; 0, 0, 0; 0, 0, 0;\n' 0
  printf './data/3d/missing.cob 1, 1, 1; 0, 0, 0; 0, 0, 0;\n'
  for k in $(seq 1 130); do
    printf './data/3d/stay-01.cob\t%d, 10, 10;\t%d, 0, 0;\t0, %d, 0;\n' "$k" "$((k * 10))" "$k"
  done
} > "$damaged/scene1.po"
log="$build/sanitize-runs/damaged-data.log"
if ! (cd "$build/bin" && ./kestrel -headless -w -ns -resolution=320x240 -frames=2200 -data="$damaged") >"$log" 2>&1 ||
   grep -E -q "$report_pattern" "$log" || ! grep -E -q 'scene B: [1-9]' "$log"; then
  { grep -E -A30 "$report_pattern" "$log" || true; } | head -n 60 >&2
  tail -n 20 "$log" >&2
  echo "sanitize.sh: the demo failed on damaged data (log $log)" >&2
  exit 1
fi
echo "ok   damaged data ($(grep -c . "$log") lines of refusals and warnings)"
echo "sanitize.sh: clean"

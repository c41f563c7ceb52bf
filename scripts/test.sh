#!/usr/bin/env bash
# Installs what is missing, checks the formatting of every C++ file, builds
# everything with g++ (Release, as play.sh builds it) and with clang-14
# (warnings as errors) and runs every test under both: the clang build is the
# one with AddressSanitizer and UndefinedBehaviorSanitizer, which also plays
# the whole demo at 320x240 and the first 200 frames at the six other
# resolutions and at -size=3840x2160 (scripts/sanitize.sh); a small
# ThreadSanitizer build runs the concurrent raster tests (scripts/tsan.sh).
# Then each fuzz target replays its seeds and fuzzes for 30 seconds
# (scripts/fuzz.sh), clang-tidy checks the engine's
# sources (scripts/check_tidy.sh), and last comes the browser build and its
# test in Chromium (scripts/web.sh --test). KESTREL_BUILD_ROOT names the folder
# of the build directories (default build-test/).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" || exit 1
builds="${KESTREL_BUILD_ROOT:-$root/build-test}"
mkdir -p "$builds"
jobs="$(nproc)"

failed=()
echo "=== format"
"$root/scripts/check_format.sh" || failed+=("format")
run() {  # run NAME COMPILER [cmake options...]
    local name="$1" cxx="$2"
    shift 2
    echo "=== $name: build"
    if ! "$root/scripts/build.sh" "$builds/$name" "$cxx" -DKESTREL_WERROR=ON "$@"; then
        failed+=("$name build")
        return
    fi
    echo "=== $name: tests"
    (cd "$builds/$name" && ctest --output-on-failure -j"$jobs") || failed+=("$name tests")
}

# The g++ build is the configuration scripts/play.sh builds for users
# (Release): its warnings, some of which only -O3 shows, fail the run.
run gcc g++ -DCMAKE_BUILD_TYPE=Release
echo "=== clang: build with ASan and UBSan, tests, the whole demo at 320x240, 200 frames at the others and at 3840x2160"
KESTREL_SANITIZE_BUILD="$builds/clang" "$root/scripts/sanitize.sh" --frames 200 || failed+=("clang sanitize")
echo "=== clang: the concurrent raster tests under ThreadSanitizer"
KESTREL_TSAN_BUILD="$builds/tsan" "$root/scripts/tsan.sh" || failed+=("tsan")
echo "=== fuzz targets"
KESTREL_FUZZ_BUILD="$builds/fuzz" "$root/scripts/fuzz.sh" 30 || failed+=("fuzz")
echo "=== clang-tidy: the engine's sources, or the files changed against main"
TIDY_JOBS="$jobs" "$root/scripts/check_tidy.sh" "$builds/gcc" || failed+=("tidy")

# --- The browser build: the site from the gcc build's data, tested in headless
# Chromium against the gcc build's program (scripts/web.sh --test).
echo "=== web: WebAssembly build, browser test"
KESTREL_NATIVE_BUILD="$builds/gcc" KESTREL_WEB_BUILD="$builds/web" "$root/scripts/web.sh" --test ||
    failed+=("web")
# --- end of the browser build

if [ "${#failed[@]}" -ne 0 ]; then
    echo "FAILED after $((SECONDS / 60)) min: ${failed[*]}"
    exit 1
fi
echo "all builds and tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"

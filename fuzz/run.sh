#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh TARGET SECONDS [JOBS] [OUT]
#   TARGET   bmp, font, cob, track, placement or raster
#   SECONDS  total time of the campaign
#   JOBS     parallel fuzzing processes (-fork), default 2
#   OUT      where the grown corpus, findings and log go, default a fresh temp dir
# The committed seeds in fuzz/corpus/TARGET (for font also those of bmp) are
# read, never written; new inputs land in OUT/corpus. Exits non-zero on a
# finding (crash, leak, timeout or out-of-memory), with the input in OUT/findings.
# KESTREL_FUZZ_BUILD names the build directory (default build-fuzz).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
target="${1:?target: bmp, font, cob, track, placement or raster}"
seconds="${2:?seconds}"
jobs="${3:-2}"
out="${4:-$(mktemp -d "${TMPDIR:-/tmp}/kestrel-fuzz-$target.XXXXXX")}"
build="${KESTREL_FUZZ_BUILD:-$root/build-fuzz}"
binary="$build/bin/fuzz_$target"

# Large enough for every stage of each format (a whole small model is under
# 1 KB); longer inputs only slow the search. The replay takes seeds whole.
case "$target" in
  cob) max_len=4096 ;;
  raster) max_len=96 ;;
  font) max_len=65536 ;;  # sheets of a few glyph cells
  *) max_len=8192 ;;
esac
# Font sheets are BMP files: the font target also starts from the BMP seeds
# and uses the BMP dictionary.
seeds=("$root/fuzz/corpus/$target")
dict="$root/fuzz/dict/$target.dict"
if [ "$target" = font ]; then
  seeds+=("$root/fuzz/corpus/bmp")
  dict="$root/fuzz/dict/bmp.dict"
fi

[ -x "$binary" ] || { echo "run.sh: $binary missing; build it first (scripts/fuzz.sh does)" >&2; exit 2; }
mkdir -p "$out/corpus" "$out/findings" "$out/work/data/texture"
out="$(cd "$out" && pwd)"
# Model files name textures under ./data/texture/: give them a few real ones,
# under the names the seeds use.
cp "$root"/fuzz/corpus/bmp/*.bmp "$out/work/data/texture/"
for f in "$out"/work/data/texture/conf-*.bmp; do
  short="$(basename "$f")"
  cp "$f" "$out/work/data/texture/${short#conf-}"
done
# The generated models' textures, as small stand-ins so that loads stay quick.
for name in banner carousel ground-dawn ground-dusk house rock sky-dawn sky-dusk sky-shell stone tree turbine; do
  cp "$root/fuzz/corpus/bmp/rgb16-16x16.bmp" "$out/work/data/texture/$name.bmp"
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

cd "$out/work"
set +e
"$binary" "$out/corpus" "${seeds[@]}" \
  -dict="$dict" \
  -fork="$jobs" -max_total_time="$seconds" \
  -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
  -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len="$max_len" \
  -artifact_prefix="$out/findings/" -print_final_stats=1 \
  >"$out/fuzz.log" 2>&1
status=$?
set -e
tail -n 3 "$out/fuzz.log"
if [ $status -ne 0 ] || [ -n "$(ls -A "$out/findings")" ]; then
  echo "run.sh: fuzz_$target found a fault (exit $status); log $out/fuzz.log, inputs in $out/findings" >&2
  exit 1
fi
echo "run.sh: fuzz_$target clean for ${seconds}s; corpus $(ls "$out/corpus" | wc -l) new files in $out/corpus"

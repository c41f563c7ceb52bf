#!/usr/bin/env bash
# pinned_frames.sh check|write|frames [PROGRAM [DATA]]
# The whole-frame hashes of frames of both scenes, pinned in
# tests/demo/pinned_frames.txt so that any change to what the demo shows is
# seen. check plays the demo headless at each pinned resolution (in parallel)
# and compares; write rewrites the file from such a run; frames prints the
# pinned frame numbers (the README's contact sheet shows the same frames).
# A hash is the first 16 hex digits of the sha256 of the frame as 8-bit RGB.
# Defaults: build/bin/kestrel and the data beside it. A check without the
# program, its data or ffmpeg exits 77 (skipped).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pinned="$root/tests/demo/pinned_frames.txt"
# Presented frames (from 1): the title, the island, the fields, then scene B's
# greetings, messages, corner points and credits.
frames=(100 350 850 1100 1600 1850 2100 2350 3100 3600 4100 5600)
# Two sizes of the resolution table and one wide size of -size=, named as in
# the file's first column ("size=" marks -size=).
resolutions=(640x480 320x240 size=1920x1080)

mode="${1:-}"
if [ "$mode" = frames ]; then
    echo "${frames[*]}"
    exit 0
fi
case "$mode" in check | write) ;; *) echo "usage: $0 check|write|frames [PROGRAM [DATA]]" >&2; exit 2 ;; esac
kestrel="${2:-$root/build/bin/kestrel}"
data="${3:-$(dirname "$kestrel")/data}"
# A check that cannot run is skipped (77, as ctest is told); a write fails.
cannot=1
[ "$mode" = check ] && cannot=77
[ -x "$kestrel" ] || { echo "no program at $kestrel; build first" >&2; exit "$cannot"; }
[ -d "$data" ] || { echo "no data at $data; build with the data generator" >&2; exit "$cannot"; }
command -v ffmpeg > /dev/null || { echo "ffmpeg is needed (Debian package ffmpeg)" >&2; exit "$cannot"; }

# The program takes its options as blank-separated words: keep blanks out of the paths.
work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-pinned.XXXXXX")"
trap 'rm -rf "$work"' EXIT
case "$work$data" in *" "*) echo "paths must not contain blanks: $work $data" >&2; exit 1 ;; esac

play() {  # play RESOLUTION: the pinned frames as PNGs in $work/RESOLUTION-FRAME.png
    local resolution="$1" shots=() size_option
    for frame in "${frames[@]}"; do shots+=("-shot=$frame:$work/$resolution-$frame.png"); done
    case "$resolution" in
        size=*) size_option="-$resolution" ;;
        *) size_option="-resolution=$resolution" ;;
    esac
    "$kestrel" -headless -w -ns "$size_option" -data="$data" \
        -frames="${frames[-1]}" "${shots[@]}" > "$work/$resolution.log" 2>&1 ||
        { cat "$work/$resolution.log" >&2; return 1; }
}
pids=()
for resolution in "${resolutions[@]}"; do
    play "$resolution" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

{
    echo "# Whole frames of the demo, played headless: resolution, frame (from 1), the first"
    echo "# 16 hex digits of the sha256 of the frame as 8-bit RGB. Made by"
    echo "# scripts/readme_pictures.sh together with the README's pictures of the same frames."
    for resolution in "${resolutions[@]}"; do
        for frame in "${frames[@]}"; do
            hash="$(ffmpeg -loglevel error -i "$work/$resolution-$frame.png" -f rawvideo \
                -pix_fmt rgb24 - | sha256sum | cut -c1-16)"
            echo "$resolution $frame $hash"
        done
    done
} > "$work/hashes.txt"

if [ "$mode" = write ]; then
    mkdir -p "$(dirname "$pinned")"
    cp "$work/hashes.txt" "$pinned"
    echo "wrote $pinned"
    exit 0
fi
if ! diff <(grep -v '^#' "$pinned") <(grep -v '^#' "$work/hashes.txt") > "$work/diff.txt"; then
    echo "What the demo shows has changed: these pinned frames differ (< pinned, > now):" >&2
    grep '^[<>]' "$work/diff.txt" >&2
    echo "If the change is meant, remake the pinned hashes and the README's pictures together:" >&2
    echo "  scripts/readme_pictures.sh BUILD_DIR   (for example build-test/gcc), then commit" >&2
    echo "  tests/demo/pinned_frames.txt and docs/." >&2
    exit 1
fi
echo "pinned frames: all ${#frames[@]} frames at ${resolutions[*]} as pinned"

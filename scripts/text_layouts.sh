#!/usr/bin/env bash
# text_layouts.sh [BUILD_DIR] [OPTIONS...]: writes docs/text-layouts.png, a
# contact sheet of the demo's texts at all seven resolutions: one row per
# resolution, one column per text moment (scene A's title; scene B's
# introduction, greeting columns and scroller). Every frame is shrunk to the
# same cell width, so the sheet compares compositions; look at the -shot
# PNGs themselves for the glyphs. OPTIONS go to the program (for example
# -layout=fixed, which then writes docs/text-layouts-fixed.png).
# Needs the built program, its generated data and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true
kestrel="$build/bin/kestrel"
data="$build/bin/data"
[ -x "$kestrel" ] || { echo "no program at $kestrel; build first" >&2; exit 1; }
[ -d "$data" ] || { echo "no data at $data; build with the data generator" >&2; exit 1; }
command -v ffmpeg > /dev/null || { echo "ffmpeg is needed (Debian package ffmpeg)" >&2; exit 1; }
case "$data" in *" "*) echo "the data path must not contain blanks: $data" >&2; exit 1 ;; esac

out="$root/docs/text-layouts.png"
case " $* " in *" -layout=fixed "*) out="$root/docs/text-layouts-fixed.png" ;; esac

# KESTREL_TEXT_SHOTS=DIR keeps the full-size shots in DIR.
if [ -n "${KESTREL_TEXT_SHOTS:-}" ]; then
    work="$KESTREL_TEXT_SHOTS"
    mkdir -p "$work"
else
    work="$(mktemp -d /tmp/kestrel-text-layouts.XXXXXX)"
    trap 'rm -rf "$work"' EXIT
fi

resolutions=(320x240 400x300 512x384 640x480 800x600 1024x768 1280x800)
# Presented frames (from 1): the title under the light fade-in, the
# introduction's two lines in place, greeting columns falling, the third
# scroller page with its longest lines in place.
moments=(300 2181 2400 5060)
last=$((moments[${#moments[@]} - 1] + 1))

echo "rendering ${#resolutions[@]} resolutions (headless)..."
pids=()
for r in "${resolutions[@]}"; do
    shots=()
    for m in "${moments[@]}"; do shots+=("-shot=$m:$work/$r-$m.png"); done
    "$kestrel" -headless -w -ns -resolution="$r" -data="$data" -frames="$last" "${shots[@]}" "$@" \
        > "$work/$r.log" 2>&1 &
    pids+=("$!")
    # Two at a time.
    if [ "${#pids[@]}" -ge 2 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done

# Cells of 320 x 240, the frame shrunk to 320 wide and centred; the
# resolution written in the first cell of each row.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
n=0
for r in "${resolutions[@]}"; do
    for m in "${moments[@]}"; do
        filter="scale=320:-2:flags=area,pad=320:240:(ow-iw)/2:(oh-ih)/2:color=0x202020"
        if [ "$m" = "${moments[0]}" ]; then
            filter+=",drawtext=fontfile=$font:text=$r:x=6:y=h-th-6:fontsize=15:fontcolor=white:box=1:boxcolor=black@0.7:boxborderw=3"
        fi
        ffmpeg -hide_banner -loglevel error -y -i "$work/$r-$m.png" -vf "$filter" \
            "$work/cell-$(printf %03d "$n").png"
        n=$((n + 1))
    done
done

mkdir -p "$root/docs"
ffmpeg -hide_banner -loglevel error -y -i "$work/cell-%03d.png" \
    -vf "tile=${#moments[@]}x${#resolutions[@]}:padding=4:margin=4:color=black" \
    -frames:v 1 -update 1 "$out"
ls -l "$out"

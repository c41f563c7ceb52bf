#!/usr/bin/env bash
# contact_sheet.sh [BUILD_DIR]: docs/contact-sheet-2s.jpg, a frame of the demo
# every two seconds (every 80th frame at 40 a second, from the first), each
# labelled with its time, from one headless run at 640x480. A sheet to look at
# the whole demo at a glance after a change to what it shows.
# Needs the built program, its generated data, ffmpeg and the DejaVu fonts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
data="$build/bin/data"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
cannot=1
# shellcheck source=demo_run.sh
source "$root/scripts/demo_run.sh" ffmpeg
[ -f "$font" ] || { echo "the DejaVu fonts are needed (Debian package fonts-dejavu-core)" >&2; exit 1; }

# The demo's length: scene A, then scene B up to 61 frames after the scroller.
frames=$(($(TimelineFrames kSceneAFrames) + $(TimelineFrames kScrollerDone) + 62))

shots=()
count=0
for ((frame = 1; frame <= frames; frame += 80)); do
    shots+=("-shot=$frame:$work/$(printf %03d "$count").png")
    count=$((count + 1))
done
"$kestrel" -headless -w -ns -resolution=640x480 -data="$data" "${shots[@]}" > "$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; exit 1; }

# Ten frames a row, each 240 pixels wide with its time in seconds.
for ((i = 0; i < count; i++)); do
    name=$(printf %03d "$i")
    seconds=$((i * 2))
    ffmpeg -hide_banner -loglevel error -y -i "$work/$name.png" -vf \
        "scale=240:180:flags=area,drawtext=fontfile=$font:text='${seconds} s':x=6:y=6:fontsize=16:fontcolor=white:borderw=2:bordercolor=black" \
        "$work/label-$name.png"
done
rows=$(((count + 9) / 10))
mkdir -p "$root/docs"
ffmpeg -hide_banner -loglevel error -y -framerate 1 -i "$work/label-%03d.png" \
    -vf "tile=10x$rows:padding=4:margin=4:color=black" -frames:v 1 -q:v 3 \
    "$root/docs/contact-sheet-2s.jpg"
ls -l "$root/docs/contact-sheet-2s.jpg"

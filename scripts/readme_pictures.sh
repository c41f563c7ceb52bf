#!/usr/bin/env bash
# readme_pictures.sh [BUILD_DIR]: remakes what shows the demo's pictures, from
# headless runs of the whole demo: the README's contact sheet of twelve frames
# across both scenes (docs/contact-sheet.png), its animated preview of four
# short clips (docs/preview.gif, 320 pixels wide, 12.5 frames a second), both
# at 640x480, the pinned hashes of the same frames that a test compares, at
# each size pinned_frames.sh pins (tests/demo/pinned_frames.txt), and the
# sheet of a frame every two seconds (docs/contact-sheet-2s.jpg). Run it
# whenever what the demo shows changes, and commit the four files together.
# Needs the built program, its generated data and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
data="$build/bin/data"
cannot=1
# shellcheck source=demo_run.sh
source "$root/scripts/demo_run.sh" ffmpeg

# The pinned frames (from 1), across both scenes.
read -r -a sheet_frames <<< "$("$root/scripts/pinned_frames.sh" frames)"
shots=()
for i in "${!sheet_frames[@]}"; do
    shots+=("-shot=${sheet_frames[$i]}:$work/sheet-$(printf %02d "$i").png")
done

echo "rendering the demo (headless, 640x480) and the pinned frames..."
"$root/scripts/pinned_frames.sh" write "$kestrel" "$data" > "$work/pinned.log" 2>&1 &
pinned_pid=$!
"$kestrel" -w -ns -resolution=640x480 -data="$data" -record="$work/demo.mp4" -record-scale=1 \
    "${shots[@]}"
wait "$pinned_pid" || { cat "$work/pinned.log" >&2; exit 1; }
cat "$work/pinned.log"

mkdir -p "$root/docs"
ffmpeg -hide_banner -loglevel error -y -i "$work/sheet-%02d.png" \
    -vf "scale=320:240:flags=area,tile=4x3:padding=4:margin=4:color=black" \
    -frames:v 1 -update 1 "$root/docs/contact-sheet.png"

# Four clips of 2.5 s (start times in seconds at 40 frames a second).
clips=(5 38 58 102)
filter=""
labels=""
for i in "${!clips[@]}"; do
    filter+="[0:v]trim=start=${clips[$i]}:duration=2.5,setpts=PTS-STARTPTS[c$i];"
    labels+="[c$i]"
done
filter+="${labels}concat=n=${#clips[@]}:v=1:a=0,fps=12.5,scale=320:-1:flags=lanczos,split[a][b];"
filter+="[a]palettegen=max_colors=128:stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle"
ffmpeg -hide_banner -loglevel error -y -i "$work/demo.mp4" -filter_complex "$filter" \
    -loop 0 "$root/docs/preview.gif"

ls -l "$root/docs/contact-sheet.png" "$root/docs/preview.gif"

# The whole demo at a glance, a frame every two seconds.
"$root/scripts/contact_sheet.sh" "$build"

#!/usr/bin/env bash
# size_sheet.sh [BUILD_DIR]: remakes docs/sizes.png, four moments of the demo
# (the title, the island from above, the greetings, the scroller) at
# 640x480 and at -size=1920x1080, 2560x1440 and 3840x2160, one row a size,
# every picture scaled down to 480 pixels across. Headless runs, in parallel.
# Needs the built program, its generated data and ffmpeg.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
data="$build/bin/data"
cannot=1
# shellcheck source=demo_run.sh
source "$root/scripts/demo_run.sh" ffmpeg

frames=(120 600 2350 4100)
sizes=(-resolution=640x480 -size=1920x1080 -size=2560x1440 -size=3840x2160)

play() {  # play INDEX SIZE_OPTION: the frames as $work/INDEX-N.png
    local index="$1" option="$2" shots=()
    for n in "${!frames[@]}"; do shots+=("-shot=${frames[$n]}:$work/$index-$n.png"); done
    "$kestrel" -headless -w -ns "$option" -data="$data" -frames="${frames[-1]}" "${shots[@]}" \
        > "$work/$index.log" 2>&1 || { cat "$work/$index.log" >&2; return 1; }
}
echo "rendering ${#frames[@]} frames at ${sizes[*]} (headless)..."
pids=()
for i in "${!sizes[@]}"; do
    play "$i" "${sizes[$i]}" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# One row a size: each frame 480 across (area filter), shorter for 4:3.
inputs=()
filter=""
rows=""
k=0
for i in "${!sizes[@]}"; do
    row=""
    for n in "${!frames[@]}"; do
        inputs+=(-i "$work/$i-$n.png")
        filter+="[$k:v]scale=480:-2:flags=area,pad=480+4:ih+4:2:2:black[p$k];"
        row+="[p$k]"
        k=$((k + 1))
    done
    filter+="${row}hstack=inputs=${#frames[@]}[r$i];"
    rows+="[r$i]"
done
filter+="${rows}vstack=inputs=${#sizes[@]}"
mkdir -p "$root/docs"
ffmpeg -hide_banner -loglevel error -y "${inputs[@]}" -filter_complex "$filter" \
    -frames:v 1 -update 1 "$root/docs/sizes.png"
echo "wrote $root/docs/sizes.png"
